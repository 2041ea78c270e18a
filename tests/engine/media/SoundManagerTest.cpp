/*
 * Plays generated Ogg music through a running sound manager and checks what reaches the mixer:
 * channel volumes, stream positions and which stream is current. Two clocks move independently
 * here: Update advances the manager's fades, delays and switches in milliseconds, while Mix
 * advances the audio itself in frames. A test can therefore set exactly how far each has come
 * before it looks. SetUp only names the music files in streams; the manager opens them when a test
 * plays, queues or cross-fades to them. The stream resource tests load a stream from a property
 * node and hand it to the same manager.
 */
#include "engine/core/Message.h"
#include "engine/core/PropertyTree.h"
#include "engine/sound/ResourceStream.h"
#include "engine/sound/SoundStream.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/engine/media/SoundTestSupport.h"

namespace {

using namespace Qor2;
using SoundTestSupport::SoundFixture;

// The sync point tests depend on this length: one mixes 27000 frames and must not reach the end of
// the music, another places a point 5 frames past that end.
constexpr size_t kMusicFrames = 30000;

class SoundManagerTest : public SoundFixture {
protected:
    // The base SetUp has to run first, since it creates the manager and the temporary folder that
    // WriteMusic writes into.
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_First = MakeStream(WriteMusic("first.ogg", kMusicFrames));
        m_Second = MakeStream(WriteMusic("second.ogg", kMusicFrames));
    }

    // Sets nothing but the file name, so the stream stays closed until the manager opens it. Each
    // call gives a separate object, even for a path already in use, which the same-file cross-fade
    // test needs.
    static boost::shared_ptr<SoundStream> MakeStream(const std::string& path)
    {
        auto stream = boost::make_shared<SoundStream>();
        stream->m_FileName = path;
        return stream;
    }

    // Goes through the stream's present m_Channel, so call it again after a step that may have
    // moved the music to another channel.
    Platform::AudioChannelState Channel(const boost::shared_ptr<SoundStream>& stream) const
    {
        return m_Mixer->GetChannelState(stream->m_Channel);
    }

    // The position is in bytes of 16-bit stereo, 4 to a frame: 4000 mixed frames are 16000.
    uint32_t Position(const boost::shared_ptr<SoundStream>& stream) const
    {
        return m_Mixer->GetStreamPosition(stream->m_Handle);
    }

    // Calls the handler directly, so its effect can be checked as soon as this returns, without an
    // Update in between.
    void Send(int32_t id, bool value) { m_Manager->OnMessage(Message(id, new TemplateMessageData<bool>(value))); }

    // The frames are game frames, not audio frames: no sound is mixed here, so stream positions
    // stand still while fades and delays advance.
    void Run(int32_t frames, int32_t stepMs)
    {
        for (int32_t i = 0; i < frames; ++i)
            m_Manager->Update(stepMs);
    }

    boost::shared_ptr<SoundStream> m_First;
    boost::shared_ptr<SoundStream> m_Second;
};

TEST_F(SoundManagerTest, MusicVolumeIsStreamTimesFadeTimesMusicVolume)
{
    m_First->m_Volume = 0.8f;
    m_Manager->SetMusicVolume(0.5f);
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    EXPECT_TRUE(Channel(m_First).absoluteVolume);
    // 0.8 (stream) * 1.0 (fade) * 0.5 (music volume) * 255 = 102.
    EXPECT_EQ(Channel(m_First).volume, 102);
    // The arguments are the time, the start volume and the end volume. The fade takes effect in
    // Update, giving 0.8 * 0.5 * 0.5 * 255 = 51.
    m_Manager->FadeMusic(0, 1.0f, 0.5f);
    m_Manager->Update(1);
    EXPECT_EQ(Channel(m_First).volume, 51) << "a fade of 0 ms ends in the next frame";
    // A volume above 1 is cut to 1, so the next frame gives 0.8 * 0.5 * 1.0 * 255 = 102.
    m_Manager->SetMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(m_Manager->GetMusicVolume(), 1.0f);
    m_Manager->Update(1);
    EXPECT_EQ(Channel(m_First).volume, 102);

    m_Manager->SetSoundVolume(0.5f);
    // 0.5 * 255 = 127.5, and the fraction is dropped. The effects volume is set on the mixer at
    // once and needs no Update.
    EXPECT_EQ(m_Mixer->GetEffectsMasterVolume(), 127);
}

TEST_F(SoundManagerTest, InactiveOrMinimisedWindowSilencesEverything)
{
    m_Manager->SetSoundVolume(0.6f);
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    struct Case {
        int32_t id;
        bool value;
        bool silent;
    };
    // The two messages have opposite senses: false silences for the activated message, true for
    // the minimised one. The rows run in order on one manager, so each silencing row is undone by
    // the row after it.
    const Case cases[]
        = { { SoundManager::kMessageActivated, false, true }, { SoundManager::kMessageActivated, true, false },
              { SoundManager::kMessageMinimized, true, true }, { SoundManager::kMessageMinimized, false, false } };
    for (const Case& c : cases) {
        Send(c.id, c.value);
        EXPECT_EQ(m_Manager->IsWindowInactive(), c.silent) << c.id << " " << c.value;
        // 153 is the effects volume of 0.6 * 255, which must come back unchanged after each
        // silence.
        EXPECT_EQ(m_Mixer->GetEffectsMasterVolume(), c.silent ? 0 : 153) << c.id << " " << c.value;
        EXPECT_EQ(Channel(m_First).volume, c.silent ? 0 : 255) << c.id << " " << c.value;
    }
    // A frame after the window is back must keep the restored volume, not bring the silence back.
    m_Manager->Update(10);
    EXPECT_EQ(Channel(m_First).volume, 255);

    // While inactive the frame keeps the music silent, but a new effects
    // volume is heard at once.
    Send(SoundManager::kMessageActivated, false);
    m_Manager->Update(10);
    EXPECT_EQ(Channel(m_First).volume, 0);
    m_Manager->SetSoundVolume(0.2f);
    EXPECT_EQ(m_Mixer->GetEffectsMasterVolume(), 51);

    // Two separate reasons for silence overlap here: the window becomes active again while the
    // game's own mute still holds. Once that is lifted, the effects return to 51, the volume set
    // during the silence (0.2 * 255), not to the earlier 153.
    m_Manager->SetMute(true);
    Send(SoundManager::kMessageActivated, true);
    EXPECT_EQ(m_Mixer->GetEffectsMasterVolume(), 0) << "the game's mute outlasts the window";
    m_Manager->SetMute(false);
    m_Manager->ApplyMute();
    EXPECT_EQ(m_Mixer->GetEffectsMasterVolume(), 51);
}

TEST_F(SoundManagerTest, PlayingTheCurrentMusicAgainDoesNotRestartIt)
{
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    const int32_t channel = m_First->m_Channel;
    Mix(3000);
    const uint32_t position = Position(m_First);
    EXPECT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    // A null stream with music already playing also succeeds and leaves that music alone.
    EXPECT_TRUE(m_Manager->PlayMusic(nullptr, false, kMusicModeLooped));
    EXPECT_EQ(m_First->m_Channel, channel);
    EXPECT_EQ(Position(m_First), position);

    // The current music is closed before the new file is tried, so a failed start leaves nothing
    // playing.
    auto missing = MakeStream(m_Folder + "/none.ogg");
    EXPECT_FALSE(m_Manager->PlayMusic(missing, false, kMusicModeLooped));
    EXPECT_FALSE(m_First->IsOpen()) << "the old music made room for the new";
}

TEST_F(SoundManagerTest, CrossFadeRestartsTheNewMusicAfterTheDelayAndSwapsAtTheEnd)
{
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    // The new music fades to 1.0 over 800 ms after a delay of 500 ms, while the old one fades out
    // over 1000 ms from the start. In steps of 100 ms the delay ends in frame 5, the old music is
    // silent in frame 10, and the swap comes in frame 13, when 500 + 800 ms have passed.
    m_Manager->CrossFadeMusic(1.0f, 800, 500, kMusicModeLooped, m_Second);
    EXPECT_TRUE(m_Manager->IsCrossFading());
    EXPECT_EQ(m_Manager->GetIncomingMusic(), m_Second);
    EXPECT_EQ(Channel(m_Second).volume, 0);
    // The new music already runs during the delay, at volume 0. Moving it off the start gives the
    // later check for position 0 something to prove.
    Mix(2000);
    EXPECT_NE(Position(m_Second), 0u);

    // After 400 ms the delay has 100 ms left and the old music is at 1 - 400 / 1000 = 0.6.
    Run(4, 100);
    EXPECT_EQ(m_Manager->GetCrossFadeDelay(), 100);
    EXPECT_FLOAT_EQ(m_Second->m_CurrentVolume, 0.0f);
    EXPECT_NEAR(m_First->m_CurrentVolume, 0.6f, 1e-5);
    m_Manager->Update(100);
    EXPECT_EQ(Position(m_Second), 0u) << "the new music starts over when the delay ends";
    // Four more frames bring the new music to 400 / 800 = 0.5, counted from the end of the delay,
    // and the old one to 1 - 900 / 1000 = 0.1.
    Run(4, 100);
    EXPECT_NEAR(m_Second->m_CurrentVolume, 0.5f, 1e-5);
    EXPECT_NEAR(m_First->m_CurrentVolume, 0.1f, 1e-5) << "the old music fades over 1000 ms";
    m_Manager->Update(100);
    EXPECT_FLOAT_EQ(m_First->m_CurrentVolume, 0.0f);
    // The old music is silent already, but both streams are kept until the new one has finished
    // its fade: 700 of 800 ms here, 800 in the next frame.
    Run(2, 100);
    EXPECT_TRUE(m_Manager->IsCrossFading());
    m_Manager->Update(100);
    EXPECT_FALSE(m_Manager->IsCrossFading());
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_Second);
    EXPECT_FALSE(m_First->IsOpen());
    EXPECT_EQ(Channel(m_Second).volume, 255);
}

TEST_F(SoundManagerTest, CrossFadeToTheSameFileOnlyFades)
{
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    // The stream passed in is a different object with the same file name, so the names decide. The
    // music on its way from 1.0 to 0.5 is at 0.75 after 500 ms, so this fade lasts 1000 ms and not
    // the 100 given.
    m_Manager->CrossFadeMusic(0.5f, 100, 0, kMusicModeLooped, MakeStream(m_First->m_FileName));
    EXPECT_FALSE(m_Manager->IsCrossFading());
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_First);
    Run(5, 100);
    EXPECT_NEAR(m_First->m_CurrentVolume, 0.75f, 1e-5);
    Run(5, 100);
    EXPECT_FLOAT_EQ(m_First->m_CurrentVolume, 0.5f);
}

TEST_F(SoundManagerTest, SecondCrossFadeCompletesTheFirst)
{
    auto third = MakeStream(WriteMusic("third.ogg", kMusicFrames));
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    m_Manager->CrossFadeMusic(1.0f, 800, 0, kMusicModeLooped, m_Second);
    Run(2, 100);
    // The first fade is only 200 ms in. It is finished early: its incoming music becomes the
    // current one, which frees the incoming place for the third.
    m_Manager->CrossFadeMusic(1.0f, 800, 0, kMusicModeLooped, third);
    EXPECT_FALSE(m_First->IsOpen()) << "the old current music stops at once";
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_Second);
    EXPECT_EQ(m_Manager->GetIncomingMusic(), third);
    EXPECT_TRUE(third->IsOpen());
}

TEST_F(SoundManagerTest, CrossFadeFromSilenceFadesTheMusicIn)
{
    // With no old music the delay still applies: 100 ms of delay and 200 ms of fade end in the
    // third frame, and the fourth is spare.
    m_Manager->CrossFadeMusic(1.0f, 200, 100, kMusicModeLooped, m_Second);
    Run(4, 100);
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_Second);
    EXPECT_FALSE(m_Manager->IsCrossFading());
    EXPECT_EQ(Channel(m_Second).volume, 255);
}

TEST_F(SoundManagerTest, FadingPauseWaitsForTheFadeAndResumesWhereItStopped)
{
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    Mix(4000);
    // False here means that the music is not paused yet: the pause is pending and takes hold in
    // the frame that completes the 200 ms.
    EXPECT_FALSE(m_Manager->PauseMusic(200));
    EXPECT_TRUE(m_Manager->IsPausePending());
    EXPECT_FALSE(m_Manager->PauseMusic(200)) << "a second pause during the fade is refused";
    m_Manager->Update(100);
    EXPECT_TRUE(Channel(m_First).playing);
    m_Manager->Update(100);
    EXPECT_TRUE(m_Manager->IsPaused());
    EXPECT_FALSE(Channel(m_First).playing);
    const uint32_t saved = m_First->m_SavedPosition;
    EXPECT_GE(saved, 4000u * 4);
    EXPECT_FALSE(m_Manager->PauseMusic(0)) << "already paused";

    // A null stream while paused means resume: the music goes on from the saved byte position, but
    // at volume 0 because the pause had faded it out.
    EXPECT_TRUE(m_Manager->PlayMusic(nullptr, false, kMusicModeLooped));
    EXPECT_FALSE(m_Manager->IsPaused());
    EXPECT_EQ(Position(m_First), saved);
    EXPECT_EQ(Channel(m_First).volume, 0) << "callers fade the music back in";
    m_Manager->FadeMusic(100, 0.0f, 1.0f);
    m_Manager->Update(100);
    EXPECT_EQ(Channel(m_First).volume, 255);
}

TEST_F(SoundManagerTest, QueuedMusicStartsAtTheNextSyncPointOnTheMainThread)
{
    // Sync points count frames. The second lies past the end of the music and must not disturb the
    // first.
    m_First->m_SyncPoints = { 6000, static_cast<uint32_t>(kMusicFrames) + 5 };
    ASSERT_TRUE(m_Manager->PlayMusic(m_First, false, kMusicModeLooped));
    Mix(1000);
    // With true as the second argument the new music is opened but held back until the current one
    // passes a sync point.
    EXPECT_TRUE(m_Manager->PlayMusic(m_Second, true, kMusicModeLooped));
    EXPECT_TRUE(m_Manager->IsSwitchPending());
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_First);
    EXPECT_TRUE(m_Second->IsOpen());
    EXPECT_FALSE(Channel(m_Second).playing);

    // 1000 + 3000 = 4000 frames is short of the point at 6000; the next 3000 pass it. The switch
    // itself waits for Update, so the current music does not change during a mix.
    Mix(3000);
    m_Manager->Update(10);
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_First) << "no sync point passed yet";
    Mix(3000);
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_First) << "the mixer's thread only notes the point";
    m_Manager->Update(10);
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_Second);
    EXPECT_FALSE(m_Manager->IsSwitchPending());
    EXPECT_FALSE(m_First->IsOpen());
    EXPECT_TRUE(Channel(m_Second).playing);
}

TEST_F(SoundManagerTest, StreamResourceReadsItsSyncPoints)
{
    WriteMusic("loop.ogg", kMusicFrames);
    // Decimal values and hexadecimal ones after 0x or # are read, so 0x10 gives 16 and #20 gives
    // 32. A point without a value or with a word is skipped. 999999 is kept although it lies past
    // the end, since reading the list does not compare it with the music.
    TestSupport::WriteTextFile(m_Folder + "/sync.xml",
        "<root><Vector id=\"SyncPoints\">"
        "<Point value=\"22050\"/><Point/><Point value=\"0x10\"/><Point value=\"#20\"/>"
        "<Point value=\"999999\"/><Point value=\"twelve\"/>"
        "</Vector></root>");
    auto node = boost::make_shared<PropertyNode>("MUSIC_MAIN", "Stream");
    // Relative names work because the fixture has made its temporary folder the current one.
    node->AddValue(new PropertyValue("file", std::string("loop.ogg"), true));
    node->AddValue(new PropertyValue("syncpointsfile", std::string("sync.xml"), true));
    node->AddValue(new PropertyValue("volume", std::string("0.7"), true));
    ResourceStream resource(node);
    EXPECT_TRUE(resource.Load());
    const auto stream = boost::dynamic_pointer_cast<SoundStream>(resource.GetObject());
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->m_FileName, "loop.ogg");
    EXPECT_FLOAT_EQ(stream->m_Volume, 0.7f);
    EXPECT_EQ(stream->m_SyncPoints, std::vector<uint32_t>({ 22050, 16, 32, 999999 }));
    EXPECT_EQ(resource.ToStringList().rfind("Object: not 0; SyncPoints: \"sync.xml\"", 0), 0u);

    // Only the points inside the music reach the mixer; the one past the end
    // is refused there, and the others still switch.
    ASSERT_TRUE(m_Manager->PlayMusic(stream, false, kMusicModeLooped));
    // The points at 16 and 32 go by before the second music is queued, so the switch must come
    // from 22050, which the mix up to frame 27000 passes.
    Mix(2000);
    EXPECT_TRUE(m_Manager->PlayMusic(m_Second, true, kMusicModeLooped));
    Mix(25000);
    m_Manager->Update(10);
    EXPECT_EQ(m_Manager->GetCurrentMusic(), m_Second);
}

TEST_F(SoundManagerTest, StreamResourceWithoutItsFileEndsWithFileNotFound)
{
    auto node = boost::make_shared<PropertyNode>("MUSIC_GONE", "Stream");
    node->AddValue(new PropertyValue("file", std::string("gone.ogg"), true));
    node->AddValue(new PropertyValue("syncpointsfile", std::string("gone.xml"), true));
    ResourceStream resource(node);
    // A failed load still counts as loaded and still leaves a stream object. Callers get a stream
    // whose file cannot be opened, and PlayMusic refuses it.
    EXPECT_FALSE(resource.Load());
    EXPECT_TRUE(resource.IsLoaded());
    EXPECT_EQ(resource.GetError(), RESOURCE_ERROR_FILE_NOT_FOUND);
    const auto stream = boost::dynamic_pointer_cast<SoundStream>(resource.GetObject());
    ASSERT_TRUE(stream);
    EXPECT_FALSE(m_Manager->PlayMusic(stream, false, kMusicModeLooped));
}

// Music cut short or of another kind plays nothing; the log says which file,
// once, however often the day asks for it.
TEST_F(SoundManagerTest, UnreadableMusicIsLoggedOnceWithItsFile)
{
    std::string music;
    ASSERT_TRUE(Platform::ReadWholeFile(m_First->m_FileName, music));
    TestSupport::WriteTextFile(m_Folder + "/cut.ogg", music.substr(0, 40));
    std::string log;
    const Platform::LogSink previous = Platform::SetLogSink([&log](const std::string& text) { log += text; });
    // Each round makes a new stream, so the single log line cannot depend on the stream object
    // being the same.
    for (int day = 0; day < 3; ++day)
        EXPECT_FALSE(m_Manager->PlayMusic(MakeStream(m_Folder + "/cut.ogg"), false, kMusicModeLooped));
    // The sink writes to the local log by reference, so it has to be replaced before that string
    // goes out of scope.
    Platform::SetLogSink(previous);
    const std::string line = "The music " + m_Folder + "/cut.ogg cannot be played";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and last places of the line agree only if it was logged once.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

} // namespace
