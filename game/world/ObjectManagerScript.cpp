/*
 * Makes ObjectManager known to Lua as a class derived from Qor2::GameNode.
 */
#include "game/script/ScriptApi.h"
#include "game/world/ObjectManager.h"

#include <luabind/luabind.hpp>

void RegisterScriptObjectManager(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<ObjectManager, Qor2::GameNode>("ObjectManager")];
}
