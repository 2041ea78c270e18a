#pragma once
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/gui/DialogTestSupport.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/TestEnvironment.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/MessageSender.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/sound/SoundManager.h"
#include "engine/resources/ResourceFont.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "game/app/BrunchleyHardwareMain.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace GameDialogTesting {

// The game's application over the sample data, as far as dialogs reach:
// the game's types, the global constants and definitions, the node trees,
// the input handler and the scene manager, the resources, and a player
// manager kept in memory. Its renderer makes memory textures and its window
// is an 800 x 600 area without a native window.
class DialogGame : public BrunchleyHardwareMain {
public:
    DialogGame()
        : BrunchleyHardwareMain("properties/application.xml")
    {
        renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        m_Renderer = renderer;
        m_GameWindow = boost::make_shared<TestSupport::HeadlessWindow>(800, 600);
        m_PlayerManager = boost::make_shared<Qor2::PlayerManager>("1");
    }

    // Runs those commands of the sample manifest whose names are listed, in
    // the manifest's order, then starts the frame's tasks.
    bool Start(const std::set<std::string>& commands)
    {
        CreateObjectFactory();
        const boost::weak_ptr<Qor2::Renderer> drawing(m_Renderer);
        m_ObjectFactory->RegisterSharedFactory("Image", boost::make_shared<Qor2::ResourceImage::_Factory>(drawing));
        m_ObjectFactory->RegisterSharedFactory("Font", boost::make_shared<Qor2::ResourceFont::_Factory>(drawing));
        Qor2::PropertyStore manifest;
        if (!manifest.LoadFile("properties/application.xml", Qor2::ARCHIVE_FILE))
            return false;
        const boost::shared_ptr<Qor2::PropertyVector> list = manifest.GetPropertyVector("commands");
        for (int32_t i = 0; list && i < list->GetCount(); ++i) {
            const boost::shared_ptr<Qor2::PropertyNode> command = list->GetItemNode(i);
            if (command && commands.count(command->GetPropertyString("name")))
                ExecuteCommand(command);
        }
        if (m_ResourceManager)
            m_ResourceManager->WaitForLoading();
        StartTasks();
        return m_TaskManager && m_SceneManager && m_InputHandler && m_ResourceManager && m_DataManager;
    }

    // The global constants start over empty.
    void ForgetConstants() { m_BasicProperties = boost::make_shared<Qor2::BasicProperties>(); }

    boost::shared_ptr<GraphicsTesting::RecordingRenderer> renderer;
};

// The sample manifest's services that dialogs use.
inline std::set<std::string> DialogCommands()
{
    return { "basicproperties", "datamanager", "taskmanager", "animtree", "gametree", "inputhandler", "scenemanager",
        "resourcemanager" };
}

// Those services with the script state and the game's own scenes.
inline std::set<std::string> SceneCommands()
{
    std::set<std::string> commands = DialogCommands();
    commands.insert({ "lua", "createscenes" });
    return commands;
}

// The game over the repository's data folder with one plain scene shown,
// frames run by the application's own task manager on a fake clock, and
// input sent the way the window sends it. Every node and modifier made
// during a test is gone after it.
class GameDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data"));
        m_NodesBefore = Qor2::GameNode::GetLiveCount();
        m_ModifiersBefore = Qor2::Modifier::GetLiveCount();
        BeforeStart();
        game = MakeGame();
        g_Application = game;
        ASSERT_TRUE(game->Start(Commands()));
        // Only the frames move the clock. The loader polls while it is held
        // until the first frame is drawn; its naps are real, or one landing
        // late would lengthen some later frame.
        m_PreviousClock = Qor2::Platform::SetClockSource([this] { return m_Now.load(); });
        m_PreviousSleeper = Qor2::Platform::SetSleeper([this, frames = std::this_thread::get_id()](uint32_t ms) {
            if (std::this_thread::get_id() == frames)
                m_Now += ms;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        });
        m_ClockSet = true;
        game->GetTaskManager()->StampFrameTime(static_cast<int64_t>(m_Now.load()));
        scene = new Qor2::Scene(nullptr, game->GetSceneManager());
        scene->SetName("SCENE_TEST");
        game->GetSceneManager()->AddScene("SCENE_TEST", scene);
        game->GetSceneManager()->SetNextScene(scene);
        Frame();
    }

    void TearDown() override
    {
        scene = nullptr;
        if (game)
            game->Shutdown();
        g_Application.reset();
        game.reset();
        if (m_ClockSet) {
            Qor2::Platform::SetClockSource(m_PreviousClock);
            Qor2::Platform::SetSleeper(m_PreviousSleeper);
        }
        EXPECT_EQ(Qor2::GameNode::GetLiveCount(), m_NodesBefore) << "nodes leaked";
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), m_ModifiersBefore) << "modifiers leaked";
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    // Runs before the game starts (a sound device, say).
    virtual void BeforeStart() { }
    // The game under test, not started yet.
    virtual boost::shared_ptr<DialogGame> MakeGame() { return boost::make_shared<DialogGame>(); }
    // The manifest's commands the game runs (in the manifest's order).
    virtual std::set<std::string> Commands() const { return DialogCommands(); }

    // One frame whose work took the given time.
    void Frame(int32_t ms = 20)
    {
        m_Now += static_cast<uint64_t>(ms);
        game->GetTaskManager()->StampFrameTime(static_cast<int64_t>(m_Now.load()));
        game->GetTaskManager()->Step();
    }

    void Frames(int32_t count, int32_t ms = 20)
    {
        for (int32_t i = 0; i < count; ++i)
            Frame(ms);
    }

    // A press and release of the left button, delivered in the next frame.
    void Click(float x, float y)
    {
        const auto send = [this, x, y](int32_t id) {
            game->GetMessageSender()->Send(
                Qor2::Message(id, boost::make_shared<Qor2::MouseMessageData>(0, x, y, false)));
        };
        send(Qor2::MSG_LBUTTON_DOWN);
        send(Qor2::MSG_LBUTTON_UP);
    }

    // A typed character, delivered in the next frame.
    void Type(uint32_t character)
    {
        game->GetMessageSender()->Send(
            Qor2::Message(Qor2::MSG_CHAR, boost::make_shared<Qor2::KeyboardMessageData>(character, 0, false, 0, 0)));
    }

    // Where a component's middle is on the screen.
    static Qor2::Point_t<float> Middle(const Qor2::Sprite& sprite)
    {
        return sprite.LocalToScreen(sprite.GetWidth() * 0.5f, sprite.GetHeight() * 0.5f);
    }

    void ClickOn(Qor2::Sprite& sprite)
    {
        const Qor2::Point_t<float> at = Middle(sprite);
        Click(at.x, at.y);
    }

    void SetFadeTime(int32_t ms)
    {
        game->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>("DIALOG_FADE_TIME", ms, false));
    }

    bool LogContains(const std::string& text) const { return m_Log.find(text) != std::string::npos; }

    boost::shared_ptr<DialogGame> game;
    Qor2::Scene* scene = nullptr;
    std::string m_Log;

private:
    std::atomic<uint64_t> m_Now { 1000 };
    bool m_ClockSet = false;
    Qor2::Platform::ClockSource m_PreviousClock;
    Qor2::Platform::Sleeper m_PreviousSleeper;
    Qor2::Platform::LogSink m_PreviousSink;
    std::string m_StartFolder;
    int32_t m_NodesBefore = 0;
    int32_t m_ModifiersBefore = 0;
};

// The same with a sound device that the test mixes itself, there before the
// sounds load, so that plays take channels.
class GameDialogWithSoundFixture : public GameDialogFixture {
protected:
    void BeforeStart() override
    {
        m_PreviousManual = Qor2::Platform::SetManualAudioOutput(true);
        m_Sound = std::make_unique<Qor2::SoundManager>();
    }

    void TearDown() override
    {
        GameDialogFixture::TearDown();
        m_Sound.reset();
        Qor2::Platform::SetManualAudioOutput(m_PreviousManual);
    }

private:
    std::unique_ptr<Qor2::SoundManager> m_Sound;
    bool m_PreviousManual = false;
};

// The same with the game's own settings and sound managers, made by the
// manifest's commands over a sound device the test mixes itself.
class GameDialogWithManagersFixture : public GameDialogFixture {
protected:
    void BeforeStart() override { m_PreviousManual = Qor2::Platform::SetManualAudioOutput(true); }

    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = DialogCommands();
        commands.insert({ "settingsmanager", "soundmanager" });
        return commands;
    }

    void TearDown() override
    {
        GameDialogFixture::TearDown();
        Qor2::Platform::SetManualAudioOutput(m_PreviousManual);
    }

    Qor2::SoundManager& Sound() { return *game->GetSoundManager(); }

private:
    bool m_PreviousManual = false;
};

} // namespace GameDialogTesting
