#pragma once
#include <cstdint>

struct lua_State;

// What keeps scripts from harming the program that runs them. Every state the
// engine makes gets them: precompiled chunks are refused by every loader a
// script can reach (corrupt bytecode crashes the script library), a script's
// os.exit asks the program to stop instead of ending the process under the
// running frame, and a call from native code that runs on too long is stopped
// by an instruction-count hook, which a script can neither catch (pcall) nor
// hold up in an xpcall handler (a script that replaces the hook through
// debug.sethook takes that on itself).
namespace Qor2 {

class LuaState;

// How long one call from native code into a script may run.
constexpr int32_t kScriptTimeLimitMs = 5000;

// A new raw state whose private data (its owner, the watch of the running
// call) live beside the allocator, where scripts cannot reach them: the
// registry can be changed by any script through the debug library. Null when
// the state cannot be made.
lua_State* NewGuardedState(LuaState* owner);
// Closes the state and frees its private data.
void CloseGuardedState(lua_State* raw);
// The LuaState that made the raw state; null for a state made elsewhere, or
// once the owner let go of it.
LuaState* GetStateOwner(lua_State* raw);
void ForgetStateOwner(lua_State* raw);

// Replaces the loaders and os.exit and installs the watch hook; runs once
// the standard libraries are open.
void InstallScriptGuards(lua_State* raw);

// Called once, with the status a script gave os.exit, the first time a
// script of any state asks for it. The application sets it.
using ScriptExitHandler = void (*)(int32_t status);
void SetScriptExitHandler(ScriptExitHandler handler);

// The longest a call from native code may run in this state (tests shorten it).
void SetScriptTimeLimit(lua_State* raw, int32_t milliseconds);

// lua_pcall (same arguments) under the watch: the outermost call into the
// state starts the clock, and when the hook stopped it, its error becomes
// the text that says so.
int WatchedCall(lua_State* raw, int argumentCount, int resultCount, int handlerIndex);

// Whether the error of a call that just failed is worth a report: not after
// os.exit (which is no error), and not inside a call that is being stopped,
// whose outermost call reports once.
bool IsScriptErrorReported(lua_State* raw);

} // namespace Qor2
