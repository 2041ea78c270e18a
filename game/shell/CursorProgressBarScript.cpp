/*
 * Makes CursorProgressBar known to Lua as a ProgressBar, adding no methods.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

void RegisterScriptCursorProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<CursorProgressBar, ProgressBar>("CursorProgressBar")];
}
