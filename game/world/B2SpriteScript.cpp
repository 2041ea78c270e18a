/*
 * Binds B2Sprite to Lua as a Qor2::Sprite subclass without extra methods.
 */
#include "game/script/ScriptApi.h"
#include "game/world/B2Sprite.h"

#include <luabind/luabind.hpp>

void RegisterScriptB2Sprite(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<B2Sprite, Qor2::Sprite>("B2Sprite")];
}
