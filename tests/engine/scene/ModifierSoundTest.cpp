/*
 * Checks the modifier that plays a sound and the one that fades a sound node's volume. Both are
 * stepped by calling their update directly, without a node tree around them. What is really played
 * is then read from the test mixer, either as rendered samples or as channel state, and from the
 * number of users the sound node counts.
 */
#include "engine/scene/SoundNode.h"
#include "engine/scene/ModifierSound.h"
#include "tests/engine/media/SoundTestSupport.h"

namespace {

using namespace Qor2;
using SoundTestSupport::SoundFixture;

// One second at 22050 Hz: 500 ms at the mixer's rate.
constexpr int32_t kLengthMs = 500;

class ModifierSoundTest : public SoundFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before a sound can be loaded.
        SoundFixture::SetUp();
        m_Sound = LoadSound(WriteWav("effect.wav", 22050, 22050));
    }

    // Whether anything is heard in the next frames.
    bool Audible()
    {
        // 100 frames of two samples each. Looking also moves the mixer on by those 100 frames.
        std::vector<int16_t> out(200);
        m_Mixer->Render(out.data(), 100);
        return std::any_of(out.begin(), out.end(), [](int16_t v) { return v != 0; });
    }

    boost::shared_ptr<Sound> m_Sound;
};

TEST_F(ModifierSoundTest, FinishAtOncePlaysAndEndsInTheFirstStep)
{
    SmartPtr<ModifierSound> modifier(new ModifierSound(m_Sound, true));
    // The modifier is done after 10 ms, but the sound it started goes on in the mixer.
    modifier->Update(10);
    EXPECT_TRUE(modifier->HasPlayed());
    EXPECT_TRUE(modifier->IsFinished());
    EXPECT_TRUE(Audible());
}

TEST_F(ModifierSoundTest, WaitingModifierLastsAsLongAsTheSound)
{
    SmartPtr<ModifierSound> modifier(new ModifierSound(m_Sound, false));
    modifier->Update(200);
    EXPECT_FALSE(modifier->IsFinished());
    EXPECT_EQ(modifier->GetRemaining(), kLengthMs - 200);
    // 200 + 299 leaves 1 ms of the 500, so the modifier must still be waiting; the next
    // millisecond ends it.
    modifier->Update(299);
    EXPECT_FALSE(modifier->IsFinished());
    modifier->Update(1);
    EXPECT_TRUE(modifier->IsFinished());
}

TEST_F(ModifierSoundTest, FinishedEarlyStillPlaysOnceOnly)
{
    SmartPtr<ModifierSound> modifier(new ModifierSound(m_Sound, false));
    // No update came before, so finishing has to start the sound itself; otherwise a skipped
    // modifier would stay silent.
    modifier->Finish();
    EXPECT_TRUE(modifier->HasPlayed());
    EXPECT_TRUE(Audible());
    // Past the whole sound: anything heard now is a second play.
    Mix(50000);
    modifier->Finish();
    modifier->Update(10);
    EXPECT_FALSE(Audible()) << "a sound modifier plays at most once";
}

TEST_F(ModifierSoundTest, WithoutASoundItPlaysItsSoundNodeClient)
{
    SmartPtr<SoundNode> node(new SoundNode(m_Sound, "client"));
    // Without a sound of its own the modifier plays the client node and takes the time to wait
    // from the node's sound: 500 - 100 = 400 ms are left.
    SmartPtr<ModifierSound> modifier(new ModifierSound(nullptr, false));
    modifier->SetClient(node.Get());
    modifier->Update(100);
    EXPECT_TRUE(modifier->HasPlayed());
    EXPECT_EQ(node->GetUsers(), 1);
    EXPECT_EQ(modifier->GetRemaining(), kLengthMs - 100);

    SmartPtr<GameNode> plain(new GameNode("plain"));
    // The lookup finds no sound and a plain node cannot play one, so the modifier ends in its
    // first update without counting as played.
    SmartPtr<ModifierSound> silent(new ModifierSound("SOUND_NONE", "nosection", false));
    EXPECT_FALSE(silent->GetSound());
    silent->SetClient(plain.Get());
    silent->Update(10);
    EXPECT_TRUE(silent->IsFinished());
    EXPECT_FALSE(silent->HasPlayed());
    EXPECT_NE(silent->ToStringList().find("Sound: <NULL>"), std::string::npos);
}

TEST_F(ModifierSoundTest, VolumeFadeReachesTheChannelAndStopsOnceAtTheEnd)
{
    SmartPtr<SoundNode> node(new SoundNode(m_Sound, "fading"));
    const int32_t channel = node->PlayDefault(true);
    // The second play gives the node two users, so that a second stop at the end would show as 0
    // instead of 1.
    node->PlayDefault(true);
    ASSERT_EQ(node->GetUsers(), 2);
    SmartPtr<ModifierSoundVolume> fade(new ModifierSoundVolume(1.0f, 0.0f, 100));
    fade->SetStopAtEnd(true);
    fade->SetClient(node.Get());
    EXPECT_EQ(fade->GetSoundNode(), node.Get());
    // Half way through the fade the level is 0.5, which the channel shows as 127.
    fade->Update(50);
    EXPECT_EQ(m_Mixer->GetChannelState(channel).volume, 127);
    fade->Update(50);
    EXPECT_TRUE(fade->IsFinished());
    EXPECT_EQ(m_Mixer->GetChannelState(channel).volume, 0);
    EXPECT_EQ(node->GetUsers(), 1);
    fade->Finish();
    EXPECT_EQ(node->GetUsers(), 1) << "finishing again stops nothing more";

    SmartPtr<GameNode> plain(new GameNode("plain"));
    SmartPtr<ModifierSoundVolume> orphan(new ModifierSoundVolume(1.0f, 0.0f, 100));
    orphan->SetClient(plain.Get());
    // A client that is not a sound node has no volume to fade, so it ends after 10 of its 100 ms.
    orphan->Update(10);
    EXPECT_TRUE(orphan->IsFinished());
}

} // namespace
