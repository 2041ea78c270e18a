/*
 * Makes Norla known to Lua as a B2Person that adds no script methods.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Norla.h"

#include <luabind/luabind.hpp>

void RegisterScriptNorla(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Norla, B2Person>("Norla")];
}
