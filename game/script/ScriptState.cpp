#include "game/script/ScriptState.h"

#include <lua.hpp>

ScriptState::ScriptState(lua_State* raw)
    : m_Raw(raw)
{
}

ScriptState::~ScriptState()
{
    lua_gc(m_Raw, LUA_GCCOLLECT, 0);
    lua_close(m_Raw);
}
