/*
 * Exposes chocolates to scripts as a B2Object with an added availability query.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Chocolates.h"

#include <luabind/luabind.hpp>

void RegisterScriptChocolates(lua_State* raw)
{
    luabind::module(
        raw)[luabind::class_<Chocolates, B2Object>("Chocolates").def("isAvailable", &Chocolates::IsAvailable)];
}
