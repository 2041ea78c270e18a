/*
 * Registers ActorTask as a kind of TimedTask, adding no methods.
 */
#include "game/script/ScriptApi.h"
#include "game/world/ActorTask.h"

#include <luabind/luabind.hpp>

void RegisterScriptActorTask(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<ActorTask, TimedTask>("ActorTask")];
}
