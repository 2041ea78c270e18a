/*
 * Puts plain and kept script values onto a Lua stack, one slot per call, as the argument counts in
 * ScriptHost require.
 */
#include "game/scriptkit/ScriptPush.h"

#include <lua.hpp>

void ScriptPush(lua_State* raw, const char* text)
{
    lua_pushstring(raw, text);
}

void ScriptPush(lua_State* raw, const std::string& text)
{
    // The explicit length keeps text with embedded zero bytes whole.
    lua_pushlstring(raw, text.data(), text.size());
}

void ScriptPush(lua_State* raw, bool value)
{
    lua_pushboolean(raw, value ? 1 : 0);
}

void ScriptPush(lua_State* raw, int32_t value)
{
    lua_pushinteger(raw, value);
}

void ScriptPush(lua_State* raw, float value)
{
    lua_pushnumber(raw, value);
}

void ScriptPushNil(lua_State* raw)
{
    lua_pushnil(raw);
}

void ScriptPush(lua_State* raw, const ScriptValue& value)
{
    // Nil still fills the slot, so later arguments keep their positions.
    if (value.IsValid() && value.GetRaw() == raw)
        value.Get().push(raw);
    else
        lua_pushnil(raw);
}
