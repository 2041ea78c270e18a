/*
 * Owns a raw Lua state; its destructor collects garbage, then closes it.
 */
#include "game/scriptkit/ScriptState.h"

#include "engine/core/ScriptGuards.h"

ScriptState::ScriptState(lua_State* raw)
    : m_Raw(raw)
{
}

ScriptState::~ScriptState()
{
    Qor2::CollectGarbage(m_Raw);
    Qor2::CloseGuardedState(m_Raw);
}
