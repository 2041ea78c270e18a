/*
 * Registers ActorTarget as a bare type that other bindings can accept.
 */
#include "game/script/ScriptApi.h"
#include "game/world/Actor.h"

#include <luabind/luabind.hpp>

void RegisterScriptActorTarget(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<ActorTarget>("ActorTarget")];
}
