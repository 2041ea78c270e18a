/*
 * Makes Register known to Lua as a B2Object that adds no script methods.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Register.h"

#include <luabind/luabind.hpp>

void RegisterScriptRegister(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Register, B2Object>("Register")];
}
