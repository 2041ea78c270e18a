#pragma once

struct lua_State;

// The game's script API. Each class registers itself in a function beside
// it (ActorScript.cpp beside Actor.cpp, ...); RegisterGameScriptApi calls
// them in the order the API needs (a class after its script bases).
void RegisterGameScriptApi(lua_State* raw);

void RegisterScriptGlobals(lua_State* raw);
void RegisterScriptActor(lua_State* raw);
void RegisterScriptActorSprite(lua_State* raw);
void RegisterScriptPerson(lua_State* raw);
void RegisterScriptTasks(lua_State* raw);
void RegisterScriptSceneGame(lua_State* raw);
void RegisterScriptLevel(lua_State* raw);
void RegisterScriptUpgradeManager(lua_State* raw);
void RegisterScriptTrophyManager(lua_State* raw);
void RegisterScriptPeopleManager(lua_State* raw);
void RegisterScriptCustomerGroup(lua_State* raw);
void RegisterScriptProducts(lua_State* raw);
