#include "engine/scene/GameNode.h"

#include "engine/core/Application.h"
#include "engine/core/Lua.h"
#include "engine/core/LuaState.h"
#include "engine/core/PlatformHelpers.h"

#include <lua.hpp>

namespace Qor2 {
namespace {

const char* const kDoOftenField = "__doOften";
const char* const kCppField = "__cpp";

lua_State* MainThreadOf(lua_State* raw)
{
    lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(raw, -1);
    lua_pop(raw, 1);
    return main;
}

// Runs the class script and copies the fields of kora.GameNode into the
// metatable on top of the stack. False when the class script failed: the
// node that asked gets no table.
bool LoadClassScript(lua_State* raw)
{
    const int metatable = lua_gettop(raw);
    // Class scripts always come from disk, whatever the archive mode.
    int status = luaL_loadfilex(raw, GameNode::kClassScriptPath, "t");
    if (status == LUA_OK)
        status = ProtectedCall(raw, 0, 0);
    if (status != LUA_OK) {
        DebugPrintf("%s: %s\n", GameNode::kClassScriptPath, lua_tostring(raw, -1) ? lua_tostring(raw, -1) : "?");
        lua_pop(raw, 1);
        return false;
    }
    lua_getglobal(raw, "kora");
    if (lua_istable(raw, -1))
        lua_getfield(raw, -1, "GameNode");
    else
        lua_pushnil(raw);
    if (!lua_istable(raw, -1)) {
        DebugPrintf(
            "%s defines no table kora.GameNode; nodes get only the native methods.\n", GameNode::kClassScriptPath);
        lua_settop(raw, metatable);
        return true;
    }
    // Script functions replace native ones of the same name here.
    lua_pushnil(raw);
    while (lua_next(raw, -2)) {
        lua_pushvalue(raw, -2);
        lua_insert(raw, -2);
        lua_rawset(raw, metatable);
    }
    lua_settop(raw, metatable);
    return true;
}

// Gives the table on top the class metatable of that registry name, when
// the entry is still a table.
void SetClassMetatable(lua_State* raw, const char* className)
{
    lua_getfield(raw, LUA_REGISTRYINDEX, className);
    if (lua_istable(raw, -1))
        lua_setmetatable(raw, -2);
    else
        lua_pop(raw, 1);
}

// Registers "kora.GameNode" in the state: metatable, natives, class script.
bool SetUpGameNodeClass(lua_State* raw)
{
    lua_newtable(raw);
    lua_pushvalue(raw, -1);
    lua_setfield(raw, LUA_REGISTRYINDEX, GameNode::kScriptClassName);
    lua_pushvalue(raw, -1);
    lua_setfield(raw, -2, "__index");
    for (const luaL_Reg* function = GameNode::GetScriptFunctions(); function->name; ++function) {
        lua_pushcfunction(raw, function->func);
        lua_setfield(raw, -2, function->name);
    }
    const bool loaded = LoadClassScript(raw);
    lua_pop(raw, 1);
    return loaded;
}

} // namespace

void GameNode::CreateScriptObject(const boost::shared_ptr<LuaState>& state)
{
    // A table made before no longer stands for this node.
    ClearScriptTable();
    boost::shared_ptr<LuaState> chosen = state;
    if (chosen) {
        m_ScriptObject.Reset(chosen);
    } else if (m_ScriptObject.GetState()) {
        chosen = m_ScriptObject.GetState();
        m_ScriptObject.Reset(chosen);
    } else if (const boost::shared_ptr<Lua> lua = AppLua()) {
        chosen = lua;
        m_ScriptObject.Reset(chosen);
    }
    lua_State* raw = chosen ? chosen->Raw() : nullptr;
    if (!raw)
        return;
    LuaStackGuard guard(chosen);
    lua_getfield(raw, LUA_REGISTRYINDEX, kScriptClassName);
    const int classType = lua_type(raw, -1);
    lua_pop(raw, 1);
    if (classType != LUA_TTABLE) {
        // Scripts reach the registry through the debug library.
        if (classType != LUA_TNIL)
            DebugPrintf("The registry entry %s is a %s, not a class table; it is made again.\n", kScriptClassName,
                lua_typename(raw, classType));
        if (!SetUpGameNodeClass(raw))
            return;
    }
    lua_newtable(raw);
    lua_pushstring(raw, kCppField);
    lua_pushlightuserdata(raw, static_cast<void*>(this));
    lua_rawset(raw, -3);
    SetClassMetatable(raw, kScriptClassName);
    m_ScriptObject.StoreTop();
}

void GameNode::ClearScriptTable()
{
    lua_State* raw = m_ScriptObject.Raw();
    if (!raw)
        return;
    LuaStackGuard guard(m_ScriptObject.GetState());
    m_ScriptObject.Push();
    if (!lua_istable(raw, -1))
        return;
    lua_pushstring(raw, kCppField);
    lua_pushnil(raw);
    lua_rawset(raw, -3);
}

namespace {

// The class set-up copies the class table "kora.<name>" that a class script
// defines; a class without a script (labels, buttons, dialogs) gets an empty
// one to stand in for it.
void EnsureEmptyClassTable(const boost::shared_ptr<Lua>& lua, const std::string& tableName)
{
    lua_State* raw = lua->Raw();
    LuaStackGuard guard(lua);
    lua_getglobal(raw, "kora");
    if (!lua_istable(raw, -1))
        return;
    lua_getfield(raw, -1, tableName.c_str());
    if (!lua_isnil(raw, -1))
        return;
    lua_newtable(raw);
    lua_setfield(raw, -3, tableName.c_str());
}

} // namespace

void GameNode::SetupScriptClass(const std::string& file, GameNode* node, const std::string& className,
    const std::string& parentClassName, const std::string& tableName, const luaL_Reg* functions)
{
    const boost::shared_ptr<Lua> lua = AppLua();
    if (!lua || !lua->Raw())
        return;
    if (file.empty())
        EnsureEmptyClassTable(lua, tableName);
    const std::string path = file.empty() ? std::string() : "script/" + file;
    if (Lua::SetupMetatableForClass(parentClassName, lua, className, path, tableName, functions) != 0)
        return;
    if (!node || node->m_ScriptObject.Raw() != lua->Raw())
        return;
    lua_State* raw = lua->Raw();
    LuaStackGuard guard(lua);
    node->m_ScriptObject.Push();
    if (!lua_istable(raw, -1))
        return;
    SetClassMetatable(raw, className.c_str());
}

GameNode* GameNode::GetScriptSelf(lua_State* raw, int index)
{
    index = lua_absindex(raw, index);
    luaL_checktype(raw, index, LUA_TTABLE);
    lua_pushstring(raw, kCppField);
    lua_rawget(raw, index);
    // Only the light userdata the engine itself stored, and only while that
    // node lives: a stale or forged table never reaches native code.
    void* object = lua_type(raw, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(raw, -1) : nullptr;
    lua_pop(raw, 1);
    if (!object || !IsLiveNode(object))
        luaL_argerror(raw, index, "not a C++ object");
    return static_cast<GameNode*>(object);
}

bool GameNode::CallDoOften(const LuaRef& function, GameNode* node, int32_t elapsedMs)
{
    lua_State* raw = function.Raw();
    if (!raw)
        return false;
    LuaStackGuard guard(function.GetState());
    function.Push();
    PushScriptTable(raw, node);
    lua_pushnumber(raw, elapsedMs);
    if (ProtectedCall(raw, 2, LUA_MULTRET) != LUA_OK) {
        Lua::ReportError(raw, "Script Error in __doOften");
        return false;
    }
    return true;
}

void GameNode::RunDoOften(int32_t elapsedMs)
{
    lua_State* raw = m_ScriptObject.Raw();
    if (!raw) {
        m_HasDoOften = false;
        return;
    }
    LuaRef function(m_ScriptObject.GetState());
    {
        LuaStackGuard guard(m_ScriptObject.GetState());
        m_ScriptObject.Push();
        if (lua_istable(raw, -1)) {
            lua_pushstring(raw, kDoOftenField);
            lua_rawget(raw, -2);
            function.StoreTop();
        }
    }
    if (CallDoOften(function, this, elapsedMs))
        return;
    // One report is enough: the failing hook is cleared and the game goes on.
    m_HasDoOften = false;
    LuaStackGuard guard(m_ScriptObject.GetState());
    m_ScriptObject.Push();
    if (lua_istable(raw, -1)) {
        lua_pushstring(raw, kDoOftenField);
        lua_pushnil(raw);
        lua_rawset(raw, -3);
    }
}

void GameNode::PushScriptTable(lua_State* raw, const GameNode* node)
{
    lua_State* owner = node ? node->m_ScriptObject.Raw() : nullptr;
    if (!owner || owner != MainThreadOf(raw)) {
        lua_pushnil(raw);
        return;
    }
    node->m_ScriptObject.Push();
    if (owner != raw)
        lua_xmove(owner, raw, 1);
}

} // namespace Qor2
