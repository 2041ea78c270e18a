/*
 * Calls the map's Lua functions by name and answers false when the script state, the table or the
 * function is absent. Each call follows one path: a stack guard, a raw lookup, a check that the
 * value is a function, the argument if there is one, then a protected call that asks for no
 * results.
 */
#include "game/scenes/MapScriptCalls.h"

#include "engine/core/Application.h"
#include "engine/core/Lua.h"
#include "engine/core/LuaRef.h"
#include "engine/core/NumberText.h"
#include "engine/scene/GameNode.h"
#include "game/scenes/SceneDataLookup.h"

#include <lua.hpp>

#include <string>

namespace {

// Raw reads only: an "__index" of the scripts' making would raise outside
// any protected call.
void PushRawField(lua_State* raw, int table, const char* key)
{
    // Pushing the key moves the top of the stack, so a relative index such as -1 is made absolute
    // first.
    table = lua_absindex(raw, table);
    lua_pushstring(raw, key);
    lua_rawget(raw, table);
}

void PushGlobal(lua_State* raw, const char* name)
{
    lua_rawgeti(raw, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    PushRawField(raw, -1, name);
    // Takes the globals table out from under the value, so only the value is left on top.
    lua_remove(raw, -2);
}

// Calls the function below the arguments on top of the stack.
bool Run(lua_State* raw, int argumentCount, const std::string& name)
{
    return Qor2::ProtectedCallReporting(raw, argumentCount, 0, "Script Error in the map script " + name);
}

bool IsCallable(lua_State* raw, const std::string& name)
{
    // Looks at the type alone, so a table with a "__call" is turned down too.
    if (lua_isfunction(raw, -1))
        return true;
    ReportMissingSceneData("The map script function " + name);
    return false;
}

} // namespace

bool CallMapScript(const char* function)
{
    const boost::shared_ptr<Qor2::Lua> lua = Qor2::AppLua();
    lua_State* raw = lua ? lua->Raw() : nullptr;
    if (!raw)
        return false;
    Qor2::LuaStackGuard guard(lua);
    PushGlobal(raw, function);
    return IsCallable(raw, function) && Run(raw, 0, function);
}

bool CallMapScript(const char* function, bool argument)
{
    const boost::shared_ptr<Qor2::Lua> lua = Qor2::AppLua();
    lua_State* raw = lua ? lua->Raw() : nullptr;
    if (!raw)
        return false;
    Qor2::LuaStackGuard guard(lua);
    PushGlobal(raw, function);
    if (!IsCallable(raw, function))
        return false;
    lua_pushboolean(raw, argument ? 1 : 0);
    return Run(raw, 1, function);
}

bool CallRestaurantScript(int32_t restaurant, const char* field, Qor2::GameNode* argument)
{
    const boost::shared_ptr<Qor2::Lua> lua = Qor2::AppLua();
    lua_State* raw = lua ? lua->Raw() : nullptr;
    if (!raw)
        return false;
    const std::string table = "restaurant" + Qor2::IntToString(restaurant);
    const std::string name = table + "." + field;
    Qor2::LuaStackGuard guard(lua);
    PushGlobal(raw, table.c_str());
    // A raw read needs a real table, so this check must come before the field is read.
    if (!lua_istable(raw, -1)) {
        ReportMissingSceneData("The map script table " + table);
        return false;
    }
    PushRawField(raw, -1, field);
    if (!IsCallable(raw, name))
        return false;
    // Without a node the function gets no argument at all, rather than a nil.
    if (!argument)
        return Run(raw, 0, name);
    Qor2::PushScriptObject(*lua, argument);
    return Run(raw, 1, name);
}
