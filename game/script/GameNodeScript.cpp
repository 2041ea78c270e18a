/*
 * Registers the node class as script type "GameNode", binding no methods.
 */
#include "engine/scene/GameNode.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

void RegisterScriptGameNode(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Qor2::GameNode>("GameNode")];
}
