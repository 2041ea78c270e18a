/*
 * Reads typed values out of script tables. The field readers fetch the field once, test its type
 * and only then convert it, so on false the output keeps whatever default the caller put there.
 * GetCppObject works on the raw Lua stack instead.
 */
#include "engine/core/ScriptRef.h"

#include <lua.hpp>

namespace Qor2::ScriptRef {

bool GetBoolField(const LuaRef& table, const std::string& key, bool& out)
{
    const LuaRef field = table.GetFieldAny(key);
    if (!field.IsBoolean())
        return false;
    out = field.ToBool();
    return true;
}

bool GetIntField(const LuaRef& table, const std::string& key, int& out)
{
    const LuaRef field = table.GetFieldAny(key);
    if (!field.IsNumber())
        return false;
    out = field.ToInt();
    return true;
}

bool GetFloatField(const LuaRef& table, const std::string& key, float& out)
{
    const LuaRef field = table.GetFieldAny(key);
    if (!field.IsNumber())
        return false;
    out = field.ToFloat();
    return true;
}

bool GetNumberField(const LuaRef& table, const std::string& key, double& out)
{
    const LuaRef field = table.GetFieldAny(key);
    if (!field.IsNumber())
        return false;
    out = field.ToDouble();
    return true;
}

bool GetStringField(const LuaRef& table, const std::string& key, std::string& out)
{
    return ToStdString(table.GetFieldAny(key), out);
}

bool ToStdString(const LuaRef& value, std::string& out)
{
    if (!value.IsString())
        return false;
    out = value.ToString();
    return true;
}

void* GetCppObject(const LuaRef& value)
{
    lua_State* raw = value.Raw();
    if (!raw)
        return nullptr;
    // The pushes below have no matching pops; the result is read while the guard is still in
    // scope.
    LuaStackGuard guard(value.GetState());
    value.Push();
    if (lua_istable(raw, -1)) {
        lua_pushliteral(raw, "__cpp");
        // Replaces the key on top with the field's value, so the test below sees the field for a
        // table and the value itself for anything else.
        lua_rawget(raw, -2);
    }
    return lua_islightuserdata(raw, -1) ? lua_touserdata(raw, -1) : nullptr;
}

} // namespace Qor2::ScriptRef
