#pragma once
#include "game/script/ScriptManager.h"

#include <cstdint>
#include <functional>
#include <string>

#include <lua.hpp>

namespace ScriptTesting {

// Runs the script global `name` as a coroutine in the game's script state.
// Each yield hands back a number of frames, which `runFrames` plays before
// the coroutine goes on; after `maxResumes` it is given up. Answers why it
// stopped early (a script error, or still running), empty when it ended.
inline std::string RunScriptCoroutine(
    const std::string& name, int32_t maxResumes, const std::function<void(int32_t)>& runFrames)
{
    lua_State* raw = g_ScriptLuaState;
    lua_State* thread = lua_newthread(raw);
    const int keep = luaL_ref(raw, LUA_REGISTRYINDEX);
    lua_getglobal(thread, name.c_str());
    int status = LUA_YIELD;
    for (int32_t resumes = 0; status == LUA_YIELD && resumes < maxResumes; ++resumes) {
        status = lua_resume(thread, nullptr, 0);
        if (status == LUA_YIELD) {
            const int32_t count = static_cast<int32_t>(lua_tointeger(thread, -1));
            lua_settop(thread, 0);
            runFrames(count);
        }
    }
    std::string stopped;
    if (status != LUA_OK)
        stopped = name + " stopped: " + (lua_isstring(thread, -1) ? lua_tostring(thread, -1) : "?");
    luaL_unref(raw, LUA_REGISTRYINDEX, keep);
    return stopped;
}

} // namespace ScriptTesting
