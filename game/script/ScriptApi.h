/*
 * Declares the registration functions that bind the game to a Lua state. They share nothing but
 * the state passed in, so what ties them together is the order in which they are called.
 */
#pragma once

// A forward declaration is enough for the pointers below and keeps the Lua headers out of the
// files that include this one.
struct lua_State;

// The game's script API. Each class registers itself in a function of its
// own file in bindings/ (ActorScript.cpp for Actor, ...; the engine's classes
// too); RegisterGameScriptApi calls them in the API's order, a class after
// its script bases.
void RegisterGameScriptApi(lua_State* raw);

// Binds free functions rather than a class; many of them answer with objects of the classes
// registered below.
void RegisterScriptGlobals(lua_State* raw);
void RegisterScriptGameNode(lua_State* raw);
void RegisterScriptSprite(lua_State* raw);
void RegisterScriptButton(lua_State* raw);
// Names Sprite as its base, so it must run after RegisterScriptSprite.
void RegisterScriptParticleEffect(lua_State* raw);
void RegisterScriptActorTarget(lua_State* raw);
void RegisterScriptActor(lua_State* raw);
void RegisterScriptBubble(lua_State* raw);
void RegisterScriptWorkerTray(lua_State* raw);
// What the sprite create hook answers has to convert to this class.
void RegisterScriptB2Sprite(lua_State* raw);
void RegisterScriptActorSprite(lua_State* raw);
void RegisterScriptDirectButton(lua_State* raw);
void RegisterScriptHLObject(lua_State* raw);
void RegisterScriptGridNode(lua_State* raw);
void RegisterScriptGrid(lua_State* raw);
void RegisterScriptOrder(lua_State* raw);
void RegisterScriptGridElement(lua_State* raw);
// The object create hook hands its script the description as this class.
void RegisterScriptB2ObjectDesc(lua_State* raw);
void RegisterScriptB2Object(lua_State* raw);
void RegisterScriptAppliance(lua_State* raw);
// A person built by a script must convert to this class, or the create hook raises an error; nil
// is accepted and leaves the building to the game.
void RegisterScriptB2Person(lua_State* raw);
// Products follow the same rule in their create hook, which receives either a name or an existing
// product to copy.
void RegisterScriptProduct(lua_State* raw);
void RegisterScriptCustomer(lua_State* raw);
void RegisterScriptCustomerGroup(lua_State* raw);
void RegisterScriptNorla(lua_State* raw);
void RegisterScriptEntertainer(lua_State* raw);
void RegisterScriptSlot(lua_State* raw);
void RegisterScriptTimer(lua_State* raw);
void RegisterScriptCounter(lua_State* raw);
void RegisterScriptTable(lua_State* raw);
void RegisterScriptTelephone(lua_State* raw);
void RegisterScriptHintManager(lua_State* raw);
void RegisterScriptPeopleManager(lua_State* raw);
void RegisterScriptProductManager(lua_State* raw);
void RegisterScriptObjectManager(lua_State* raw);
void RegisterScriptUpgradeManager(lua_State* raw);
void RegisterScriptBrunchleyTrophyManager(lua_State* raw);
void RegisterScriptB2Task(lua_State* raw);
void RegisterScriptTimedTask(lua_State* raw);
void RegisterScriptTableTask(lua_State* raw);
void RegisterScriptActorTask(lua_State* raw);
// Scripts reach this object through "getPlayer".
void RegisterScriptBrunchleyPlayer(lua_State* raw);
void RegisterScriptSceneGame(lua_State* raw);
void RegisterScriptLevel(lua_State* raw);
void RegisterScriptLevelInput(lua_State* raw);
// Scripts reach the bar through "getEventBar", which picks it by the scene being played.
void RegisterScriptEventBar(lua_State* raw);
void RegisterScriptProgressBar(lua_State* raw);
void RegisterScriptFillProgressBar(lua_State* raw);
void RegisterScriptCursorProgressBar(lua_State* raw);
void RegisterScriptCounterCursorProgressBar(lua_State* raw);
void RegisterScriptRegister(lua_State* raw);
void RegisterScriptChocolates(lua_State* raw);
