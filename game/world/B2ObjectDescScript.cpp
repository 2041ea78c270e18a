/*
 * Registers B2ObjectDesc with luabind by name, without constructors or members.
 */
#include "game/script/ScriptApi.h"
#include "game/world/B2ObjectDesc.h"

#include <luabind/luabind.hpp>

void RegisterScriptB2ObjectDesc(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<B2ObjectDesc>("B2ObjectDesc")];
}
