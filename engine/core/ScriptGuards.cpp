#include "engine/core/ScriptGuards.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScriptBlocks.h"
#include "engine/core/ScriptWatchdog.h"
#include "platform/Clock.h"
#include "platform/StopSignals.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Qor2 {
namespace {

// The hook looks at the clock every so many instructions: often enough to stop
// within a fraction of a second, rarely enough to cost nothing.
constexpr int kWatchInstructions = 10000;

// The error values that unwind the scripts after os.exit or a stop request;
// never reported.
const char* const kExitMessage = "the script asked the program to end (os.exit)";
const char* const kStopMessage = "the program was asked to stop";

struct GuardedStateData {
    LuaState* owner = nullptr;
    lua_State* mainThread = nullptr;
    ScriptCallClock clock;
    int32_t limitMs = kScriptTimeLimitMs;
    size_t memoryUsed = 0;
    size_t memoryLimit = kScriptMemoryLimitBytes;
    // Why the running call is being stopped; the last two hold for good.
    bool timedOut = false;
    bool overMemory = false;
    bool exitRequested = false;
    bool stopRequested = false;
    // The stop of the running call is in the log.
    bool stopLogged = false;
};

ScriptExitHandler g_ExitHandler = nullptr;

void WatchHook(lua_State* raw, lua_Debug*);

void SetWatch(lua_State* raw, int instructions)
{
    if (raw)
        lua_sethook(raw, WatchHook, LUA_MASKCOUNT, instructions);
}

// The most one allocation may take the state past its limit: a single step
// that asks for more (string.rep of a gigabyte) fails at once.
size_t HardMemoryLimit(const GuardedStateData& data)
{
    return data.memoryLimit + data.memoryLimit / 4;
}

void* Allocate(void* opaque, void* block, size_t oldSize, size_t size)
{
    auto* data = static_cast<GuardedStateData*>(opaque);
    // Without a block the old size is the kind of object being made.
    const size_t held = block ? oldSize : 0;
    // Only a running script is held to the limit: the game's own pushes and
    // its binding never fail on it.
    if (size > held && data->clock.depth > 0) {
        const size_t after = data->memoryUsed - held + size;
        // A failed allocation would unwind through whatever native code asked
        // for it: past the limit the hook raises the error at the script's
        // next step instead.
        if (after > data->memoryLimit && !data->overMemory) {
            data->overMemory = true;
            SetWatch(data->mainThread, 1);
        }
        if (after > HardMemoryLimit(*data))
            return nullptr;
    }
    void* resized = ResizeScriptBlock(block, oldSize, size);
    if (resized || size == 0)
        data->memoryUsed = data->memoryUsed - held + size;
    return resized;
}

GuardedStateData* DataOf(lua_State* raw)
{
    void* data = nullptr;
    if (!raw || lua_getallocf(raw, &data) != Allocate)
        return nullptr;
    return static_cast<GuardedStateData*>(data);
}

std::string TimeoutText(const GuardedStateData& data)
{
    char text[96];
    std::snprintf(text, sizeof text, "the script ran for more than %g seconds and was stopped", data.limitMs / 1000.0);
    return text;
}

std::string MemoryText(const GuardedStateData& data)
{
    char text[96];
    std::snprintf(text, sizeof text, "the script took more than %g MB of memory and was stopped",
        static_cast<double>(data.memoryLimit) / (1024.0 * 1024.0));
    return text;
}

// Why the running call is being stopped; empty while it may go on.
std::string StopText(const GuardedStateData& data)
{
    if (data.exitRequested)
        return kExitMessage;
    if (data.stopRequested)
        return kStopMessage;
    if (data.timedOut)
        return TimeoutText(data);
    if (data.overMemory)
        return MemoryText(data);
    return std::string();
}

lua_State* MainThread(lua_State* raw)
{
    lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(raw, -1);
    lua_pop(raw, 1);
    return main;
}

// From now on every step of a script raises again, so a script that catches
// the error (pcall) cannot go on: it is unwound up to the native caller.
void StopEveryStep(lua_State* raw)
{
    SetWatch(raw, 1);
    SetWatch(MainThread(raw), 1);
}

void LogWhereItStopped(lua_State* raw, const std::string& why)
{
    luaL_traceback(raw, raw, why.c_str(), 0);
    LogOutput("Script stopped", std::string(lua_tostring(raw, -1)) + "\n");
    lua_pop(raw, 1);
}

// Pushes why the running call is being stopped, logging where it stopped the
// first time; false while it may go on. No C++ object outlives it: the error
// it prepares unwinds past the caller's frame.
bool PushStopReason(lua_State* raw, GuardedStateData& data)
{
    const std::string why = StopText(data);
    if (why.empty())
        return false;
    if (!data.stopLogged && !data.exitRequested) {
        data.stopLogged = true;
        LogWhereItStopped(raw, why);
    }
    lua_pushstring(raw, why.c_str());
    return true;
}

// Looks at the running call every so many steps, and at every step while it
// is being stopped.
void WatchHook(lua_State* raw, lua_Debug*)
{
    GuardedStateData* data = DataOf(raw);
    if (!data)
        return;
    if (data->clock.depth > 0) {
        if (Platform::IsStopRequested())
            data->stopRequested = true;
        else if (Platform::GetMilliseconds() >= data->clock.deadline)
            data->timedOut = true;
    }
    if (!PushStopReason(raw, *data)) {
        // A coroutine may still step by one from an earlier stop.
        if (lua_gethookcount(raw) != kWatchInstructions)
            SetWatch(raw, kWatchInstructions);
        return;
    }
    StopEveryStep(raw);
    lua_error(raw);
}

int ScriptExit(lua_State* raw)
{
    int32_t status = EXIT_SUCCESS;
    if (lua_isboolean(raw, 1))
        status = lua_toboolean(raw, 1) ? EXIT_SUCCESS : EXIT_FAILURE;
    else
        status = static_cast<int32_t>(luaL_optinteger(raw, 1, EXIT_SUCCESS));
    GuardedStateData* data = DataOf(raw);
    if (data && !data->exitRequested) {
        data->exitRequested = true;
        DebugPrintf("A script called os.exit(%d); the program ends after this frame.\n", status);
        if (g_ExitHandler)
            g_ExitHandler(status);
    }
    StopEveryStep(raw);
    lua_pushstring(raw, kExitMessage);
    return lua_error(raw);
}

// The library function a guard stands in front of, as its first upvalue. It
// is kept as a plain pointer, which a script that reads the upvalue
// (debug.getupvalue) can neither call nor load with.
void PushOriginal(lua_State* raw)
{
    lua_pushcfunction(raw, reinterpret_cast<lua_CFunction>(lua_touserdata(raw, lua_upvalueindex(1))));
}

// load and loadstring: the original with the mode "t" put in, other
// arguments as they came (an absent environment stays absent).
int LoadTextOnly(lua_State* raw)
{
    const int count = lua_gettop(raw);
    // The chunk and its name in their places before anything is pushed.
    lua_settop(raw, std::max(count, 2));
    const int base = lua_gettop(raw);
    PushOriginal(raw);
    lua_pushvalue(raw, 1);
    lua_pushvalue(raw, 2);
    lua_pushliteral(raw, "t");
    int arguments = 3;
    if (count >= 4) {
        lua_pushvalue(raw, 4);
        ++arguments;
    }
    lua_call(raw, arguments, LUA_MULTRET);
    return lua_gettop(raw) - base;
}

// loadfile (filename, mode, env): likewise, with the mode second.
int LoadFileTextOnly(lua_State* raw)
{
    const int count = lua_gettop(raw);
    lua_settop(raw, std::max(count, 1));
    const int base = lua_gettop(raw);
    PushOriginal(raw);
    lua_pushvalue(raw, 1);
    lua_pushliteral(raw, "t");
    int arguments = 2;
    if (count >= 3) {
        lua_pushvalue(raw, 3);
        ++arguments;
    }
    lua_call(raw, arguments, LUA_MULTRET);
    return lua_gettop(raw) - base;
}

// The message handler a script gives xpcall, behind a guard. An error raised
// by the watch hook runs the handler while hooks are off, so a handler that
// loops would never be stopped: while a stop unwinds, the error passes on
// without it. Upvalue: the script's handler.
int GuardedMessageHandler(lua_State* raw)
{
    const GuardedStateData* data = DataOf(raw);
    if (data && !StopText(*data).empty())
        return 1;
    lua_pushvalue(raw, lua_upvalueindex(1));
    lua_insert(raw, 1);
    lua_call(raw, lua_gettop(raw) - 1, 1);
    return 1;
}

int AllResults(lua_State* raw)
{
    return lua_gettop(raw);
}

// xpcall (f, handler, ...) with the handler behind the guard.
int GuardedXpcall(lua_State* raw)
{
    if (lua_gettop(raw) >= 2) {
        lua_pushvalue(raw, 2);
        lua_pushcclosure(raw, GuardedMessageHandler, 1);
        lua_replace(raw, 2);
    }
    PushOriginal(raw);
    lua_insert(raw, 1);
    // A continuation keeps a yield inside the protected function possible.
    lua_callk(raw, lua_gettop(raw) - 1, LUA_MULTRET, 0, AllResults);
    return AllResults(raw);
}

int DoFileResults(lua_State* raw)
{
    return lua_gettop(raw) - 1;
}

int DoFileTextOnly(lua_State* raw)
{
    const char* name = luaL_optstring(raw, 1, nullptr);
    lua_settop(raw, 1);
    if (luaL_loadfilex(raw, name, "t") != LUA_OK)
        return lua_error(raw);
    lua_callk(raw, 0, LUA_MULTRET, 0, DoFileResults);
    return DoFileResults(raw);
}

// The searcher require uses for script modules: package.searchpath over
// package.path, then the file as text only. Upvalue: the package table.
int SearchTextModule(lua_State* raw)
{
    const char* name = luaL_checkstring(raw, 1);
    lua_getfield(raw, lua_upvalueindex(1), "searchpath");
    lua_pushstring(raw, name);
    lua_getfield(raw, lua_upvalueindex(1), "path");
    lua_call(raw, 2, 2);
    if (!lua_isstring(raw, -2))
        return 1; // the searched file names, as searchers answer
    lua_pop(raw, 1);
    const char* file = lua_tostring(raw, -1);
    if (luaL_loadfilex(raw, file, "t") != LUA_OK) {
        return luaL_error(raw, "error loading module '%s' from file '%s':\n\t%s", name, file, lua_tostring(raw, -1));
    }
    lua_pushstring(raw, file);
    return 2;
}

void ReplaceGlobal(lua_State* raw, const char* name, lua_CFunction function)
{
    lua_getglobal(raw, name);
    const lua_CFunction original = lua_tocfunction(raw, -1);
    lua_pop(raw, 1);
    if (!original)
        return;
    lua_pushlightuserdata(raw, reinterpret_cast<void*>(original));
    lua_pushcclosure(raw, function, 1);
    lua_setglobal(raw, name);
}

int RefuseHooks(lua_State* raw)
{
    return luaL_error(raw, "debug.sethook is not available to scripts: the game's script watch uses the hook");
}

// Hooks stay the watch's; the rest of the debug library stays the scripts'.
void RefuseScriptHooks(lua_State* raw)
{
    lua_getglobal(raw, "debug");
    if (lua_istable(raw, -1)) {
        lua_pushcfunction(raw, RefuseHooks);
        lua_setfield(raw, -2, "sethook");
    }
    lua_pop(raw, 1);
}

int CollectAll(lua_State* raw)
{
    lua_gc(raw, LUA_GCCOLLECT, 0);
    return 0;
}

void ReplaceModuleSearcher(lua_State* raw)
{
    lua_getglobal(raw, "package");
    if (!lua_istable(raw, -1)) {
        lua_pop(raw, 1);
        return;
    }
    lua_getfield(raw, -1, "searchers");
    if (lua_istable(raw, -1)) {
        lua_pushvalue(raw, -2);
        lua_pushcclosure(raw, SearchTextModule, 1);
        lua_rawseti(raw, -2, 2);
    }
    lua_pop(raw, 2);
}

} // namespace

lua_State* NewGuardedState(LuaState* owner)
{
    auto* data = new GuardedStateData;
    data->owner = owner;
    lua_State* raw = lua_newstate(Allocate, data);
    if (!raw) {
        delete data;
        return nullptr;
    }
    data->mainThread = raw;
    StartWatching(data->clock);
    return raw;
}

void CloseGuardedState(lua_State* raw)
{
    GuardedStateData* data = DataOf(raw);
    if (!data) {
        lua_close(raw);
        return;
    }
    // The finalizers run now, watched like any call.
    data->clock.Start(data->limitMs);
    ++data->clock.depth;
    lua_close(raw);
    StopWatching(data->clock);
    delete data;
}

LuaState* GetStateOwner(lua_State* raw)
{
    GuardedStateData* data = DataOf(raw);
    return data ? data->owner : nullptr;
}

void ForgetStateOwner(lua_State* raw)
{
    if (GuardedStateData* data = DataOf(raw))
        data->owner = nullptr;
}

void InstallScriptGuards(lua_State* raw)
{
    ReplaceGlobal(raw, "load", LoadTextOnly);
    ReplaceGlobal(raw, "loadstring", LoadTextOnly);
    ReplaceGlobal(raw, "loadfile", LoadFileTextOnly);
    ReplaceGlobal(raw, "xpcall", GuardedXpcall);
    lua_pushcfunction(raw, DoFileTextOnly);
    lua_setglobal(raw, "dofile");
    ReplaceModuleSearcher(raw);
    RefuseScriptHooks(raw);
    lua_getglobal(raw, "os");
    if (lua_istable(raw, -1)) {
        lua_pushcfunction(raw, ScriptExit);
        lua_setfield(raw, -2, "exit");
    }
    lua_pop(raw, 1);
    SetWatch(raw, kWatchInstructions);
}

void SetScriptExitHandler(ScriptExitHandler handler)
{
    g_ExitHandler = handler;
}

void SetScriptTimeLimit(lua_State* raw, int32_t milliseconds)
{
    if (GuardedStateData* data = DataOf(raw))
        data->limitMs = std::max(milliseconds, 1);
}

void SetScriptMemoryLimit(lua_State* raw, size_t bytes)
{
    if (GuardedStateData* data = DataOf(raw))
        data->memoryLimit = bytes;
}

size_t GetScriptMemoryUse(lua_State* raw)
{
    const GuardedStateData* data = DataOf(raw);
    return data ? data->memoryUsed : 0;
}

int WatchedCall(lua_State* raw, int argumentCount, int resultCount, int handlerIndex)
{
    GuardedStateData* data = DataOf(raw);
    if (!data)
        return lua_pcall(raw, argumentCount, resultCount, handlerIndex);
    // The watchdog sees the call only once its times are set.
    if (data->clock.depth == 0)
        data->clock.Start(data->limitMs);
    ++data->clock.depth;
    const int status = lua_pcall(raw, argumentCount, resultCount, handlerIndex);
    if (data->clock.depth > 1) {
        --data->clock.depth;
        return status;
    }
    const bool tookTooMuch = data->overMemory;
    if (status != LUA_OK && (data->timedOut || tookTooMuch)) {
        lua_pop(raw, 1);
        lua_pushstring(raw, StopText(*data).c_str());
    }
    data->timedOut = false;
    data->overMemory = false;
    data->stopLogged = false;
    --data->clock.depth;
    if (StopText(*data).empty()) {
        SetWatch(raw, kWatchInstructions);
        SetWatch(MainThread(raw), kWatchInstructions);
    }
    // What the script took goes back at once.
    if (tookTooMuch)
        CollectGarbage(raw);
    return status;
}

void CollectGarbage(lua_State* raw)
{
    GuardedStateData* data = DataOf(raw);
    if (data && data->clock.depth == 0)
        data->clock.Start(data->limitMs);
    if (data)
        ++data->clock.depth;
    lua_pushcfunction(raw, CollectAll);
    if (lua_pcall(raw, 0, 0, 0) != LUA_OK) {
        const char* text = lua_tostring(raw, -1);
        LogOutput("Script error in a finalizer", std::string(text ? text : "(no message)") + "\n");
        lua_pop(raw, 1);
    }
    if (data)
        --data->clock.depth;
}

bool IsScriptErrorReported(lua_State* raw)
{
    const GuardedStateData* data = DataOf(raw);
    if (!data)
        return true;
    if (data->exitRequested || data->stopRequested)
        return false;
    // Inside a call being stopped: its outermost call reports once.
    return data->clock.depth == 0 || StopText(*data).empty();
}

} // namespace Qor2
