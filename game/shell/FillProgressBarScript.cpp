/*
 * Makes FillProgressBar known to Lua as a ProgressBar, adding no members.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

void RegisterScriptFillProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<FillProgressBar, ProgressBar>("FillProgressBar")];
}
