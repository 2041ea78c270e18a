#include "game/scriptkit/ScriptHost.h"

#include <lua.hpp>

#include <stdexcept>

namespace {

ScriptHostSource s_Source;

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

void ScriptHost::PushGlobalValue(lua_State* raw, const std::string& name)
{
    // A raw read: a script's guard on undefined globals must not raise here.
    lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(raw, name.data(), name.size());
    lua_rawget(raw, -2);
    lua_remove(raw, -2);
}

bool ScriptHost::ReadBoolean(lua_State* raw, const std::string& name, bool fallback)
{
    // A function that ends without a return answers nothing: no report.
    if (lua_isnil(raw, -1))
        return fallback;
    if (lua_isboolean(raw, -1))
        return lua_toboolean(raw, -1) != 0;
    const std::string kind = luaL_typename(raw, -1);
    PushGlobalValue(raw, name);
    // Reported by the call, as a failure.
    throw std::runtime_error(
        "answered a " + kind + " where a boolean was expected (function at " + DescribeFunction(raw, -1) + ")");
}

void SetScriptHostSource(const ScriptHostSource& source)
{
    s_Source = source;
}

bool HasScriptHostSource()
{
    return s_Source.make != nullptr;
}

ScriptHost* MakeScriptHost()
{
    return s_Source.make ? s_Source.make() : nullptr;
}

void ReleaseScriptHost(ScriptHost* host)
{
    if (host && s_Source.release)
        s_Source.release(host);
}

ScriptHost* ScriptHostHandle::Get() const
{
    return s_Source.running ? s_Source.running() : nullptr;
}
