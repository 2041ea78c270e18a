/*
 * Exposes the counter to scripts as a B2Object whose YPos they can set.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Counter.h"

#include <luabind/luabind.hpp>

void RegisterScriptCounter(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Counter, B2Object>("Counter").def("setYPos", &Counter::SetYPos)];
}
