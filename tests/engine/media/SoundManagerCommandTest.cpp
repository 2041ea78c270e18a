/*
 * Runs the sound commands of an application manifest and checks the sound manager, the resources
 * and the mixer that result. Each test passes its command list to Run, which writes the manifest,
 * creates the application and executes the commands. SetUp prepares two generated sound files and
 * a resource list that the commands can load from the fixture's folder. Audio output is switched
 * to manual for the length of a test, and the application is shut down before the earlier setting
 * returns.
 */
#include "engine/core/GameSettings.h"
#include "engine/core/MessageSender.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundEnabled.h"
#include "engine/sound/SoundManager.h"
#include "engine/scene/SoundNode.h"
#include "engine/sound/SoundStream.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Audio.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tools/sample_sounds/SoundWriter.h"

#include <boost/make_shared.hpp>

namespace {

using namespace Qor2;

// An application whose settings carry chosen volumes.
class VolumeApplication : public Application {
public:
    using Application::Application;

protected:
    // Gives volumes other than the 1.0 found without settings, so a test can tell that the stored
    // values were really used.
    std::unique_ptr<GameSettings> CreateGameSettings() override
    {
        auto settings = std::make_unique<GameSettings>();
        settings->SetSoundVolume(0.4f);
        settings->SetMusicVolume(0.3f);
        return settings;
    }
};

class SoundManagerCommand : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        // The earlier setting is kept because it applies to the whole process and TearDown has to
        // put it back for other tests.
        m_PreviousManual = Platform::SetManualAudioOutput(true);
        ASSERT_TRUE(Platform::CreateFolders(m_Folder + "/sounds"));
        // 4410 samples on one channel at 44100 per second last 100 ms, the length checked below.
        ASSERT_TRUE(SoundWriter::WriteWav(m_Folder + "/sounds/click.wav", std::vector<int16_t>(4410, 500), 1, 44100));
        ASSERT_TRUE(
            SoundWriter::WriteOggVorbis(m_Folder + "/sounds/music.ogg", std::vector<int16_t>(20000, 300), 2, 44100));
        TestSupport::WriteTextFile(m_Folder + "/properties/resources.xml", R"(<root><Vector id="Sections">
            <Section name="sound">
              <Sound id="SOUND_CLICK" file="sounds/click.wav" volume="0.5"/>
              <Stream id="MUSIC" file="sounds/music.ogg"/>
            </Section></Vector></root>)");
    }

    void TearDown() override
    {
        // There is no application if a test ends before Run. Shutdown comes first, while both
        // pointers still hold it.
        if (m_Application)
            m_Application->Shutdown();
        m_Application.reset();
        g_Application.reset();
        Platform::SetManualAudioOutput(m_PreviousManual);
        ManifestFixture::TearDown();
    }

    // The order matters: the manifest must exist before the application executes it, and the
    // object factory and the global pointer must be in place before a command or a data node needs
    // them.
    void Run(const std::string& commands)
    {
        WriteManifest(commands);
        m_Application = boost::make_shared<VolumeApplication>(kManifestPath);
        // Data nodes reach the resources through the application instance.
        g_Application = m_Application;
        m_Application->CreateObjectFactory();
        m_Application->ExecuteCommands();
    }

    boost::shared_ptr<Application> m_Application;
    bool m_PreviousManual = false;
};

TEST_F(SoundManagerCommand, StartsTheMixerWithTheStoredVolumesAndLoadsSoundResources)
{
    // The settings command stands before the sound command, so the stored volumes are there when
    // the sound manager starts.
    Run(R"(<Command name="settingsmanager"/>
           <Command name="soundmanager"/>
           <Command name="resourcemanager">
             <Vector id="files"><File file="properties/resources.xml"/></Vector>
             <Vector id="preloadsections"><Section section="sound"/></Vector>
           </Command>)");
    boost::shared_ptr<SoundManager> manager = m_Application->GetSoundManager();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(g_SoundEnabled);
    EXPECT_FLOAT_EQ(manager->GetSoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(manager->GetMusicVolume(), 0.3f);
    // The mixer takes whole numbers up to 255: 0.4 * 255 = 102.
    EXPECT_EQ(Platform::GetAudioMixer()->GetEffectsMasterVolume(), 102);

    const auto resources = m_Application->GetResourceManager();
    const auto sound = boost::dynamic_pointer_cast<Sound>(resources->GetResourceData("SOUND_CLICK", "sound"));
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->HasSample());
    EXPECT_EQ(sound->GetLengthMs(), 100);
    const auto music = boost::dynamic_pointer_cast<SoundStream>(resources->GetResourceData("MUSIC", "sound"));
    ASSERT_TRUE(music);
    EXPECT_TRUE(manager->PlayMusic(music, false, kMusicModeLooped));

    // A sound node made from data finds its sound by section and name.
    auto keys = boost::make_shared<PropertyNode>("click", "SoundNode");
    keys->AddValue(new PropertyValue("sound", std::string("SOUND_CLICK"), true));
    keys->AddValue(new PropertyValue("section", std::string("sound"), true));
    SmartPtr<SoundNode> node(dynamic_cast<SoundNode*>(m_Application->GetObjectFactory()->Create(keys)));
    ASSERT_TRUE(node.Get());
    // The node must hold the very object the resource manager gave out above, not a second copy of
    // the sound.
    EXPECT_EQ(node->GetSound(), sound);

    // The test's own reference is dropped first so that it does not keep the manager alive through
    // Shutdown.
    manager.reset();
    m_Application->Shutdown();
    EXPECT_FALSE(g_SoundEnabled);
    EXPECT_EQ(Platform::GetAudioMixer(), nullptr);
}

TEST_F(SoundManagerCommand, ListensToTheWindowOnceTheTasksStart)
{
    Run(R"(<Command name="soundmanager"/>
           <Command name="taskmanager"/>)");
    const boost::shared_ptr<SoundManager> manager = m_Application->GetSoundManager();
    ASSERT_TRUE(manager);
    EXPECT_FLOAT_EQ(manager->GetSoundVolume(), 1.0f) << "no settings, no stored volumes";
    // The message is sent only after this, since the manager listens to the window from the start
    // of the tasks on.
    m_Application->StartTasks();
    EXPECT_TRUE(manager->IsActive());
    m_Application->GetMessageSender()->Send(
        Message(SoundManager::kMessageMinimized, new TemplateMessageData<bool>(true)));
    EXPECT_TRUE(manager->IsWindowInactive());
}

TEST_F(SoundManagerCommand, ScreenPositionPanningFollowsTheParentAcrossTheGame)
{
    // Must come before Run, whose gamewindow command opens a window. That window also gives the
    // game width of 800 against which the pan is measured.
    WindowTests::UseDummyVideoWithoutDisplay();
    Run(R"(<Command name="gamewindow" width="800" height="600" fullscreen="false"/>
           <Command name="soundmanager"/>
           <Command name="resourcemanager">
             <Vector id="files"><File file="properties/resources.xml"/></Vector>
             <Vector id="preloadsections"><Section section="sound"/></Vector>
           </Command>)");
    auto keys = boost::make_shared<PropertyNode>("follow", "SoundNode");
    keys->AddValue(new PropertyValue("sound", std::string("SOUND_CLICK"), true));
    keys->AddValue(new PropertyValue("section", std::string("sound"), true));
    keys->AddValue(new PropertyValue("screenpospanning", std::string("true"), true));
    SmartPtr<GameNode> parent(new GameNode("parent"));
    // The parent owns the node, so the raw pointer is good for as long as the parent lives.
    auto* node = static_cast<SoundNode*>(parent->AddChild(new SoundNode(keys)));
    const int32_t channel = node->PlayDefault(true);
    // A negative channel means that nothing plays, and the mixer could not be asked for its state.
    ASSERT_GE(channel, 0);
    struct Case {
        float x;
        int32_t pan;
    };
    // The left edge is full left, the middle centre, the right edge full right.
    for (const Case& c : { Case { 0.0f, 1 }, Case { 400.0f, 128 }, Case { 800.0f, 255 }, Case { 1200.0f, 255 } }) {
        parent->SetX(c.x);
        // The pan is worked out in Update, so moving the parent alone would leave the channel as
        // it was.
        node->Update(10);
        EXPECT_EQ(Platform::GetAudioMixer()->GetChannelState(channel).pan, c.pan) << "parent at x " << c.x;
    }
}

} // namespace
