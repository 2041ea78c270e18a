/*
 * Makes the product manager known to Lua as a GameNode, adding no methods.
 */
#include "game/script/ScriptApi.h"
#include "game/service/ProductManager.h"

#include <luabind/luabind.hpp>

void RegisterScriptProductManager(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<ProductManager, Qor2::GameNode>("ProductManager")];
}
