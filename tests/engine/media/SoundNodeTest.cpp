/*
 * Checks how a sound node shares one sound between users: whether a play joins the running channel
 * or starts another, and when a stop really silences it. The node counts its users and keeps its
 * own remaining time, which Update lowers in milliseconds. Update does not move the mixer, so a
 * channel can still be playing after the node has counted its sound as finished. The remaining
 * tests cover volume, pan, the node's keys and a node that has no sound.
 */
#include "engine/core/PropertyTree.h"
#include "engine/scene/SoundNode.h"
#include "tests/engine/media/SoundTestSupport.h"

namespace {

using namespace Qor2;
using SoundTestSupport::SoundFixture;

// One second at 22050 Hz: 500 ms at the mixer's rate.
constexpr int32_t kLengthMs = 500;

// The node under test wraps a sound with neutral volume, panning and pitch, so what a test sees
// comes from the node.
class SoundNodeTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_Sound = LoadSound(WriteWav("effect.wav", 22050, 22050));
        m_Node = SmartPtr<SoundNode>(new SoundNode(m_Sound, "node"));
    }

    bool IsPlaying(int32_t channel) const { return m_Mixer->GetChannelState(channel).playing; }

    boost::shared_ptr<Sound> m_Sound;
    SmartPtr<SoundNode> m_Node;
};

// A play 100 ms after the first joins it: same channel, one more user. Each plain Stop then takes
// one user away, and only the one that removes the last returns true and stops the channel.
TEST_F(SoundNodeTest, QuickSecondPlayOnlyCountsAUser)
{
    ASSERT_EQ(m_Sound->GetLengthMs(), kLengthMs);
    const int32_t channel = m_Node->PlayDefault(false);
    ASSERT_GE(channel, 0);
    m_Node->Update(100);
    EXPECT_EQ(m_Node->PlayDefault(false), channel);
    EXPECT_EQ(m_Node->GetUsers(), 2);
    EXPECT_FALSE(m_Node->Stop(false));
    EXPECT_TRUE(IsPlaying(channel));
    EXPECT_TRUE(m_Node->Stop(false));
    EXPECT_FALSE(IsPlaying(channel));
    // -1 means no channel, so a further Stop has nothing to act on and returns false.
    EXPECT_EQ(m_Node->GetChannel(), -1);
    EXPECT_FALSE(m_Node->Stop(false)) << "no user left to stop";
}

TEST_F(SoundNodeTest, ForcedStopEndsEveryUser)
{
    const int32_t channel = m_Node->PlayDefault(false);
    m_Node->PlayDefault(false);
    m_Node->PlayDefault(false);
    EXPECT_EQ(m_Node->GetUsers(), 3);
    EXPECT_TRUE(m_Node->Stop(true));
    EXPECT_EQ(m_Node->GetUsers(), 0);
    EXPECT_FALSE(IsPlaying(channel));
}

// 300 ms after the start a play no longer joins the running sound, unlike the one after 100 ms.
// Both plays count as users, but the node now follows the second channel, with its remaining time
// back at the full 500 ms.
TEST_F(SoundNodeTest, LaterPlayStartsANewChannelAndTheOldOneRunsOn)
{
    const int32_t first = m_Node->PlayDefault(false);
    m_Node->Update(300);
    const int32_t second = m_Node->PlayDefault(false);
    EXPECT_NE(second, first);
    EXPECT_TRUE(IsPlaying(first));
    EXPECT_EQ(m_Node->GetUsers(), 2);
    EXPECT_EQ(m_Node->GetRemaining(), kLengthMs);
}

TEST_F(SoundNodeTest, FinishedPlayLosesItsUserButALoopDoesNot)
{
    m_Node->PlayDefault(false);
    // One millisecond before the end the user still counts; the next millisecond takes it away
    // without any Stop.
    m_Node->Update(kLengthMs - 1);
    EXPECT_EQ(m_Node->GetUsers(), 1);
    m_Node->Update(1);
    EXPECT_EQ(m_Node->GetUsers(), 0);

    const int32_t loop = m_Node->PlayDefault(true);
    // Three full lengths pass and the user stays, so a loop has to be stopped explicitly.
    m_Node->Update(kLengthMs * 3);
    EXPECT_EQ(m_Node->GetUsers(), 1);
    EXPECT_TRUE(IsPlaying(loop));
}

TEST_F(SoundNodeTest, OncePlayedLoopedTheNodeStaysLooped)
{
    m_Node->PlayDefault(true);
    m_Node->Stop(true);
    // False does not switch looping off again: the flag set by the first play stays with the node,
    // even across a forced stop.
    const int32_t channel = m_Node->PlayDefault(false);
    EXPECT_TRUE(m_Node->IsLooped());
    Mix(30000);
    EXPECT_TRUE(IsPlaying(channel)) << "the second play loops too";
}

TEST_F(SoundNodeTest, ForcedRestartOfALoopStopsThePreviousLoop)
{
    const int32_t shared = m_Node->Play(1, 0, 1, true);
    EXPECT_EQ(m_Node->Play(1, 0, 1, true), shared) << "without forced restart a loop is shared";

    // The keys are applied to the existing node, which already has a loop running, so the next
    // play is the first to follow the new rule.
    PropertyNode keys("loop", "SoundNode");
    keys.AddValue(new PropertyValue("forcedrestart", std::string("true"), true));
    m_Node->ReadProperties(keys);
    const int32_t restarted = m_Node->Play(1, 0, 1, true);
    EXPECT_NE(restarted, shared);
    // Only the newest channel can be stopped, so the old loop must be gone.
    EXPECT_FALSE(IsPlaying(shared));
    EXPECT_TRUE(m_Node->Stop(true));
    EXPECT_FALSE(IsPlaying(restarted));
}

// The node must take every call without a sound: a play returns -1 and counts no user. The last
// two calls have no expectation of their own and only have to return.
TEST_F(SoundNodeTest, NodeWithoutASoundPlaysNothing)
{
    auto keys = boost::make_shared<PropertyNode>("empty", "SoundNode");
    SmartPtr<SoundNode> node(new SoundNode(keys));
    EXPECT_EQ(node->PlayDefault(true), -1);
    EXPECT_EQ(node->GetLengthMs(), 0);
    EXPECT_EQ(node->GetUsers(), 0);
    node->SetVolume(0.5f);
    node->Update(100);
}

TEST_F(SoundNodeTest, VolumeAndPanReachThePlayingChannel)
{
    auto sound = LoadSound(WriteWav("quiet.wav", 22050, 22050), 0.5f, 1.0f, 1.0f);
    SmartPtr<SoundNode> node(new SoundNode(sound, "quiet"));
    const int32_t channel = node->PlayDefault(false);
    node->SetVolume(0.5f);
    // The sound's volume and the node's multiply: 0.5 * 0.5 * 255 = 63.75, cut to 63. The change
    // reaches the channel that is already playing.
    EXPECT_EQ(m_Mixer->GetChannelState(channel).volume, 63);
    node->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(node->GetVolume(), 1.0f);
    node->SetPan(-1.0f);
    EXPECT_EQ(m_Mixer->GetChannelState(channel).pan, 1);
    node->SetPan(-5.0f);
    EXPECT_FLOAT_EQ(node->GetPanning(), -1.0f);
    node->SetPan(0.5f);
    // Pan -1 to 1 maps to 1 to 255 around 128, so 0.5 gives 128 + 0.5 * 127 = 191.5, cut to 191.
    EXPECT_EQ(m_Mixer->GetChannelState(channel).pan, 191);
}

TEST_F(SoundNodeTest, ReadsItsKeys)
{
    auto keys = boost::make_shared<PropertyNode>("keys", "SoundNode");
    keys->AddValue(new PropertyValue("looped", std::string("true"), true));
    keys->AddValue(new PropertyValue("volume", std::string("0.25"), true));
    keys->AddValue(new PropertyValue("panning", std::string("-0.5"), true));
    keys->AddValue(new PropertyValue("pitch", std::string("1.5"), true));
    // This value does not limit the panning key, which still reads back as -0.5.
    keys->AddValue(new PropertyValue("panminvalue", std::string("-0.2"), true));
    SmartPtr<SoundNode> node(new SoundNode(keys));
    EXPECT_TRUE(node->IsLooped());
    EXPECT_FLOAT_EQ(node->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(node->GetPanning(), -0.5f);
    EXPECT_FLOAT_EQ(node->GetPitch(), 1.5f);
    // No key names a sound, so the node is left without one.
    EXPECT_FALSE(node->GetSound());
}

} // namespace
