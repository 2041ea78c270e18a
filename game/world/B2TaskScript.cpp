/*
 * Exposes B2Task to Lua; scripts read its type name through getType.
 */
#include "game/script/ScriptApi.h"
#include "game/world/B2Task.h"

#include <luabind/luabind.hpp>

void RegisterScriptB2Task(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<B2Task>("B2Task").def("getType", &B2Task::GetType)];
}
