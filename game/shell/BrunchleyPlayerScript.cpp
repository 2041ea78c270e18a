/*
 * Registers the player class with Lua by name, exposing no members.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/BrunchleyPlayer.h"

#include <luabind/luabind.hpp>

void RegisterScriptBrunchleyPlayer(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<BrunchleyPlayer>("BrunchleyPlayer")];
}
