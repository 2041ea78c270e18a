#pragma once
#include <atomic>
#include <cstdint>

// The last line behind the script time limit (ScriptGuards.h). The limit is
// kept by a hook inside the script library, and some of what a script does
// runs where no hook reaches: a finalizer (__gc) runs with hooks off, and a
// long call into the library (a pattern match that backtracks without end)
// never comes back to the hook. A thread of its own watches every state's
// clock; when a call into a script still runs a while after its time is up,
// or a while after the program was asked to stop (SIGTERM), nothing inside
// the program can end it any more: the watchdog logs it and ends the
// process. What the player saved lies in whole files and stays as it was.
namespace Qor2 {

// How long past the end of a call's time, or past a stop request, the
// watchdog waits for the hook before it ends the process.
constexpr int32_t kScriptEscapeGraceMs = 1000;
// The exit status of a process the watchdog ended.
constexpr int kScriptEscapeExitStatus = 70;

// The calls from native code into one script state under way.
struct ScriptCallClock {
    // Calls under way, nested; the watchdog reads it.
    std::atomic<int32_t> depth { 0 };
    // When the hook stops the outermost call, on the program's clock
    // (Platform::GetMilliseconds, which tests may drive); main thread only.
    uint64_t deadline = 0;
    // When the watchdog gives up on it, on the real clock (SteadyMilliseconds).
    std::atomic<int64_t> escapeAfter { 0 };

    // The outermost call starts now and may run so long.
    void Start(int32_t limitMs);
};

// Milliseconds of the real, monotonic clock.
int64_t SteadyMilliseconds();

// The watchdog looks at the clock from now until StopWatching.
void StartWatching(ScriptCallClock& clock);
void StopWatching(ScriptCallClock& clock);

// Time the main thread spends waiting for the player (a message box shown
// while a script call is under way) is no script's time: the watchdog holds
// still meanwhile, and every clock's times move on by it.
class ScriptClocksPaused {
public:
    ScriptClocksPaused();
    ~ScriptClocksPaused();
    ScriptClocksPaused(const ScriptClocksPaused&) = delete;
    ScriptClocksPaused& operator=(const ScriptClocksPaused&) = delete;

private:
    uint64_t m_ProgramStart;
    int64_t m_SteadyStart;
};

} // namespace Qor2
