/*
 * Binds B2Object to Lua as a GridElement subclass without extra methods.
 */
#include "game/script/ScriptApi.h"
#include "game/world/B2Object.h"

#include <luabind/luabind.hpp>

void RegisterScriptB2Object(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<B2Object, GridElement>("B2Object")];
}
