#pragma once
#include "game/scriptkit/CheckedRef.h"
#include "game/scriptkit/ScriptState.h"

#include <luabind/object.hpp>

#include <cstdint>
#include <functional>
#include <string>

struct lua_State;

// Puts one value of a script call onto the script stack. Game objects go as
// checked references; a null or released object goes as nil.
void ScriptPush(lua_State* raw, const char* text);
void ScriptPush(lua_State* raw, const std::string& text);
void ScriptPush(lua_State* raw, bool value);
void ScriptPush(lua_State* raw, int32_t value);
void ScriptPush(lua_State* raw, float value);
void ScriptPushNil(lua_State* raw);

template <class T> void ScriptPush(lua_State* raw, const CheckedRef<T>& ref)
{
    if (ref.IsAlive())
        luabind::object(raw, ref).push(raw);
    else
        ScriptPushNil(raw);
}

// An argument whose kind the caller does not know: it pushes itself when
// the call happens (the target of a task hook, for instance).
using ScriptArgument = std::function<void(lua_State*)>;

inline void ScriptPush(lua_State* raw, const ScriptArgument& argument)
{
    if (argument)
        argument(raw);
    else
        ScriptPushNil(raw);
}

template <class T> ScriptArgument MakeScriptArgument(const CheckedRef<T>& ref)
{
    return [ref](lua_State* raw) { ScriptPush(raw, ref); };
}

// A kept script value; nil when it belongs to another (older) state.
void ScriptPush(lua_State* raw, const ScriptValue& value);
