#pragma once
// A career day of the sample restaurant 0 in the game's own playing scene.
#include "engine/app/CheatManager.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/TaskManager.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/script/ScriptManager.h"
#include "game/app/BrunchleyHardwareMain.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/game/PlayingDay.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>

namespace CareerDayTesting {

// A window whose focus the test sets.
class FocusWindow : public TestSupport::HeadlessWindow {
public:
    void SetActive(bool active) { m_Active = active; }
};

// The game with a window and the developer cheats, which the manifest's
// headless services leave out.
class PlayingGame : public BrunchleyHardwareMain {
public:
    using BrunchleyHardwareMain::BrunchleyHardwareMain;

    void AddWindowAndCheats(const boost::shared_ptr<Qor2::GameWindow>& window)
    {
        m_GameWindow = window;
        m_CheatManager = boost::make_shared<Qor2::CheatManager>(nullptr, m_SceneManager);
    }
};

// The day's hooks write their names, in the order they run, into the
// global "hookTrace" of the day's script state.
const char* const kHookTrace = R"(
hookTrace = ""
local function trace(name)
    local hook = _G[name]
    _G[name] = function(...)
        hookTrace = hookTrace .. name .. " "
        return hook(...)
    end
end
trace("onLevelGlobals")
trace("onLevelInited")
trace("onDayBegin")
)";

// The game over a copy of the sample data's descriptions, layouts, scripts
// and definitions; the manifest makes the scenes and names the career day
// as the first one, which the scene manager enters at the first frame.
class CareerDay : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        m_Data = m_Folder + "/data";
        const std::filesystem::path source = TestSupport::SourceFolder() + "/data";
        std::filesystem::create_directories(m_Data);
        for (const char* folder : { "career", "presets", "script", "scripts", "properties" })
            std::filesystem::copy(source / folder, m_Data + "/" + folder, std::filesystem::copy_options::recursive);
        std::ofstream(m_Data + "/scripts/restaurants/restaurant_0_day0.lua", std::ios::app) << kHookTrace;
        // The courier's visit would hold the day's task queue; these days
        // play the restaurant's own rules without it.
        for (const char* day : { "day0", "day1" })
            std::ofstream(m_Data + "/scripts/restaurants/restaurant_0_" + day + ".lua", std::ios::app)
                << "\nfunction callCourier() end\n";
    }

    void TearDown() override
    {
        if (m_Application)
            TestSupport::ShutDownAndRemoveSavedPlayers(*m_Application);
        g_Application.reset();
        m_Application.reset();
        TestSupport::ReleaseDaySingletons();
        ManifestFixture::TearDown();
    }

    // The game up to its first frame, with the player at the day; with
    // openStore, on until the day-start sign has opened the restaurant.
    void Start(int32_t day = 0, bool openStore = true)
    {
        WriteManifest(R"(<Command name="basicproperties"/>
            <Command name="datamanager"><Vector id="files">
                <File file="properties/gamedata.xml"/>
                <File file="properties/scenes_game.xml"/>
                <File file="properties/interface.xml"/>
                <File file="properties/dialogs.xml"/>
                <File file="properties/dialogs_ingame.xml"/>
                <File file="properties/hints.xml"/>
                <File file="properties/restaurant_days.xml"/>
                <File file="properties/trophy_texts.xml"/>
                <File file="properties/objects.xml"/>
                <File file="properties/people.xml"/>
                <File file="properties/customers.xml"/>
            </Vector></Command>
            <Command name="playermanager"/>
            <Command name="taskmanager"/>
            <Command name="lua"/>
            <Command name="animtree"/>
            <Command name="gametree"/>
            <Command name="scenemanager"/>
            <Command name="createscenes"/>
            <Command name="activatescene" scene="SCENE_GAME_CAREER"/>)");
        m_Application = boost::make_shared<PlayingGame>(m_Folder + "/" + kManifestPath);
        g_Application = m_Application;
        Qor2::Platform::SetCurrentFolder(m_Data);
        m_Application->CreateObjectFactory();
        ASSERT_TRUE(m_Application->ExecuteCommands()) << m_Log;
        m_Application->AddWindowAndCheats(m_Window);
        m_Application->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        m_Application->GetPlayerManager()->SetCurrentPlayer("Tester");
        GetCurrentPlayer()->SetCurrentDayIndex(day);
        m_Application->StartTasks();
        Frame();
        m_Scene = m_Day.scene = g_SceneGameCareer;
        ASSERT_NE(m_Scene, nullptr);
        if (openStore)
            OpenStore();
    }

    // Frames until the day-start sign has gone and the restaurant is open;
    // nothing when no sign stands.
    void OpenStore()
    {
        m_Day.OpenRestaurant([this] { Frame(); }, 16);
    }

    void Frame(int32_t ms = 16) { m_Application->GetTaskManager()->Tick(ms); }

    static std::string HookTrace()
    {
        if (!g_ScriptLuaState)
            return "(no day)";
        lua_getglobal(g_ScriptLuaState, "hookTrace");
        const char* text = lua_tostring(g_ScriptLuaState, -1);
        const std::string trace = text ? text : "(none)";
        lua_pop(g_ScriptLuaState, 1);
        return trace;
    }

    // The value of a Lua expression in the day's script state, as text; a
    // script error gives its message.
    static std::string Evaluate(const std::string& expression)
    {
        if (!g_ScriptLuaState)
            return "(no day)";
        const std::string chunk
            = "local ok, value = pcall(function() return " + expression + " end) evaluated = tostring(value)";
        if (luaL_dostring(g_ScriptLuaState, chunk.c_str()) != 0) {
            const std::string error = lua_tostring(g_ScriptLuaState, -1);
            lua_pop(g_ScriptLuaState, 1);
            return error;
        }
        lua_getglobal(g_ScriptLuaState, "evaluated");
        const std::string value = lua_tostring(g_ScriptLuaState, -1);
        lua_pop(g_ScriptLuaState, 1);
        return value;
    }

    static bool AnyLayerSuspended(const Level& level)
    {
        for (int32_t i = 0; i < GAMELAYER_COUNT; ++i) {
            if (level.GetLayer(i)->IsSuspended())
                return true;
        }
        return false;
    }

    boost::shared_ptr<PlayingGame> m_Application;
    boost::shared_ptr<FocusWindow> m_Window = boost::make_shared<FocusWindow>();
    TestSupport::PlayingDay m_Day;
    SceneGameCareer* m_Scene = nullptr;
    std::string m_Data;
};

} // namespace CareerDayTesting
