/*
 * Owns a raw Lua state: runs a full collection, then closes it.
 */
#include "game/script/ScriptState.h"

#include "engine/core/ScriptGuards.h"

#include <lua.hpp>

ScriptState::ScriptState(lua_State* raw)
    : m_Raw(raw)
{
}

ScriptState::~ScriptState()
{
    lua_gc(m_Raw, LUA_GCCOLLECT, 0);
    Qor2::CloseGuardedState(m_Raw);
}
