/*
 * Registers Order with Lua as a class derived from ActorSprite.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Order.h"

#include <luabind/luabind.hpp>

void RegisterScriptOrder(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Order, ActorSprite>("Order")];
}
