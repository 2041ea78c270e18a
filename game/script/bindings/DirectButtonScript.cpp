/*
 * Makes the direct button known to scripts with just its ActorSprite methods.
 */
#include "game/script/ScriptApi.h"
#include "game/world/DirectButton.h"

#include <luabind/luabind.hpp>

void RegisterScriptDirectButton(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<DirectButton, ActorSprite>("DirectButton")];
}
