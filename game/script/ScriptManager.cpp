#include "game/script/ScriptManager.h"

#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScriptGuards.h"
#include "game/script/ScriptApi.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/world/Actor.h"
#include "game/world/GridNode.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <exception>

lua_State* g_ScriptLuaState = nullptr;

namespace {

// The message handler of every protected call: the error with the script's
// traceback.
int AddTraceback(lua_State* raw)
{
    const char* message = lua_tostring(raw, 1);
    if (!message)
        message = luaL_typename(raw, 1);
    luaL_traceback(raw, raw, message, 1);
    return 1;
}

// An error outside every protected call cannot happen through the host; if
// it does, the reason goes to the log before the script library ends the
// program.
int OnLuaPanic(lua_State* raw)
{
    const char* message = lua_tostring(raw, -1);
    Qor2::LogOutput("Script state panic", message ? message : "(no message)");
    return 0;
}

// Restores the stack of a state to where it was.
class StackGuard {
public:
    explicit StackGuard(lua_State* raw)
        : m_Raw(raw)
        , m_Top(lua_gettop(raw))
    {
    }
    ~StackGuard() { lua_settop(m_Raw, m_Top); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    int GetTop() const { return m_Top; }

private:
    lua_State* m_Raw;
    int m_Top;
};

// Where a function was written, for reports that have no traceback.
std::string DescribeFunction(lua_State* raw, int index)
{
    lua_Debug info {};
    lua_pushvalue(raw, index);
    if (!lua_getinfo(raw, ">S", &info))
        return std::string();
    return std::string(info.short_src) + ":" + std::to_string(info.linedefined);
}

} // namespace

ScriptManager::ScriptManager()
{
    InitLua();
}

ScriptManager::~ScriptManager()
{
    if (m_State && g_ScriptLuaState == m_State->GetRaw())
        g_ScriptLuaState = nullptr;
}

void ScriptManager::InitLua()
{
    if (g_ScriptLuaState)
        return;
    // The engine's guards: text-only loaders, os.exit as a stop request and
    // the time limit of a call.
    lua_State* raw = Qor2::NewGuardedState(nullptr);
    if (!raw) {
        Report("InitLua", "the script state could not be created");
        return;
    }
    m_State = boost::make_shared<ScriptState>(raw);
    g_ScriptLuaState = raw;
    try {
        luabind::open(raw);
        luabind::disable_super_deprecation();
        luabind::set_pcall_callback(&AddTraceback);
        lua_atpanic(raw, &OnLuaPanic);
        luaL_openlibs(raw);
        Qor2::InstallScriptGuards(raw);
        RegisterGameScriptApi(raw);
    } catch (const std::exception& error) {
        Report("InitLua", error.what());
    }
}

void ScriptManager::LoadRestaurantScripts()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player) {
        Qor2::LogOutput("ScriptManager", "no current player: the day runs without its scripts\n");
        return;
    }
    const std::string restaurant = "scripts/restaurants/" + GetRestaurantName(player->GetCurrentRestaurantIndex());
    if (Qor2::FileExists("scripts/defaults.lua"))
        RunScriptFile("scripts/defaults.lua");
    RunScriptFile(restaurant + ".lua");
    RunScriptFile(restaurant + "_day" + std::to_string(player->GetCurrentDayIndex()) + ".lua");
}

void ScriptManager::RunScriptFile(const std::string& path)
{
    lua_State* raw = g_ScriptLuaState;
    if (!raw)
        return;
    StackGuard guard(raw);
    if (luaL_loadfilex(raw, path.c_str(), "t") != LUA_OK) {
        Report(path, lua_tostring(raw, -1));
        return;
    }
    lua_pushcfunction(raw, &AddTraceback);
    lua_insert(raw, -2);
    if (Qor2::WatchedCall(raw, 0, 0, guard.GetTop() + 1) != LUA_OK)
        Report(path, lua_tostring(raw, -1));
}

bool ScriptManager::IsFunction(const std::string& name) const
{
    lua_State* raw = g_ScriptLuaState;
    if (!raw)
        return false;
    StackGuard guard(raw);
    PushGlobalValue(raw, name);
    return lua_type(raw, -1) == LUA_TFUNCTION;
}

void ScriptManager::UnsetGlobal(const std::string& name)
{
    lua_State* raw = g_ScriptLuaState;
    if (!raw)
        return;
    {
        StackGuard guard(raw);
        PushGlobalValue(raw, name);
        if (!lua_isnil(raw, -1)) {
            lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
            lua_pushstring(raw, name.c_str());
            lua_pushnil(raw);
            lua_rawset(raw, -3);
            return;
        }
    }
    CallHook("warn", name + " is already nil");
}

void ScriptManager::Update(int32_t elapsedMs)
{
    CallHook("onTick", elapsedMs);
}

void ScriptManager::OnNotify(const std::string& message)
{
    CallHook("onNotify", message);
}

void ScriptManager::OnLockToNode(Actor& walker, const GridNode& node)
{
    CallHook("onLockToNode", CheckedRef<Actor>(&walker), node.GetGridX(), node.GetGridY());
}

void ScriptManager::OnPause(bool paused)
{
    CallHook("onPause", paused);
}

void ScriptManager::OnDeactivate()
{
    CallHook("onDeactivate");
}

bool ScriptManager::OnTaskHook(const std::string& actorType, const std::string& taskType)
{
    return CallBoolHook("onTaskHook", false, actorType, taskType);
}

bool ScriptManager::OnClickObject(const ClickHooks& hooks)
{
    bool handled = false;
    for (const std::string& name : hooks.names)
        handled = CallBoolHook(name, false, hooks.object) || handled;
    return handled;
}

bool ScriptManager::OnClick(int32_t x, int32_t y)
{
    return CallBoolHook("onClick", false, x, y);
}

void ScriptManager::OnClickButton(const std::string& name)
{
    CallHook("onClickButton", name);
}

void ScriptManager::PushGlobalValue(lua_State* raw, const std::string& name)
{
    // A raw read: a script's guard on undefined globals must not raise here.
    lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(raw, name.data(), name.size());
    lua_rawget(raw, -2);
    lua_remove(raw, -2);
}

bool ScriptManager::Call(const std::string& label, const Pusher& push, const Reader& read)
{
    lua_State* raw = g_ScriptLuaState;
    if (!raw)
        return false;
    // The state stays open while the script runs, whatever the script ends.
    const ScriptStatePtr state = m_State;
    StackGuard guard(raw);
    lua_pushcfunction(raw, &AddTraceback);
    int arguments = 0;
    try {
        arguments = push(raw);
    } catch (const std::exception& error) {
        Report(label, std::string("an argument could not be passed: ") + error.what());
        return false;
    }
    if (Qor2::WatchedCall(raw, arguments, 1, guard.GetTop() + 1) != LUA_OK) {
        Report(label, lua_tostring(raw, -1));
        return false;
    }
    if (read) {
        try {
            read(raw);
        } catch (const std::exception& error) {
            Report(label, error.what());
            return false;
        }
    }
    return true;
}

bool ScriptManager::ReadBoolean(lua_State* raw, const std::string& name, bool fallback)
{
    // A function that ends without a return answers nothing: no report.
    if (lua_isnil(raw, -1))
        return fallback;
    if (lua_isboolean(raw, -1))
        return lua_toboolean(raw, -1) != 0;
    const std::string kind = luaL_typename(raw, -1);
    PushGlobalValue(raw, name);
    Report(
        name, "answered a " + kind + " where a boolean was expected (function at " + DescribeFunction(raw, -1) + ")");
    return fallback;
}

void ScriptManager::Report(const std::string& label, const std::string& text)
{
    // After os.exit, or inside a call being stopped, the outer call speaks.
    if (g_ScriptLuaState && !Qor2::IsScriptErrorReported(g_ScriptLuaState))
        return;
    Qor2::LogOutput("Script error in " + label, text + "\n");
    if (m_Boxed.insert(label).second)
        Qor2::ShowMessageBox(label + ": " + text, kErrorCaption);
}
