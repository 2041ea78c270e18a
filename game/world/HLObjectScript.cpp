/*
 * Registers HLObject with luabind as a Sprite subclass, binding no members.
 */
#include "game/script/ScriptApi.h"
#include "game/world/HLObject.h"

#include <luabind/luabind.hpp>

void RegisterScriptHLObject(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<HLObject, Qor2::Sprite>("HLObject")];
}
