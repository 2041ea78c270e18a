/*
 * Checks how Qor2::Application finds its manifest, runs from start to stop, and lets go of its
 * services. Subclasses override single steps and note them in a list, so that the order of a run
 * can be compared. A run finds the manifest, executes the commands, starts tasks and game, loops
 * until a stop is asked for, then saves and shuts down. The current folder, the sleeper and
 * g_Application belong to the process, so a test that changes them affects whatever runs after it.
 */
#include "tests/engine/core/ApplicationTestSupport.h"

#include "tests/engine/scene/ScriptedApplicationFixture.h"

#include "engine/core/GameSettings.h"
#include "engine/core/Lua.h"
#include "engine/core/MessageSender.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/TaskManager.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "platform/StopSignals.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <vector>

namespace {

using ApplicationTesting::ManifestFixture;

TEST_F(ManifestFixture, FoundFromTheBuildTreeAgainstTheProgramsFolder)
{
    // Started elsewhere, the search still ends in the repository's data,
    // reached from the test program's folder as "../../data".
    Qor2::Application application("properties/application.xml");
    EXPECT_TRUE(application.FindManifest());
    EXPECT_EQ(application.GetDataFolder(), TestSupport::SourceFolder() + "/data");
    // FindManifest also makes the data folder the current one, so relative paths start there from
    // now on.
    EXPECT_EQ(Qor2::Platform::GetCurrentFolder(), TestSupport::SourceFolder() + "/data");
    EXPECT_TRUE(application.IsRunning());
    EXPECT_TRUE(LogContains("Data folder: " + TestSupport::SourceFolder() + "/data")) << m_Log;
}

// Notes the names of the commands it is given instead of running them.
class CommandNamesApplication : public Qor2::Application {
public:
    CommandNamesApplication()
        : Qor2::Application("properties/application.xml")
    {
    }
    void ExecuteCommand(const boost::shared_ptr<Qor2::PropertyNode>& command) override
    {
        m_Names.push_back(command->GetPropertyString("name"));
    }
    std::vector<std::string> m_Names;
};

TEST_F(ManifestFixture, TheManifestFoundIsTheOneRunWithoutReadingItAgain)
{
    CommandNamesApplication application;
    ASSERT_TRUE(application.FindManifest());
    // The folder now holds another manifest: the one read first still runs.
    Qor2::Platform::SetCurrentFolder(m_Folder);
    WriteManifest("<Command name=\"elsewhere\"/>");
    // The answer is not checked: as no command is really run, there is no task manager, which
    // counts as a failure.
    application.ExecuteCommands();
    ASSERT_FALSE(application.m_Names.empty());
    EXPECT_EQ(application.m_Names.front(), "application");
    EXPECT_EQ(std::count(application.m_Names.begin(), application.m_Names.end(), "elsewhere"), 0);
}

TEST_F(ManifestFixture, ManifestBesideTheStartFolderIsNotTaken)
{
    WriteManifest("<Command name=\"taskmanager\"/>");
    TestSupport::WriteTextFile(m_Folder + "/data/properties/stray.xml", "<root/>");
    // A name other than application.xml, because the search would find the repository's own
    // manifest under that one.
    Qor2::Application application("properties/stray.xml");
    EXPECT_FALSE(application.FindManifest());
    EXPECT_FALSE(application.IsRunning());
    EXPECT_TRUE(LogContains("Error: Couldn't find application manifest file properties/stray.xml\n")) << m_Log;
}

// Records the steps of a run; its one task asks to stop after a few frames,
// the way a signal or the window's close request would.
class ScriptedApplication : public Qor2::Application {
public:
    explicit ScriptedApplication(std::vector<std::string>& steps)
        : Qor2::Application("properties/application.xml")
        , m_Steps(steps)
    {
    }

    bool FindManifest() override
    {
        m_Steps.push_back("find");
        return true; // the fixture made the current folder hold the manifest
    }
    void StartTasks() override
    {
        m_Steps.push_back("tasks");
        Qor2::Application::StartTasks();
    }
    void StartGame() override
    {
        m_Steps.push_back("start");
        GetTaskManager()->AddTask(boost::make_shared<StopAfterFrames>(m_Steps));
    }
    // Noted but not done, so these runs write no user data.
    void SaveUserData() override { m_Steps.push_back("save"); }
    void Shutdown() override
    {
        m_Steps.push_back("shutdown");
        // The base still has to release the services, or the task manager would be found alive
        // after the run.
        Qor2::Application::Shutdown();
    }

private:
    class StopAfterFrames : public Qor2::iTask {
    public:
        explicit StopAfterFrames(std::vector<std::string>& steps)
            : m_Steps(steps)
        {
        }
        void Update(int32_t) override
        {
            m_Steps.push_back("frame");
            // Frames 1 and 2 go by; the third notes itself and then asks to stop, so "frame"
            // appears three times when the loop starts no further one.
            if (++m_Frames == 3)
                Qor2::Platform::RequestStop();
        }

    private:
        std::vector<std::string>& m_Steps;
        int m_Frames = 0;
    };

    std::vector<std::string>& m_Steps;
};

class ApplicationRun : public ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        // A sleeper that returns at once keeps the main loop's waits from taking real time. The
        // one it replaces is kept for TearDown, as the setting is process-wide.
        m_PreviousSleeper = Qor2::Platform::SetSleeper([](uint32_t) {});
    }
    void TearDown() override
    {
        Qor2::Platform::SetSleeper(m_PreviousSleeper);
        ManifestFixture::TearDown();
    }

    std::vector<std::string> m_Steps;
    Qor2::Platform::Sleeper m_PreviousSleeper;
};

TEST_F(ApplicationRun, StopRequestEndsTheMainLoopAndTheUserDataIsSaved)
{
    WriteManifest("<Command name=\"application\" gameid=\"Scripted\"/><Command name=\"taskmanager\"/>");
    ScriptedApplication application(m_Steps);
    application.Run();
    // Saving comes after the last frame and before Shutdown, while the managers holding the data
    // still exist.
    EXPECT_EQ(m_Steps,
        (std::vector<std::string> { "find", "tasks", "start", "frame", "frame", "frame", "save", "shutdown" }));
    EXPECT_FALSE(application.IsRunning());
    EXPECT_FALSE(application.GetTaskManager());
}

TEST_F(ApplicationRun, CommandThatStopsTheRunSkipsTasksStartAndSave)
{
    WriteManifest(R"(<Command name="application" gameid="Twice"/><Command name="checkinstance"/>
                     <Command name="taskmanager"/>)");
    // Holds the instance lock for the whole test. The scripted application reads the same manifest
    // and so is stopped at "checkinstance".
    Qor2::Application holder("properties/application.xml");
    holder.ExecuteCommands();
    ASSERT_TRUE(holder.IsRunning());

    ScriptedApplication application(m_Steps);
    application.Run();
    // Shutdown still runs, but nothing is saved: the refused copy must not write over the files of
    // the running one.
    EXPECT_EQ(m_Steps, (std::vector<std::string> { "find", "shutdown" }));
}

// The whole run with script state and node tree: a frame hook of the tree
// calls os.exit in its third frame.
class ExitingApplication : public Qor2::Application {
public:
    ExitingApplication()
        : Qor2::Application("properties/application.xml")
    {
    }

    bool FindManifest() override { return true; }
    std::unique_ptr<Qor2::GameSettings> CreateGameSettings() override { return std::make_unique<Qor2::GameSettings>(); }
    void StartGame() override
    {
        lua_State* raw = GetLua()->Raw();
        // frames is a Lua global, nil at first, so (frames or 0) + 1 counts 1, 2, 3 and the third
        // call exits with status 7.
        const char* hook
            = "gameTree:doOften(function() frames = (frames or 0) + 1; if frames == 3 then os.exit(7) end end)";
        // A failed ASSERT leaves just StartGame, not the test; the run would go on without the
        // hook. The message is the error text on top of the Lua stack.
        ASSERT_EQ(luaL_dostring(raw, hook), LUA_OK) << lua_tostring(raw, -1);
    }
};

TEST_F(ApplicationRun, AScriptsExitEndsTheRunWithItsStatusAndTheUserDataSaved)
{
    // The run reads its scripts from the fixture's folder, so the node tree's script is copied
    // there from the source tree.
    TestSupport::WriteTextFile(
        m_Folder + "/script/GameNode.lua", ScriptTesting::ReadSourceFile("data/script/GameNode.lua"));
    WriteManifest(R"(<Command name="application" gameid="Exiting"/><Command name="taskmanager"/>
        <Command name="lua"/><Command name="animtree"/><Command name="gametree"/>
        <Command name="settingsmanager"/><Command name="playermanager" version="1"/>
        <Command name="highscoremanager" version="1"/>)");
    TestSupport::ClearShownMessageBoxes();
    const auto application = boost::make_shared<ExitingApplication>();
    // The global is set for the run alone; the local pointer keeps the application alive after the
    // reset, so its exit status can still be read.
    g_Application = application;
    application->Run();
    g_Application.reset();

    EXPECT_EQ(application->GetExitStatus(), 7);
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << "an exit is no script error";
    EXPECT_TRUE(LogContains("os.exit(7)")) << m_Log;
    // The game id names both the folder of the saves and the settings key. Their content shows
    // that a script's exit passes through the normal saving instead of ending the process.
    const std::string players = Qor2::Platform::GetDataHome() + "/Larkspire/Games/Exiting/players/";
    EXPECT_TRUE(Qor2::Platform::FileExists(players + "players.plrs.!"));
    EXPECT_TRUE(Qor2::Platform::FileExists(players + "scores.xml.!"));
    const auto settings = Qor2::Platform::SettingsKey::Open({ "Larkspire", "Games", "Exiting" });
    ASSERT_TRUE(settings && settings->Query("shutdowncorrect"));
    EXPECT_EQ(settings->Query("shutdowncorrect")->text, "true");
}

// A main loop that sees two waiting window messages, then two turns while
// minimised, then frames; the frame task asks to stop.
class PumpingApplication : public Qor2::Application {
public:
    explicit PumpingApplication(std::vector<std::string>& steps)
        : Qor2::Application("properties/application.xml")
        , m_Steps(steps)
    {
    }

protected:
    // True means that one message was handled and more may wait; false lets the loop go on.
    bool DispatchWindowMessage() override
    {
        if (m_Messages == 0)
            return false;
        --m_Messages;
        m_Steps.push_back("message");
        return true;
    }
    // Answers true twice, from 2 and from 1; at 0 and below it stays false. The counter is mutable
    // because the override is const.
    bool IsFrameSuspended() const override { return m_SuspendedTurns-- > 0; }

private:
    std::vector<std::string>& m_Steps;
    int m_Messages = 2;
    mutable int m_SuspendedTurns = 2;
};

class StopOnFirstFrame : public Qor2::iTask {
public:
    explicit StopOnFirstFrame(std::vector<std::string>& steps)
        : m_Steps(steps)
    {
    }
    void Update(int32_t) override
    {
        m_Steps.push_back("frame");
        Qor2::Platform::RequestStop();
    }

private:
    std::vector<std::string>& m_Steps;
};

TEST_F(ApplicationRun, MainLoopRunsWaitingMessagesFirstAndNoFrameWhileSuspended)
{
    WriteManifest("<Command name=\"taskmanager\"/>");
    // Takes the place of the silent sleeper from SetUp and records each wait. TearDown still
    // restores the sleeper saved before both.
    Qor2::Platform::SetSleeper([this](uint32_t ms) { m_Steps.push_back("sleep " + std::to_string(ms)); });
    PumpingApplication application(m_Steps);
    ASSERT_TRUE(application.ExecuteCommands());
    application.GetTaskManager()->AddTask(boost::make_shared<StopOnFirstFrame>(m_Steps));
    application.MainLoop();
    ASSERT_GE(m_Steps.size(), 5u);
    // Two messages first, then one 40 ms sleep for each suspended turn instead of a frame. Further
    // waits before the first frame are allowed, so the last step is compared apart.
    EXPECT_EQ(std::vector<std::string>(m_Steps.begin(), m_Steps.begin() + 4),
        (std::vector<std::string> { "message", "message", "sleep 40", "sleep 40" }));
    EXPECT_EQ(m_Steps.back(), "frame");
    EXPECT_FALSE(application.IsRunning());
}

// Every service is replaced by an empty pointer whose release is recorded.
class ReleaseRecordingApplication : public Qor2::Application {
public:
    explicit ReleaseRecordingApplication(std::vector<std::string>& released)
        : Qor2::Application("properties/application.xml")
        , m_Released(released)
    {
        // Assigning drops whatever the base constructor had put in a field, such as the message
        // bus, and leaves a watched pointer in its place.
        Watch(m_DataManager, "data manager");
        Watch(m_HighScoreManager, "high-score manager");
        Watch(m_PlayerManager, "player manager");
        Watch(m_ObjectFactory, "object factory");
        Watch(m_ResourceManager, "resource manager");
        Watch(m_ImageManager, "image manager");
        Watch(m_TaskManager, "task manager");
        Watch(m_GameWindow, "game window");
        Watch(m_MessageSender, "message bus");
        Watch(m_InputHandler, "input handler");
        Watch(m_SoundManager, "sound manager");
        Watch(m_SettingsManager, "settings manager");
        Watch(m_Renderer, "renderer");
        Watch(m_CheatManager, "cheat manager");
        Watch(m_ParticleManager, "particle manager");
        Watch(m_SceneManager, "scene manager");
        Watch(m_FileArchive, "file archive");
        Watch(m_BasicProperties, "global constants");
        Watch(m_RenderTask, "render task");
        Watch(m_UpdateTask, "update task");
        Watch(m_Lua, "script state");
    }

private:
    template <typename T> void Watch(boost::shared_ptr<T>& field, const char* name)
    {
        // A shared_ptr made from a null pointer with a deleter still calls it when the last owner
        // lets go, though it tests as empty. The deleter uses this, so the fields must be released
        // while the application exists.
        field = boost::shared_ptr<T>(static_cast<T*>(nullptr), [this, name](T*) { m_Released.push_back(name); });
    }

    std::vector<std::string>& m_Released;
};

TEST(ApplicationShutdown, ReleasesTheServicesInOrderAndRunsTwiceSafely)
{
    std::vector<std::string> released;
    ReleaseRecordingApplication application(released);
    application.Shutdown();
    // The 21 watched fields in the order Shutdown must let go of them. A new Watch line needs a
    // place here too.
    const std::vector<std::string> expected { "game window", "data manager", "high-score manager", "player manager",
        "object factory", "resource manager", "particle manager", "task manager", "render task", "update task",
        "message bus", "input handler", "sound manager", "settings manager", "cheat manager", "scene manager",
        "global constants", "file archive", "script state", "image manager", "renderer" };
    EXPECT_EQ(released, expected);
    // The fields are empty by now, so no deleter runs again and the count stays at 21.
    application.Shutdown();
    EXPECT_EQ(released.size(), expected.size());
}

class NodeListener : public Qor2::iMessageListener {
public:
    void OnMessage(const Qor2::Message&) override { }
};

TEST(ApplicationBus, ListenerLeavesTheApplicationsBusWhenDestroyed)
{
    g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
    // The constructor alone provides the bus; no command is needed. This pointer keeps it alive
    // after g_Application is reset.
    const boost::shared_ptr<Qor2::MessageSender> bus = g_Application->GetMessageSender();
    ASSERT_TRUE(bus);
    auto listener = std::make_unique<NodeListener>();
    bus->AddNodeListener(listener.get());
    EXPECT_EQ(bus->GetNodeListenerCount(), 1);
    // Nothing here takes the listener off the bus by hand; its destruction must do so, or the bus
    // would keep a dangling pointer.
    listener.reset();
    EXPECT_EQ(bus->GetNodeListenerCount(), 0);
    g_Application.reset();
}

} // namespace
