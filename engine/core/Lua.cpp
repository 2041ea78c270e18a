/*
 * Runs Lua scripts and builds the metatables that give native classes their script methods.
 * RunScriptFile records the name, loads the chunk and runs it as a protected call; errors go to
 * ReportError. SetupMetatableForClass builds in layers: the parent's fields first, then the class
 * script runs, and FinishClass copies kora[tableName] and then the native functions over them. A
 * later layer replaces a field of the same name, so the order decides which method a script gets.
 * A parent class must be set up before its children.
 */
#include "engine/core/Lua.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/LuaRef.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/ResourceData.h"

#include <lua.hpp>

namespace Qor2 {
namespace {

// Loads a chunk as text only: a precompiled chunk is refused by the loader.
int LoadScriptFromDisk(lua_State* raw, const std::string& name)
{
    return luaL_loadfilex(raw, NormalizePath(name).c_str(), "t");
}

int LoadScript(lua_State* raw, const std::string& name)
{
    if (g_DefaultArchiveMode == ARCHIVE_FILE)
        return LoadScriptFromDisk(raw, name);
    MemoryBuffer buffer;
    if (!LoadResourceData(name, buffer, g_DefaultArchiveMode)) {
        // Lua's own loaders leave a message on the stack when they fail; this does the same, so
        // the caller reports both alike.
        lua_pushfstring(raw, "cannot read %s", name.c_str());
        return LUA_ERRFILE;
    }
    // The chunk name a file of the disk gets, so messages read alike.
    const std::string chunkName = "@" + NormalizePath(name);
    return luaL_loadbufferx(raw, reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(buffer.GetSize()),
        chunkName.c_str(), "t");
}

void CopyFields(lua_State* raw, int from, int to)
{
    lua_pushnil(raw);
    // lua_next needs the key for its next step but rawset uses one up, so the stack goes from key,
    // value to key, key, value. Both tables must be given by absolute index, since the pushes
    // would shift a negative one.
    while (lua_next(raw, from)) {
        lua_pushvalue(raw, -2);
        lua_insert(raw, -2);
        lua_rawset(raw, to);
    }
}

// Steps that read the class table run as a protected call: a class script
// that did not define kora[tableName] is an error to report, not a crash.
// Arguments: the metatable, the table name, the native functions.
int FinishClass(lua_State* raw)
{
    const char* tableName = lua_tostring(raw, 2);
    const luaL_Reg* functions = static_cast<const luaL_Reg*>(lua_touserdata(raw, 3));
    lua_getglobal(raw, "kora");
    if (!lua_istable(raw, -1))
        return luaL_error(raw, "the global table kora is missing (class %s)", tableName);
    lua_getfield(raw, -1, tableName);
    if (!lua_istable(raw, -1))
        return luaL_error(raw, "kora.%s is not a table", tableName);
    const int classTable = lua_gettop(raw);
    CopyFields(raw, classTable, 1);
    lua_pushvalue(raw, 1);
    // Replaces the __index copied from the parent, which points at the parent's metatable.
    lua_setfield(raw, 1, "__index");
    for (const luaL_Reg* function = functions; function && function->name; ++function) {
        lua_pushcfunction(raw, function->func);
        lua_setfield(raw, 1, function->name);
    }
    lua_pushvalue(raw, 1);
    // The class table gets the metatable too, so kora[tableName] also finds the native and
    // inherited methods.
    lua_setmetatable(raw, classTable);
    return 0;
}

} // namespace

Lua::Lua() = default;

Lua::~Lua() = default;

bool Lua::RunScriptFile(const UTF8String& name)
{
    bool listed = false;
    for (const UTF8String& known : m_ScriptFiles)
        listed = listed || known == name;
    if (!listed)
        m_ScriptFiles.PushBack(name);
    lua_State* raw = Raw();
    if (!raw)
        return false;
    const int height = lua_gettop(raw);
    int status = LoadScript(raw, name);
    if (status == LUA_OK)
        status = ProtectedCall(raw, 0, LUA_MULTRET);
    if (status != LUA_OK)
        ReportError(raw, "Script Error in " + name.GetString());
    // Drops whatever number of results the script returned, or the error message.
    lua_settop(raw, height);
    return status == LUA_OK;
}

void Lua::ReportError(lua_State* raw, const std::string& caption)
{
    ReportScriptError(raw, caption);
}

int Lua::SetupMetatableForClass(const std::string& parent, const boost::shared_ptr<LuaState>& state,
    const std::string& className, const std::string& scriptPath, const std::string& tableName,
    const luaL_Reg* functions)
{
    lua_State* raw = state ? state->Raw() : nullptr;
    if (!raw)
        return 1;
    const char* caption = "setupMetatableForClass";
    LuaStackGuard guard(state);
    lua_getfield(raw, LUA_REGISTRYINDEX, className.c_str());
    // A class already registered is left alone, so its script does not run again.
    if (lua_istable(raw, -1))
        return 0;
    // Scripts reach the registry through the debug library.
    if (!lua_isnil(raw, -1))
        DebugPrintf("The registry entry %s is a %s, not a class table; it is made again.\n", className.c_str(),
            luaL_typename(raw, -1));
    lua_newtable(raw);
    const int metatable = lua_gettop(raw);
    lua_pushvalue(raw, metatable);
    lua_setfield(raw, LUA_REGISTRYINDEX, className.c_str());
    if (!parent.empty()) {
        lua_getfield(raw, LUA_REGISTRYINDEX, parent.c_str());
        // The copy is taken once: fields added to the parent later do not reach this class.
        if (lua_istable(raw, -1))
            CopyFields(raw, lua_gettop(raw), metatable);
        lua_pop(raw, 1);
    }
    // Without a script, kora[tableName] must already exist or FinishClass raises an error.
    if (!scriptPath.empty()) {
        // Class scripts always come from disk, whatever the archive mode.
        int status = LoadScriptFromDisk(raw, scriptPath);
        if (status == LUA_OK)
            status = ProtectedCall(raw, 0, 0);
        if (status != LUA_OK) {
            ReportError(raw, caption);
            return 1;
        }
    }
    lua_pushcfunction(raw, FinishClass);
    lua_pushvalue(raw, metatable);
    lua_pushstring(raw, tableName.c_str());
    lua_pushlightuserdata(raw, const_cast<luaL_Reg*>(functions));
    return ProtectedCallReporting(raw, 3, 0, caption) ? 0 : 1;
}

bool Lua::GetTableNumber(lua_State* raw, const char* key, double& out)
{
    // The table is taken from stack index 2. A numeric string such as "12" also counts as a
    // number, and out stays untouched when the value is none.
    lua_pushvalue(raw, 2);
    lua_pushstring(raw, key);
    PushIndexed(raw);
    int isNumber = 0;
    const lua_Number number = lua_tonumberx(raw, -1, &isNumber);
    lua_pop(raw, 1);
    if (isNumber)
        out = number;
    return isNumber != 0;
}

} // namespace Qor2
