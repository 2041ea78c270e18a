#include "engine/core/LuaState.h"

#include "engine/core/LuaRef.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/ScriptGuards.h"

#include <boost/make_shared.hpp>
#include <lua.hpp>

namespace Qor2 {
namespace {

// Scripts written for the older library still call "_ALERT"; it shows nothing.
int Alert(lua_State*)
{
    return 0;
}

void LogScriptText(const char* header, const char* text)
{
    LogOutput(header, std::string(text ? text : "") + "\n");
}

// Only reached for an error outside every protected call; the library ends
// the process when this returns, so at least the reason reaches the log.
int Panic(lua_State* raw)
{
    LogScriptText("Unprotected script error; the process ends", lua_tostring(raw, -1));
    return 0;
}

// The text of an error value: a string or a number as it stands, anything
// else by its type.
void PushErrorText(lua_State* raw, int index)
{
    if (lua_type(raw, index) == LUA_TSTRING || lua_type(raw, index) == LUA_TNUMBER) {
        lua_pushvalue(raw, index);
        lua_tostring(raw, -1);
    } else {
        lua_pushfstring(raw, "(error object is a %s value)", luaL_typename(raw, index));
    }
}

// Message handler of every protected call: logs the traceback while the
// failing frames still exist and hands the error value on unchanged. A script
// that is being stopped was logged where it stopped, and os.exit is no error.
int LogTraceback(lua_State* raw)
{
    if (!IsScriptErrorReported(raw))
        return 1;
    PushErrorText(raw, 1);
    luaL_traceback(raw, raw, lua_tostring(raw, -1), 1);
    LogScriptText("Script error", lua_tostring(raw, -1));
    lua_settop(raw, 1);
    return 1;
}

int IndexValue(lua_State* raw)
{
    lua_gettable(raw, 1);
    return 1;
}

} // namespace

LuaState::LuaState()
{
    lua_State* raw = NewGuardedState(this);
    if (!raw)
        return;
    m_Raw = raw;
    m_Owns = true;
    lua_pushcfunction(raw, Alert);
    lua_setglobal(raw, "_ALERT");
    lua_atpanic(raw, Panic);
    luaL_openlibs(raw);
    InstallScriptGuards(raw);
}

LuaState::LuaState(lua_State* raw)
    : m_Raw(raw)
{
}

LuaState::~LuaState()
{
    if (!m_Owns || !m_Raw)
        return;
    // Finalizers run inside lua_close; none of them may find this object.
    ForgetStateOwner(m_Raw);
    CloseGuardedState(m_Raw);
}

LuaRef LuaState::GetGlobals()
{
    lua_rawgeti(m_Raw, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    return LuaRef(shared_from_this(), -1);
}

LuaRef LuaState::NewTable()
{
    lua_newtable(m_Raw);
    return LuaRef(shared_from_this(), -1);
}

boost::shared_ptr<LuaState> LuaState::FromRaw(lua_State* raw)
{
    if (LuaState* owner = GetStateOwner(raw)) {
        if (boost::shared_ptr<LuaState> alive = owner->weak_from_this().lock())
            return alive;
    }
    return boost::make_shared<LuaState>(raw);
}

void ReportScriptError(lua_State* raw, const std::string& caption)
{
    if (!IsScriptErrorReported(raw))
        return;
    PushErrorText(raw, -1);
    const std::string text = lua_tostring(raw, -1);
    lua_pop(raw, 1);
    ShowMessageBox(text, caption.empty() ? "Script Error" : caption);
}

int ProtectedCall(lua_State* raw, int argumentCount, int resultCount)
{
    const int handler = lua_gettop(raw) - argumentCount;
    lua_pushcfunction(raw, LogTraceback);
    lua_insert(raw, handler);
    const int status = WatchedCall(raw, argumentCount, resultCount, handler);
    lua_remove(raw, handler);
    return status;
}

bool ProtectedCallReporting(lua_State* raw, int argumentCount, int resultCount, const std::string& caption)
{
    if (ProtectedCall(raw, argumentCount, resultCount) == LUA_OK)
        return true;
    ReportScriptError(raw, caption);
    lua_pop(raw, 1);
    return false;
}

bool IsIndexable(lua_State* raw, int index)
{
    if (lua_istable(raw, index))
        return true;
    if (!luaL_getmetafield(raw, index, "__index"))
        return false;
    lua_pop(raw, 1);
    return true;
}

void PushIndexed(lua_State* raw)
{
    const int container = lua_absindex(raw, -2);
    if (lua_istable(raw, container)) {
        // A plain table cannot fail; anything with a metatable may run a
        // script function, so that read is protected.
        if (!lua_getmetatable(raw, container)) {
            lua_rawget(raw, container);
            lua_remove(raw, container);
            return;
        }
        lua_pop(raw, 1);
    } else if (!IsIndexable(raw, container)) {
        lua_pop(raw, 2);
        lua_pushnil(raw);
        return;
    }
    lua_pushcfunction(raw, IndexValue);
    lua_insert(raw, container);
    if (!ProtectedCallReporting(raw, 2, 1, std::string()))
        lua_pushnil(raw);
}

} // namespace Qor2
