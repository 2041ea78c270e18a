/*
 * Makes EventBar known to Lua as a GameNode, adding no members.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/EventBar.h"

#include <luabind/luabind.hpp>

void RegisterScriptEventBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<EventBar, Qor2::GameNode>("EventBar")];
}
