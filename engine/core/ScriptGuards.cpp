#include "engine/core/ScriptGuards.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScriptBlocks.h"
#include "platform/Clock.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

namespace Qor2 {
namespace {

// The hook looks at the clock every so many instructions: often enough to stop
// within a fraction of a second, rarely enough to cost nothing.
constexpr int kWatchInstructions = 10000;

// The error value that unwinds the scripts after os.exit; never reported.
const char* const kExitMessage = "the script asked the program to end (os.exit)";

struct GuardedStateData {
    LuaState* owner = nullptr;
    int32_t depth = 0; // calls from native code under way, nested
    uint64_t deadline = 0;
    int32_t limitMs = kScriptTimeLimitMs;
    bool timedOut = false;
    bool exitRequested = false;
};

ScriptExitHandler g_ExitHandler = nullptr;

void* Allocate(void*, void* block, size_t oldSize, size_t size)
{
    return ResizeScriptBlock(block, oldSize, size);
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

void WatchHook(lua_State* raw, lua_Debug*);

void SetWatch(lua_State* raw, int instructions)
{
    if (raw)
        lua_sethook(raw, WatchHook, LUA_MASKCOUNT, instructions);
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

// Back to the watch's usual pace, unless a script put a hook of its own there.
void RelaxWatch(lua_State* raw)
{
    if (raw && lua_gethook(raw) == WatchHook)
        SetWatch(raw, kWatchInstructions);
}

void LogWhereItStopped(lua_State* raw, const GuardedStateData& data)
{
    luaL_traceback(raw, raw, TimeoutText(data).c_str(), 0);
    LogOutput("Script stopped", std::string(lua_tostring(raw, -1)) + "\n");
    lua_pop(raw, 1);
}

void WatchHook(lua_State* raw, lua_Debug*)
{
    GuardedStateData* data = DataOf(raw);
    if (!data)
        return;
    if (data->exitRequested) {
        StopEveryStep(raw);
        lua_pushstring(raw, kExitMessage);
        lua_error(raw);
    }
    if (!data->timedOut) {
        if (data->depth == 0 || Platform::GetMilliseconds() < data->deadline) {
            // A coroutine may still step by one from an earlier stop.
            if (lua_gethookcount(raw) != kWatchInstructions)
                SetWatch(raw, kWatchInstructions);
            return;
        }
        data->timedOut = true;
        LogWhereItStopped(raw, *data);
    }
    StopEveryStep(raw);
    lua_pushstring(raw, TimeoutText(*data).c_str());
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

// load and loadstring: the original with the mode "t" put in, other
// arguments as they came (an absent environment stays absent).
int LoadTextOnly(lua_State* raw)
{
    const int count = lua_gettop(raw);
    // The chunk and its name in their places before anything is pushed.
    lua_settop(raw, std::max(count, 2));
    const int base = lua_gettop(raw);
    lua_pushvalue(raw, lua_upvalueindex(1));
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
    lua_pushvalue(raw, lua_upvalueindex(1));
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
    if (data && (data->exitRequested || data->timedOut))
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

// xpcall (f, handler, ...) with the handler behind the guard. Upvalue: the
// original xpcall.
int GuardedXpcall(lua_State* raw)
{
    if (lua_gettop(raw) >= 2) {
        lua_pushvalue(raw, 2);
        lua_pushcclosure(raw, GuardedMessageHandler, 1);
        lua_replace(raw, 2);
    }
    lua_pushvalue(raw, lua_upvalueindex(1));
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
    if (lua_isnil(raw, -1)) {
        lua_pop(raw, 1);
        return;
    }
    lua_pushcclosure(raw, function, 1);
    lua_setglobal(raw, name);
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
    if (!raw)
        delete data;
    return raw;
}

void CloseGuardedState(lua_State* raw)
{
    GuardedStateData* data = DataOf(raw);
    lua_close(raw);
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

int WatchedCall(lua_State* raw, int argumentCount, int resultCount, int handlerIndex)
{
    GuardedStateData* data = DataOf(raw);
    if (!data)
        return lua_pcall(raw, argumentCount, resultCount, handlerIndex);
    if (data->depth++ == 0)
        data->deadline = Platform::GetMilliseconds() + static_cast<uint64_t>(data->limitMs);
    const int status = lua_pcall(raw, argumentCount, resultCount, handlerIndex);
    if (--data->depth == 0 && data->timedOut) {
        data->timedOut = false;
        RelaxWatch(raw);
        RelaxWatch(MainThread(raw));
        if (status != LUA_OK) {
            lua_pop(raw, 1);
            lua_pushstring(raw, TimeoutText(*data).c_str());
        }
    }
    return status;
}

bool IsScriptErrorReported(lua_State* raw)
{
    const GuardedStateData* data = DataOf(raw);
    return !data || (!data->exitRequested && !(data->timedOut && data->depth > 0));
}

} // namespace Qor2
