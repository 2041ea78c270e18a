/*
 * Joins the groups of script functions in one unnamed luabind module, which puts them in Lua's
 * global table.
 */
#include "game/script/ScriptGlobals.h"

#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

void RegisterScriptGlobals(lua_State* raw)
{
    luabind::module(raw)[ScriptAccessGlobals(), ScriptTextGlobals(), ScriptDayGlobals(), ScriptTaskGlobals(),
        ScriptFactoryGlobals(), ScriptHelperGlobals()];
}
