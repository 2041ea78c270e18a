/*
 * Registers Grid with Lua as a bare type, without methods.
 */
#include "game/script/ScriptApi.h"
#include "game/world/Grid.h"

#include <luabind/luabind.hpp>

void RegisterScriptGrid(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Grid>("Grid")];
}
