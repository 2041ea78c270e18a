#pragma once
#include <cstddef>
#include <cstdint>

struct lua_State;

// What keeps scripts from harming the program that runs them. Every state the
// engine makes gets them: precompiled chunks are refused by every loader a
// script can reach (corrupt bytecode crashes the script library), a script's
// os.exit asks the program to stop instead of ending the process under the
// running frame, a call from native code that runs on too long, or that is
// still running when the program is asked to stop (SIGTERM), is stopped by an
// instruction-count hook, which a script can neither catch (pcall) nor hold up
// in an xpcall handler, and a script's memory is bounded by the state's
// allocator. Scripts cannot set hooks (debug.sethook raises an error): there
// is one hook per thread, the watch needs it, and a script's hook function
// would run with every hook off, where nothing could stop it. What still
// escapes the hook is left to the watchdog (ScriptWatchdog.h).
namespace Qor2 {

class LuaState;

// How long one call from native code into a script may run.
constexpr int32_t kScriptTimeLimitMs = 5000;
// How much memory one state may hold while a script runs: a day's state with
// the game's whole binding holds about half a megabyte, the engine's own far
// less. Past it every step of the script raises an error until the call has
// unwound, and the memory is collected; one allocation that would go a
// quarter past it fails at once.
constexpr size_t kScriptMemoryLimitBytes = 64 * 1024 * 1024;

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
// The memory this state may hold while a script runs (tests lower it).
void SetScriptMemoryLimit(lua_State* raw, size_t bytes);
// What the state holds now.
size_t GetScriptMemoryUse(lua_State* raw);

// lua_pcall (same arguments) under the watch: the outermost call into the
// state starts the clock, and when the hook stopped it (time, memory or a
// stop request), its error becomes the text that says so. A call stopped for
// its memory ends with a full collection.
int WatchedCall(lua_State* raw, int argumentCount, int resultCount, int handlerIndex);

// A full garbage collection, protected: an error a finalizer raises is
// logged, never thrown past the caller; a finalizer that loops is the
// watchdog's.
void CollectGarbage(lua_State* raw);

// Whether the error of a call that just failed is worth a report: not after
// os.exit or a stop request (which are no errors), and not inside a call that
// is being stopped, whose outermost call reports once.
bool IsScriptErrorReported(lua_State* raw);

} // namespace Qor2
