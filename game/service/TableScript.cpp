/*
 * Exposes Table to Lua as a B2Object, binding no methods itself.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Table.h"

#include <luabind/luabind.hpp>

void RegisterScriptTable(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Table, B2Object>("Table")];
}
