#pragma once
#include <lua.hpp>

#include <algorithm>
#include <cstdint>

// The argument kit of every native function bound to scripts.
//
// The one rule: an argument error is raised through the script library,
// which leaves the native function at once, past every destructor. Raise
// before any object with a destructor exists: check every argument first,
// then do the work, in helpers that have returned before anything can raise.
namespace Qor2 {

// Functions that answer "the last argument" push nothing and hand back the
// topmost argument, which is self when self came alone.
constexpr int kReturnLastArgument = 1;

// Raises `message` against the reported argument unless the count is right.
inline void RequireCount(lua_State* raw, bool ok, int reportedArgument, const char* message)
{
    if (!ok)
        luaL_argerror(raw, reportedArgument, message);
}

inline void RefuseMoreThan(lua_State* raw, int count, int reportedArgument)
{
    if (lua_gettop(raw) > count)
        luaL_argerror(raw, reportedArgument, "too many arguments");
}

// A missing argument is reported as too many, as the functions always have.
inline void RequireExactly(lua_State* raw, int count, int reportedArgument)
{
    if (lua_gettop(raw) != count)
        luaL_argerror(raw, reportedArgument, "too many arguments");
}

inline void PushFloat(lua_State* raw, float value)
{
    lua_pushnumber(raw, static_cast<lua_Number>(value));
}

// A script number as an int: NaN gives 0, the rest is clamped to the range.
inline int32_t ClampToInt(double value)
{
    if (!(value == value))
        return 0;
    return static_cast<int32_t>(std::max(-2147483648.0, std::min(2147483647.0, value)));
}

// table.key when it holds a number (or a numeric string); value otherwise.
inline float NumberField(lua_State* raw, int table, const char* key, float value)
{
    lua_getfield(raw, table, key);
    if (lua_isnumber(raw, -1))
        value = static_cast<float>(lua_tonumber(raw, -1));
    lua_pop(raw, 1);
    return value;
}

} // namespace Qor2
