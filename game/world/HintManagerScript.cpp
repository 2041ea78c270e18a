/*
 * Registers HintManager with luabind as a class, binding no members.
 */
#include "game/script/ScriptApi.h"
#include "game/world/HintManager.h"

#include <luabind/luabind.hpp>

void RegisterScriptHintManager(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<HintManager>("HintManager")];
}
