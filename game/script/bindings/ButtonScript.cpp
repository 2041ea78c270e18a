/*
 * Makes buttons known to scripts as sprites, adding no methods.
 */
#include "engine/gui/Button.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

void RegisterScriptButton(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Qor2::Button, Qor2::Sprite>("Button")];
}
