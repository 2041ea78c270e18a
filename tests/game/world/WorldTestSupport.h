#pragma once
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PlayerManager.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/script/ScriptManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/app/GameTypes.h"
#include "game/world/Actor.h"
#include "game/world/B2Task.h"
#include "game/world/B2TaskManager.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/game/PlayingDay.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <luabind/luabind.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace WorldTesting {

// One log of what happened, in order, shared by the test's tasks, actors
// and scripts (scripts write into it with "record").
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

inline void Record(const std::string& text)
{
    Events().push_back(text);
}

// An actor that writes its done hook into the log; it may take unowned work.
class TestActor : public Actor {
public:
    explicit TestActor(const std::string& type, bool takesUnownedWork = false)
        : m_TakesUnownedWork(takesUnownedWork)
    {
        SetType(type);
    }

    bool AcceptTask(B2Task* task) const override
    {
        return Actor::AcceptTask(task) || (m_TakesUnownedWork && task && !task->GetOwner());
    }
    void OnTaskDone(B2Task* task) override { Record(GetType() + " done " + task->GetType()); }
    void OnTaskReplaced(B2Task* old) override { Record(GetType() + " replaced " + old->GetType()); }

private:
    bool m_TakesUnownedWork;
};

// A task that logs its steps: it starts when told to, and completes after
// the given number of updates (never with -1).
class TestTask : public B2Task {
public:
    explicit TestTask(const std::string& type, int32_t updatesToComplete = 1, bool starts = true)
        : B2Task(type)
        , m_UpdatesLeft(updatesToComplete)
        , m_Starts(starts)
    {
    }

    bool Start() override
    {
        Record("start " + GetType());
        return m_Starts;
    }
    bool Update(int32_t) override
    {
        Record("update " + GetType());
        return m_UpdatesLeft >= 0 && --m_UpdatesLeft <= 0;
    }
    void Complete() override { Record("complete " + GetType()); }

private:
    int32_t m_UpdatesLeft;
    bool m_Starts;
};

// An application with a scene manager whose current scene is a career
// playing scene, a private current folder for script files, the scheduler
// and the script host installed as the level would, and the log captured;
// every singleton of a day goes at the end.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Events().clear();
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { log += text; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        folder = TestSupport::MakeTempFolder("world");
        Qor2::Platform::SetCurrentFolder(folder);
        app = boost::make_shared<WorldApplication>();
        g_Application = app;
        scene = day.EnterScene(app->GetSceneManager());
        // The scene's own day has no files here and tells so; the tests
        // count the boxes of what they do.
        TestSupport::ClearShownMessageBoxes();
        SetPlace(0, 0);
        B2TaskManager::SetInstance(new B2TaskManager());
    }

    void TearDown() override
    {
        scene = nullptr;
        day.Release();
        app->Shutdown();
        g_Application.reset();
        app.reset();
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    // A script host that has run the text as its day's script; "record"
    // writes into the shared log. A level's living host runs it: a second
    // host would build nothing.
    void LoadScript(const std::string& text)
    {
        if (!g_ScriptManager || !g_ScriptLuaState)
            ScriptManager::SetInstance(new ScriptManager());
        luabind::module(g_ScriptLuaState)[luabind::def("record", &Record)];
        TestSupport::WriteTextFile(folder + "/test.lua", text);
        g_ScriptManager->RunScriptFile("test.lua");
    }

    // The current player's restaurant and day.
    static void SetPlace(int32_t restaurant, int32_t day)
    {
        GetCurrentPlayer()->SetCurrentRestaurantIndex(restaurant);
        GetCurrentPlayer()->SetCurrentDayIndex(day);
    }

    // One frame: the actors in order (as the tree updates them), then the
    // scheduler.
    void Frame(std::initializer_list<Actor*> actors, int32_t ms = 16)
    {
        for (Actor* actor : actors)
            actor->RunTaskQueue(ms);
        g_TaskManager->Update(ms);
    }

    static std::vector<std::string> TakeEvents() { return std::exchange(Events(), {}); }
    bool LogContains(const std::string& text) const { return log.find(text) != std::string::npos; }

    class WorldApplication : public Qor2::Application {
    public:
        WorldApplication()
            : Qor2::Application("properties/application.xml")
        {
            CreateObjectFactory();
            // The day's objects are made by the game's types.
            RegisterGameTypes(*m_ObjectFactory);
            m_BasicProperties = boost::make_shared<Qor2::BasicProperties>();
            m_SceneManager = boost::make_shared<Qor2::SceneManager>(nullptr, nullptr);
            m_PlayerManager = boost::make_shared<Qor2::PlayerManager>("1");
            m_PlayerManager->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
            m_PlayerManager->SetCurrentPlayer("Tester");
        }
    };

    boost::shared_ptr<WorldApplication> app;
    TestSupport::PlayingDay day;
    SceneGameCareer* scene = nullptr;
    std::string folder;
    std::string log;

private:
    std::string m_StartFolder;
    Qor2::Platform::LogSink m_PreviousSink;
};

using Names = std::vector<std::string>;

} // namespace WorldTesting
