/*
 * Registers Customer with Lua as a B2Person, adding no methods.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Customer.h"

#include <luabind/luabind.hpp>

void RegisterScriptCustomer(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Customer, B2Person>("Customer")];
}
