/*
 * Runs manifest commands on an application and checks how they bring up the scene manager and its
 * first scene and connect them to tasks, messages and Lua. A test writes its command list,
 * executes it in order, starts the tasks and ticks the task manager by hand. The commands only
 * request the first scene; the first tick performs the switch.
 */
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/core/Message.h"
#include "engine/core/MessageSender.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"

#include <boost/make_shared.hpp>
#include <lua.hpp>

namespace {

using ApplicationTesting::ManifestFixture;

// A scene that counts the frames it was updated in and may refuse to close.
class CountingScene : public Qor2::Scene {
public:
    // Fetches its manager from the application, so it has to be built after the scene manager
    // command has run.
    CountingScene()
        : Qor2::Scene(nullptr, Qor2::GetApplicationSceneManager())
    {
    }
    void Update(int32_t) override { ++updates; }
    // True refuses the close.
    bool OnCloseRequest() override { return true; }
    int32_t updates = 0;
};

// Builds its scenes as a game does in its "createscenes" hook.
class ScenesApplication : public Qor2::Application {
public:
    ScenesApplication()
        : Qor2::Application("properties/application.xml")
    {
    }
    // Reached through the createscenes command. The scene's key is the one activatescene refers
    // to, and created stays null if the hook does not run.
    void CreateScenes() override
    {
        created = new CountingScene();
        m_SceneManager->AddScene("FIRST", created);
    }
    CountingScene* created = nullptr;
};

class SceneCommands : public ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        app = boost::make_shared<ScenesApplication>();
        g_Application = app;
    }
    void TearDown() override
    {
        // Shutdown runs while the global still points to the application. Both pointers share
        // ownership, so both are reset before the base fixture is taken down.
        app->Shutdown();
        g_Application.reset();
        app.reset();
        ManifestFixture::TearDown();
    }

    // The manifest is written before the commands are executed from it. A command that lacks its
    // service is logged and passed over, and the result is still true, so tests also check what
    // the commands set up.
    bool Execute(const std::string& commands)
    {
        WriteManifest(commands);
        app->CreateObjectFactory();
        return app->ExecuteCommands();
    }

    boost::shared_ptr<ScenesApplication> app;
};

TEST_F(SceneCommands, FirstSceneIsShownAtTheStartOfTheFirstFrame)
{
    ASSERT_TRUE(Execute(R"(<Command name="gametree"/><Command name="animtree"/><Command name="scenemanager"/>
                           <Command name="createscenes"/><Command name="activatescene" scene="FIRST"/>
                           <Command name="taskmanager"/>)"));
    const boost::shared_ptr<Qor2::SceneManager> manager = app->GetSceneManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->GetScenesNode()->GetParent(), app->GetGameTree());
    EXPECT_EQ(manager->GetSceneContainer()->GetParent(), app->GetAnimTree());
    EXPECT_EQ(manager->GetNextScene(), app->created);
    EXPECT_TRUE(app->GetObjectFactory()->HasFactory("Scene"));

    // Makes the manager a task, so that the tick below reaches it and performs the pending switch.
    app->StartTasks();
    EXPECT_TRUE(app->GetTaskManager()->HasTask(manager));
    app->GetTaskManager()->Tick(16);
    EXPECT_EQ(manager->GetCurrentScene(), app->created);
    // Shown before the tree's update of the same frame.
    EXPECT_EQ(app->created->updates, 1);
}

TEST_F(SceneCommands, CloseRequestReachesTheSceneThroughTheBus)
{
    ASSERT_TRUE(Execute(R"(<Command name="gametree"/><Command name="animtree"/><Command name="scenemanager"/>
                           <Command name="createscenes"/><Command name="activatescene" scene="FIRST"/>
                           <Command name="taskmanager"/>)"));
    app->StartTasks();
    app->GetTaskManager()->Tick(16);
    // Carries the answer back: the scene returns true from OnCloseRequest(), which leaves the
    // request cancelled. The message stays in scope until that has been read.
    auto* request = new Qor2::CancelMessage();
    const Qor2::Message message(Qor2::MSG_CLOSE_REQUEST, request);
    app->GetMessageSender()->Send(message);
    EXPECT_TRUE(request->IsCancelled());
}

// True when the global is the node's script table.
bool GlobalIsTableOf(Qor2::Lua& lua, const char* name, const Qor2::GameNode& node)
{
    lua_State* raw = lua.Raw();
    lua_getglobal(raw, name);
    Qor2::GameNode::PushScriptTable(raw, &node);
    // The node's table is on top and the global below it. Without the nil test, a node with no
    // table would match an unset global, since nil equals nil.
    const bool same = !lua_isnil(raw, -1) && lua_rawequal(raw, -1, -2);
    // Takes off both values, leaving the Lua stack as it was found.
    lua_pop(raw, 2);
    return same;
}

TEST_F(SceneCommands, ScriptsSeeTheScenesNodeAndTheCurrentScene)
{
    ASSERT_TRUE(Execute(R"(<Command name="lua"/><Command name="gametree"/><Command name="animtree"/>
                           <Command name="scenemanager"/><Command name="createscenes"/>
                           <Command name="activatescene" scene="FIRST"/><Command name="taskmanager"/>)"));
    const boost::shared_ptr<Qor2::SceneManager> manager = app->GetSceneManager();
    EXPECT_TRUE(GlobalIsTableOf(*app->GetLua(), "scenes", *manager->GetScenesNode()));
    // The scenes node is published by the commands, the current scene only when the switch is
    // performed.
    EXPECT_FALSE(GlobalIsTableOf(*app->GetLua(), "scene", *app->created));
    app->StartTasks();
    app->GetTaskManager()->Tick(16);
    EXPECT_TRUE(GlobalIsTableOf(*app->GetLua(), "scene", *app->created));
}

TEST_F(SceneCommands, SceneCommandsNeedTheSceneManager)
{
    ASSERT_TRUE(Execute(R"(<Command name="createscenes"/><Command name="activatescene" scene="FIRST"/>
                           <Command name="taskmanager"/>)"));
    EXPECT_EQ(app->created, nullptr);
    EXPECT_TRUE(LogContains("Command \"createscenes\": its service is not available yet")) << m_Log;
    EXPECT_TRUE(LogContains("Command \"activatescene\": its service is not available yet")) << m_Log;
    EXPECT_TRUE(app->IsRunning());
}

} // namespace
