/*
 * Makes GridElement known to Lua as an ActorSprite without further methods.
 */
#include "game/script/ScriptApi.h"
#include "game/world/GridElement.h"

#include <luabind/luabind.hpp>

void RegisterScriptGridElement(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<GridElement, ActorSprite>("GridElement")];
}
