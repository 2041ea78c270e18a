/*
 * Exposes Telephone to Lua as a B2Object, binding no methods itself.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Telephone.h"

#include <luabind/luabind.hpp>

void RegisterScriptTelephone(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Telephone, B2Object>("Telephone")];
}
