#pragma once
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

struct lua_State;

namespace Qor2 {

class LuaRef;

// Owner or borrower of a raw script state. Always held by a shared pointer:
// every LuaRef keeps its state alive through one.
class LuaState : public boost::enable_shared_from_this<LuaState> {
public:
    // Creates and owns a new raw state with every standard library open.
    LuaState();
    // Borrows a raw state; the borrower never closes it.
    explicit LuaState(lua_State* raw);
    virtual ~LuaState();

    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Null when the raw state could not be created.
    lua_State* Raw() const { return m_Raw; }
    bool OwnsRawState() const { return m_Owns; }

    LuaRef GetGlobals();
    LuaRef NewTable();

    // The owner of the raw state when it is still alive, else a borrower, so
    // references built inside native functions keep the real state alive.
    static boost::shared_ptr<LuaState> FromRaw(lua_State* raw);

private:
    lua_State* m_Raw = nullptr;
    bool m_Owns = false;
};

// Shows the value on top of the stack (a string or a number) in a message
// box; an empty caption becomes "Script Error". The value stays on the stack.
// Nothing is shown after os.exit, nor for a call inside one that is being
// stopped for running too long (see ScriptGuards.h).
void ReportScriptError(lua_State* raw, const std::string& caption);

// lua_pcall under the script watch (see ScriptGuards.h) with a message
// handler that writes a traceback to the log. On failure the error value is
// left on top, as lua_pcall leaves it.
int ProtectedCall(lua_State* raw, int argumentCount, int resultCount);

// A protected call that reports its error with ReportScriptError and drops
// it; true when the call succeeded.
bool ProtectedCallReporting(lua_State* raw, int argumentCount, int resultCount, const std::string& caption);

// A table, or a value whose metatable offers "__index" (strings do).
bool IsIndexable(lua_State* raw, int index);

// Replaces the container and key on top of the stack by container[key]
// (honouring "__index"). A value that cannot be indexed gives nil, and so does
// an "__index" function that fails, after its error is reported.
void PushIndexed(lua_State* raw);

} // namespace Qor2
