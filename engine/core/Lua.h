#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/LuaState.h"
#include "engine/core/QorVector.h"
#include "engine/core/UTF8String.h"

#include <string>

struct luaL_Reg;

namespace Qor2 {

// The engine's own script state: it runs the engine's script files and holds
// the script tables of all nodes. A script error never ends the program: it
// is shown in a message box and the caller goes on.
class Lua : public LuaState, public BaseObject {
public:
    Lua();
    ~Lua() override;

    // Runs a script file every time it is asked for, read from disk or, when
    // the default archive mode is set, through the archive. Only script text
    // is accepted. False (after a message box "Script Error in " + name) when
    // it failed to load or to run.
    bool RunScriptFile(const UTF8String& name);

    // Names of the script files run so far, each once, in order of first run.
    const QorVector<UTF8String>& GetScriptFiles() const { return m_ScriptFiles; }

    // Shows the error value on top of the stack; it stays there.
    static void ReportError(lua_State* raw, const std::string& caption);

    // Sets up the script class className (its metatable in the registry):
    // the parent's fields, then the fields of the table kora[tableName] that
    // the class script (read from disk) defines, "__index" to itself, then the
    // native functions, which win over script fields of the same name. An
    // empty parent or script path means none. Returns 0 when set up (or
    // already there), 1 when the class script or its table failed; the class
    // then keeps what it had so far.
    static int SetupMetatableForClass(const std::string& parent, const boost::shared_ptr<LuaState>& state,
        const std::string& className, const std::string& scriptPath, const std::string& tableName,
        const luaL_Reg* functions);

    // For native functions: the number field key of the table passed as the
    // second argument (a numeric string counts); out is left alone otherwise.
    static bool GetTableNumber(lua_State* raw, const char* key, double& out);

private:
    QorVector<UTF8String> m_ScriptFiles;
};

} // namespace Qor2
