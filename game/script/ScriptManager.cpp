#include "game/script/ScriptManager.h"

#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScriptGuards.h"
#include "game/script/ScriptApi.h"
#include "game/script/ScriptTraceback.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/service/Customer.h"
#include "game/world/Actor.h"
#include "game/world/GridNode.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <exception>
#include <stdexcept>

lua_State* g_ScriptLuaState = nullptr;

namespace {

// The message handler of luabind's own calls into the state: the error
// message unchanged.
int PassMessageOn(lua_State*)
{
    return 1;
}

// Carries a panic from the script library back to the host's call.
class ScriptPanic : public std::runtime_error {
public:
    ScriptPanic()
        : std::runtime_error(ScriptManager::kPanicText)
    {
    }
};

// An error outside every protected call. The library would end the process
// if this returned, so it throws back to the host; the state is unusable
// from here, the day's hooks count as absent, and it closes when its last
// holder lets go.
int OnLuaPanic(lua_State* raw)
{
    const char* message = lua_tostring(raw, -1);
    Qor2::LogOutput("Script state panic", std::string(message ? message : "(no message)") + "\n");
    if (g_ScriptLuaState == raw) {
        g_ScriptLuaState = nullptr;
        Qor2::ShowMessageBox(ScriptManager::kPanicText, ScriptManager::kErrorCaption);
    }
    throw ScriptPanic();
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

ScriptHost* MakeScriptManager()
{
    auto* host = new ScriptManager();
    ScriptManager::SetInstance(host);
    return host;
}

ScriptHost* RunningScriptManager()
{
    return g_ScriptManager.Get();
}

void ReleaseScriptManager(ScriptHost* host)
{
    if (g_ScriptManager.Get() == host)
        ScriptManager::ReleaseInstance();
}

} // namespace

ScriptHostSource GetScriptManagerSource()
{
    ScriptHostSource managers;
    managers.make = &MakeScriptManager;
    managers.running = &RunningScriptManager;
    managers.release = &ReleaseScriptManager;
    return managers;
}

ScriptManager::ScriptManager()
{
    InitLua();
}

ScriptManager::~ScriptManager()
{
    while (!m_LastFailures.empty())
        EndRepeats(m_LastFailures.begin()->first);
    if (m_State && g_ScriptLuaState == m_State->GetRaw())
        g_ScriptLuaState = nullptr;
}

void ScriptManager::InitLua()
{
    if (g_ScriptLuaState) {
        // Hooks would reach the other day's scripts: this host stays empty.
        Qor2::LogOutput("ScriptManager", "a script state is still open: this host builds none\n");
        return;
    }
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
        luabind::set_pcall_callback(&PassMessageOn);
        lua_atpanic(raw, &OnLuaPanic);
        luaL_openlibs(raw);
        Qor2::InstallScriptGuards(raw);
        RegisterGameScriptApi(raw);
    } catch (const ScriptPanic&) {
        // Reported by the panic function; this host stays empty.
    } catch (const std::exception& error) {
        Report("InitLua", error.what());
    }
}

bool ScriptManager::LoadRestaurantScripts()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player) {
        Qor2::LogOutput("ScriptManager", "no current player: the day runs without its scripts\n");
        return true;
    }
    const int32_t failedBefore = m_FailedFiles;
    const std::string restaurant = "scripts/restaurants/" + GetRestaurantName(player->GetCurrentRestaurantIndex());
    if (Qor2::FileExists("scripts/defaults.lua"))
        RunScriptFile("scripts/defaults.lua");
    RunScriptFile(restaurant + ".lua");
    RunScriptFile(restaurant + "_day" + std::to_string(player->GetCurrentDayIndex()) + ".lua");
    return m_FailedFiles == failedBefore;
}

void ScriptManager::RunScriptFile(const std::string& path)
{
    lua_State* raw = GetLiveState();
    if (!raw)
        return;
    try {
        StackGuard guard(raw);
        const int loaded = luaL_loadfilex(raw, path.c_str(), "t");
        if (loaded != LUA_OK) {
            // A file that cannot be opened is missing; one that can is broken.
            if (loaded != LUA_ERRFILE)
                ++m_FailedFiles;
            Report(path, GetErrorMessage(guard.GetTop()));
            return;
        }
        // Without a handler: the message names the file and the line.
        if (Qor2::WatchedCall(raw, 0, 0, 0) != LUA_OK) {
            ++m_FailedFiles;
            Report(path, GetErrorMessage(guard.GetTop()));
        }
    } catch (const ScriptPanic&) {
        // Reported by the panic function; the next files find no state.
    }
}

bool ScriptManager::IsFunction(const std::string& name) const
{
    lua_State* raw = GetLiveState();
    if (!raw)
        return false;
    try {
        StackGuard guard(raw);
        PushGlobalValue(raw, name);
        return lua_type(raw, -1) == LUA_TFUNCTION;
    } catch (const ScriptPanic&) {
        return false;
    }
}

void ScriptManager::UnsetGlobal(const std::string& name)
{
    lua_State* raw = GetLiveState();
    if (!raw)
        return;
    try {
        StackGuard guard(raw);
        PushGlobalValue(raw, name);
        if (!lua_isnil(raw, -1)) {
            // Through the API: the name is a name, never script text.
            lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
            lua_pushlstring(raw, name.data(), name.size());
            lua_pushnil(raw);
            lua_rawset(raw, -3);
            return;
        }
    } catch (const ScriptPanic&) {
        return;
    }
    CallHook(ScriptHooks::kWarn, name + " is already nil");
}

std::string ScriptManager::GetErrorMessage(int base) const
{
    lua_State* raw = GetLiveState();
    if (!raw || lua_gettop(raw) <= base)
        return "(No error message on stack)";
    std::string text = "(No error message on stack)";
    if (lua_type(raw, -1) == LUA_TSTRING || lua_type(raw, -1) == LUA_TNUMBER)
        text = lua_tostring(raw, -1);
    lua_settop(raw, base);
    return text;
}

void ScriptManager::Update(int32_t elapsedMs)
{
    CallHook(ScriptHooks::kOnTick, elapsedMs);
}

void ScriptManager::OnNotify(const std::string& message)
{
    CallHook(ScriptHooks::kOnNotify, message);
}

void ScriptManager::OnLockToNode(B2Person& walker, GridNode& node)
{
    // The third argument the hook declares is always nil: it is left out.
    if (auto* customer = dynamic_cast<Customer*>(&walker))
        CallHook(ScriptHooks::kOnLockToNode, CheckedRef<Customer>(customer), CheckedRef<GridNode>(&node));
    else
        CallHook(ScriptHooks::kOnLockToNode, CheckedRef<B2Person>(&walker), CheckedRef<GridNode>(&node));
}

void ScriptManager::OnPause(bool paused)
{
    CallHook(ScriptHooks::kOnPause, paused);
}

void ScriptManager::OnDeactivate()
{
    CallHook(ScriptHooks::kOnDeactivate);
}

bool ScriptManager::OnTaskHook(const std::string& actorType, const std::string& taskType)
{
    return CallBoolHook(ScriptHooks::kOnTaskHook, false, actorType, taskType);
}

bool ScriptManager::OnClick(int32_t x, int32_t y)
{
    return CallBoolHook(ScriptHooks::kOnClick, false, x, y);
}

void ScriptManager::OnClickButton(const std::string& name)
{
    CallHook(ScriptHooks::kOnClickButton, name);
}

lua_State* ScriptManager::GetLiveState() const
{
    return m_State && g_ScriptLuaState == m_State->GetRaw() ? g_ScriptLuaState : nullptr;
}

bool ScriptManager::Call(const Labeler& label, const Pusher& push, const Reader& read)
{
    lua_State* raw = GetLiveState();
    if (!raw)
        return false;
    // The state stays open while the script runs, whatever the script ends.
    const ScriptStatePtr state = m_State;
    try {
        StackGuard guard(raw);
        lua_pushcfunction(raw, &AddShortTraceback);
        int arguments = 0;
        try {
            arguments = push(raw);
        } catch (const ScriptPanic&) {
            throw;
        } catch (const std::exception& error) {
            Report(label(), std::string("an argument could not be passed: ") + error.what());
            return false;
        }
        if (Qor2::WatchedCall(raw, arguments, 1, guard.GetTop() + 1) != LUA_OK) {
            Report(label(), GetErrorMessage(guard.GetTop() + 1));
            return false;
        }
        if (read) {
            try {
                read(raw);
            } catch (const ScriptPanic&) {
                throw;
            } catch (const std::exception& error) {
                Report(label(), error.what());
                return false;
            }
        }
        // Without a failure still being counted there are no repeats to end.
        if (!m_LastFailures.empty())
            EndRepeats(label());
        return true;
    } catch (const ScriptPanic&) {
        return false;
    }
}

void ScriptManager::Report(const std::string& label, const std::string& text)
{
    // After os.exit, or inside a call being stopped, the outer call speaks.
    if (g_ScriptLuaState && !Qor2::IsScriptErrorReported(g_ScriptLuaState))
        return;
    RepeatedFailure& last = m_LastFailures[label];
    if (last.text == text) {
        ++last.repeats;
        return;
    }
    LogRepeats(label, last);
    last = RepeatedFailure { text, 0 };
    Qor2::LogOutput("Script error in " + label, text + "\n");
    if (m_Boxed.insert(label).second)
        Qor2::ShowMessageBox(label + ": " + text, kErrorCaption);
}

void ScriptManager::EndRepeats(const std::string& label)
{
    const auto found = m_LastFailures.find(label);
    if (found == m_LastFailures.end())
        return;
    LogRepeats(label, found->second);
    m_LastFailures.erase(found);
}

void ScriptManager::LogRepeats(const std::string& label, const RepeatedFailure& failure)
{
    if (failure.repeats == 0)
        return;
    Qor2::DebugPrintf("Script error in %s repeated %d times: %s\n", label.c_str(), failure.repeats,
        failure.text.substr(0, failure.text.find('\n')).c_str());
}
