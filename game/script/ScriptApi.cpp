/*
 * Runs the registrations one after another on a single Lua state. Keep the order when adding one:
 * luabind needs a base registered before its derived classes.
 */
#include "game/script/ScriptApi.h"

void RegisterGameScriptApi(lua_State* raw)
{
    RegisterScriptGlobals(raw);
    RegisterScriptActor(raw);
    RegisterScriptActorSprite(raw);
    RegisterScriptPerson(raw);
    RegisterScriptTasks(raw);
    RegisterScriptUpgradeManager(raw);
    RegisterScriptTrophyManager(raw);
    RegisterScriptPeopleManager(raw);
    RegisterScriptCustomerGroup(raw);
    RegisterScriptProducts(raw);
    RegisterScriptSceneGame(raw);
    RegisterScriptLevel(raw);
}
