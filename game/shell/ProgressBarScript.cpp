/*
 * Registers ProgressBar with luabind as a class derived from GameNode, adding no members.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

void RegisterScriptProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<ProgressBar, Qor2::GameNode>("ProgressBar")];
}
