/*
 * Registers the progress bar class with Lua as a subclass of CursorProgressBar, without members.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/ProgressBar.h"

#include <luabind/luabind.hpp>

void RegisterScriptCounterCursorProgressBar(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<CounterCursorProgressBar, CursorProgressBar>("CounterCursorProgressBar")];
}
