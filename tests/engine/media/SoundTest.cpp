/*
 * Checks a single sound from file to mixer channel: the factors a play combines, the length it
 * reports, looping, and the results of loading it as a resource. A sound carries its own volume,
 * panning and pitch, and Play multiplies them by the factors it is given before they are clamped
 * and turned into channel settings. The mixer's channel state is read back to see the result. The
 * last test runs without a sound manager, so it shows what the same calls answer when sound is
 * off.
 */
#include "engine/core/PropertyTree.h"
#include "engine/sound/ResourceSound.h"
#include "engine/scene/SoundNode.h"
#include "tests/engine/media/SoundTestSupport.h"

namespace {

using namespace Qor2;
using SoundTestSupport::SoundFixture;

constexpr int kSampleRate = 22050;

class SoundTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_Path = WriteWav("effect.wav", kSampleRate, kSampleRate);
    }

    std::string m_Path;
};

// Each row gives the sound's own volume, panning and pitch, then the factors for Play in the same
// order. The product is clamped first and converted after: volume to 0..255, pan to 128 + 127 *
// pan, pitch to a multiple of the sample rate. So 0.5 * 0.5 gives 63, a pan of 4 * -1 is held at
// -1 and gives 1, and pitches 2 and 1.5 give 22050 * 3 = 66150 Hz.
TEST_F(SoundTest, PlayMapsFactorsToChannelSettings)
{
    struct Case {
        const char* what;
        float defaults[3];
        float factors[3];
        int32_t volume;
        int32_t pan;
        int32_t frequency;
    };
    const Case cases[] = {
        { "plain play keeps the sample's own settings", { 1, 1, 1 }, { 1, 0, 1 }, 255, 128, kSampleRate },
        { "full left", { 1, 1, 1 }, { 1, -1, 1 }, 255, 1, kSampleRate },
        { "full right", { 1, 1, 1 }, { 1, 1, 1 }, 255, 255, kSampleRate },
        { "volumes multiply", { 0.5f, 1, 1 }, { 0.5f, 0, 1 }, 63, 128, kSampleRate },
        { "volume clamps to 1", { 2, 1, 1 }, { 1, 0.5f, 1 }, 255, 191, kSampleRate },
        { "pan clamps to -1", { 1, 4, 1 }, { 1, -1, 1 }, 255, 1, kSampleRate },
        { "pitches multiply", { 1, 1, 2 }, { 1, 0, 1.5f }, 255, 128, kSampleRate * 3 },
        { "pitch floor 100 Hz", { 1, 1, 1 }, { 1, 0, 50.0f / kSampleRate }, 255, 128, 100 },
        { "pitch ceiling 705600 Hz", { 1, 1, 1 }, { 1, 0, 800000.0f / kSampleRate }, 255, 128, 705600 },
    };
    for (const Case& c : cases) {
        const auto sound = LoadSound(m_Path, c.defaults[0], c.defaults[1], c.defaults[2]);
        const int32_t channel = sound->Play(c.factors[0], c.factors[1], c.factors[2], false);
        ASSERT_GE(channel, 0) << c.what;
        const Platform::AudioChannelState state = m_Mixer->GetChannelState(channel);
        EXPECT_FALSE(state.paused) << c.what;
        EXPECT_EQ(state.volume, c.volume) << c.what;
        EXPECT_EQ(state.pan, c.pan) << c.what;
        EXPECT_EQ(state.frequency, c.frequency) << c.what;
        // Frees the channel so that the rows do not pile up on the mixer.
        m_Mixer->StopChannel(channel);
    }
}

TEST_F(SoundTest, LengthIsCountedAtTheMixerRate)
{
    // One second at 22050 Hz is 22050 frames, which the mixer's 44100 Hz
    // makes 500 ms.
    EXPECT_EQ(LoadSound(m_Path)->GetLengthMs(), 500);
}

TEST_F(SoundTest, LoopedPlayKeepsRunning)
{
    // 100 frames at the mixer's own rate, so 1000 mixed frames are ten times its length.
    const auto sound = LoadSound(WriteWav("short.wav", 100, 44100));
    const int32_t channel = sound->Play(1, 0, 1, true);
    Mix(1000);
    EXPECT_TRUE(m_Mixer->GetChannelState(channel).playing);
    // A single play of the same sound ends as usual, so looping belongs to the play and not to the
    // sound, unlike in a sound node.
    const int32_t once = sound->Play(1, 0, 1, false);
    Mix(1000);
    EXPECT_FALSE(m_Mixer->GetChannelState(once).playing);
}

TEST_F(SoundTest, ResourceReadsItsKeysAndReportsAMissingFile)
{
    auto node = boost::make_shared<PropertyNode>("SOUND_CLICK", "Sound");
    node->AddValue(new PropertyValue("file", std::string("effect.wav"), true));
    node->AddValue(new PropertyValue("volume", std::string("0.5"), true));
    node->AddValue(new PropertyValue("pitch", std::string("2"), true));
    ResourceSound resource(node);
    EXPECT_TRUE(resource.Load());
    const auto sound = boost::dynamic_pointer_cast<Sound>(resource.GetObject());
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->HasSample());
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);
    // No panning key is given, and the default is 1.0, the neutral factor that leaves the pan
    // passed to Play unchanged.
    EXPECT_FLOAT_EQ(sound->GetPanning(), 1.0f);
    EXPECT_FLOAT_EQ(sound->GetPitch(), 2.0f);
    // Unload drops the resource's own reference; the local pointer still holds the sound.
    resource.Unload();
    EXPECT_FALSE(resource.GetObject());

    auto missing = boost::make_shared<PropertyNode>("SOUND_GONE", "Sound");
    missing->AddValue(new PropertyValue("file", std::string("gone.wav"), true));
    ResourceSound gone(missing);
    // The load fails but the resource counts as loaded and holds a sound without a sample. Its
    // user therefore needs no null check: Play on it returns -1.
    EXPECT_FALSE(gone.Load());
    EXPECT_TRUE(gone.IsLoaded());
    EXPECT_EQ(gone.GetError(), RESOURCE_ERROR_FILE_NOT_FOUND);
    const auto empty = boost::dynamic_pointer_cast<Sound>(gone.GetObject());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->HasSample());
    EXPECT_EQ(empty->Play(1, 0, 1, false), -1);
    EXPECT_EQ(gone.ToStringList().rfind("Object: 0 ms; Volume: 1.0; ", 0), 0u) << gone.ToStringList();
}

// The file exists but holds no readable wave data, so the error must differ from the one for a
// missing file.
TEST_F(SoundTest, UnreadableFileIsAnUnspecifiedError)
{
    TestSupport::WriteTextFile(m_Folder + "/broken.wav", "RIFF not really");
    auto node = boost::make_shared<PropertyNode>("SOUND_BROKEN", "Sound");
    node->AddValue(new PropertyValue("file", std::string("broken.wav"), true));
    ResourceSound resource(node);
    EXPECT_FALSE(resource.Load());
    EXPECT_EQ(resource.GetError(), RESOURCE_ERROR_UNSPECIFIED);
}

// Uses TEST and not the fixture, since the fixture would create a manager and turn sound on. Load
// returns 0, the same value as for success, although no sample was made, so callers have to ask
// HasSample. The file is a valid WAV, which leaves the missing mixer as the reason.
TEST(SoundWithoutMixerTest, EveryOperationAnswersEmpty)
{
    ASSERT_FALSE(g_SoundEnabled);
    const std::string path = TestSupport::MakeTempFolder("silent") + "/a.wav";
    ASSERT_TRUE(SoundWriter::WriteWav(path, std::vector<int16_t>(100, 1), 1, 44100));
    Sound sound(1, 1, 1);
    EXPECT_EQ(Load(path, sound, 0), 0);
    EXPECT_FALSE(sound.HasSample());
    EXPECT_EQ(sound.Play(1, 0, 1, false), -1);
    EXPECT_EQ(sound.GetLengthMs(), 0);
    SmartPtr<SoundNode> node(new SoundNode(boost::make_shared<Sound>(1, 1, 1), "silent"));
    EXPECT_EQ(node->PlayDefault(false), -1);
    EXPECT_FALSE(node->Stop(true));
    EXPECT_EQ(node->GetUsers(), 0);
}

} // namespace
