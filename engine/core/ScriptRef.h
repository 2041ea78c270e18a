#pragma once
#include "engine/core/LuaRef.h"

#include <string>

// Readers of option tables passed by scripts. Each reads one field with
// LuaRef::GetFieldAny (so "a|b" alternatives work) and writes its output only
// when the field holds the accepted type.
namespace Qor2::ScriptRef {

bool GetBoolField(const LuaRef& table, const std::string& key, bool& out);
bool GetIntField(const LuaRef& table, const std::string& key, int& out);
bool GetFloatField(const LuaRef& table, const std::string& key, float& out);
bool GetNumberField(const LuaRef& table, const std::string& key, double& out);
// A string that does not read as a number.
bool GetStringField(const LuaRef& table, const std::string& key, std::string& out);

// The string test and read on the referenced value itself.
bool ToStdString(const LuaRef& value, std::string& out);

// The engine object behind a script table (its "__cpp" light userdata, read
// without metamethods) or behind a light userdata value; null otherwise.
void* GetCppObject(const LuaRef& value);

} // namespace Qor2::ScriptRef
