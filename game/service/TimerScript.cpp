/*
 * Exposes Timer to Lua as a Qor2::Sprite, binding no methods itself.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Timer.h"

#include <luabind/luabind.hpp>

void RegisterScriptTimer(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Timer, Qor2::Sprite>("Timer")];
}
