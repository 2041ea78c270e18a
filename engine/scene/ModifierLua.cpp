/*
 * Runs script functions and sends node commands as animation steps. The one-shot modifiers route
 * Update to Finish, where the finished bit ensures a single call; the delay calls its function in
 * each Update until the answer is false. The script state is held weakly and locked anew for each
 * use, so a modifier may outlive it.
 */
#include "engine/scene/ModifierLua.h"

#include "engine/core/Application.h"
#include "engine/core/Lua.h"
#include "engine/core/LuaRef.h"
#include "engine/core/ScriptGuards.h"
#include "engine/scene/GameNode.h"

#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include <cstdio>

namespace Qor2 {

ModifierLuaFunction::ModifierLuaFunction(int32_t reference)
    : m_Reference(reference)
    , m_State(AppLua())
{
}

ModifierLuaFunction::~ModifierLuaFunction()
{
    const boost::shared_ptr<LuaState> state = m_State.lock();
    if (state && state->Raw())
        luaL_unref(state->Raw(), LUA_REGISTRYINDEX, m_Reference);
}

void ModifierLuaFunction::Update(int32_t)
{
    Finish();
}

void ModifierLuaFunction::Finish()
{
    if (HasFinishedBit())
        return;
    // Set before the call, so a script that completes this modifier again from inside its function
    // does not call it twice.
    SetFinishedBit();
    CallFunction();
}

bool ModifierLuaFunction::CallFunction()
{
    const boost::shared_ptr<LuaState> state = m_State.lock();
    lua_State* raw = state ? state->Raw() : nullptr;
    if (!raw)
        return false;
    LuaStackGuard guard(state);
    lua_getglobal(raw, "debug");
    if (!lua_istable(raw, -1))
        return false;
    lua_getfield(raw, -1, "traceback");
    if (!lua_isfunction(raw, -1))
        return false;
    // An absolute index: it still points at the handler after the function and its argument are
    // pushed above it.
    const int handler = lua_gettop(raw);
    lua_rawgeti(raw, LUA_REGISTRYINDEX, m_Reference);
    int argumentCount = 0;
    if (GetClient()) {
        GameNode::PushScriptTable(raw, GetClient());
        argumentCount = 1;
    }
    if (WatchedCall(raw, argumentCount, 1, handler) != LUA_OK) {
        ReportScriptError(raw, "ModifierLuaFunction Error");
        // A delay whose function keeps failing would otherwise raise a box
        // every frame.
        return false;
    }
    // One result was requested, so a function returning nothing yields nil here. Only nil and
    // false count as false; 0 is true in Lua.
    return lua_toboolean(raw, -1) != 0;
}

std::string ModifierLuaFunction::ToStringList() const
{
    char reference[24];
    std::snprintf(reference, sizeof(reference), "%X; ", static_cast<unsigned int>(m_Reference));
    return Modifier::ToStringList() + reference;
}

ModifierLuaFunctionDelay::ModifierLuaFunctionDelay(int32_t reference)
    : ModifierLuaFunction(reference)
{
}

ModifierLuaFunctionDelay::~ModifierLuaFunctionDelay() = default;

// Finish is inherited, so completing a delay early calls the function one more time, whatever it
// answers.
void ModifierLuaFunctionDelay::Update(int32_t)
{
    if (HasFinishedBit())
        return;
    if (!CallFunction())
        SetFinishedBit();
}

ModifierLuaSendCommand::ModifierLuaSendCommand(GameNode* target, const std::string& command, GameNode* parameter)
    : m_Target(target)
    , m_Command(command)
    , m_Parameter(parameter)
{
}

ModifierLuaSendCommand::~ModifierLuaSendCommand() = default;

void ModifierLuaSendCommand::Update(int32_t)
{
    Finish();
}

void ModifierLuaSendCommand::Finish()
{
    if (HasFinishedBit())
        return;
    SetFinishedBit();
    // Our command receivers take a property node as their parameter; the
    // sending node cannot travel as one, and no receiver reads it.
    if (GameNode* target = m_Target.Get())
        target->OnCommand(m_Command, boost::shared_ptr<PropertyNode>());
    // Released only after the command, so the target stays alive while it handles it; GetTarget
    // and GetParameter return null from here on.
    m_Target = nullptr;
    m_Parameter = nullptr;
}

std::string ModifierLuaSendCommand::ToStringList() const
{
    return Modifier::ToStringList() + "cmd=" + m_Command + "; ";
}

} // namespace Qor2
