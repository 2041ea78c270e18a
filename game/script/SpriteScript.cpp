/*
 * Registers Qor2::Sprite with Lua as a Qor2::GameNode, adding no methods.
 */
#include "engine/scene/Sprite.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

void RegisterScriptSprite(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Qor2::Sprite, Qor2::GameNode>("Sprite")];
}
