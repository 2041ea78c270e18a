/*
 * Makes Slot known to Lua as a Sprite, adding no methods.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Slot.h"

#include <luabind/luabind.hpp>

void RegisterScriptSlot(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Slot, Qor2::Sprite>("Slot")];
}
