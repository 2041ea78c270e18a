/*
 * Runs a background thread that ends the whole process when a call into a script outlasts its
 * limit and a grace period, or goes on after a stop request. The first registered clock starts the
 * thread and removing the last one stops it. Start sets two limits: deadline on the program's
 * clock, and escapeAfter on the steady clock, which is the one the thread compares.
 * ScriptClocksPaused suspends the checks and afterwards moves both limits by the time that passed.
 */
#include "engine/core/ScriptWatchdog.h"

#include "engine/core/PlatformHelpers.h"
#include "platform/Clock.h"
#include "platform/StopSignals.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Qor2 {
namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(100);

[[noreturn]] void EndTheProgram(const std::string& why)
{
    LogOutput("Script could not be stopped", why + "; the program ends.\n");
    // _Exit runs no static destructors. The watchdog's own would lock m_Lock, which the calling
    // thread already holds, and join that same thread.
    std::_Exit(kScriptEscapeExitStatus);
}

class Watchdog {
public:
    ~Watchdog() { Stop(); }

    void Add(ScriptCallClock& clock)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Clocks.push_back(&clock);
        if (!m_Thread.joinable()) {
            // An earlier Stop leaves the flag set, and a new thread would quit at once.
            m_Quit = false;
            m_Thread = std::thread(&Watchdog::Run, this);
        }
    }

    void Remove(ScriptCallClock& clock)
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Clocks.erase(std::remove(m_Clocks.begin(), m_Clocks.end(), &clock), m_Clocks.end());
            if (!m_Clocks.empty())
                return;
        }
        // Called with the lock released: Stop takes it again, and the thread needs it to finish.
        Stop();
    }

    void Pause()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        ++m_Paused;
    }

    void Resume(uint64_t programMs, int64_t steadyMs)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        --m_Paused;
        for (ScriptCallClock* clock : m_Clocks) {
            clock->deadline += programMs;
            clock->escapeAfter += steadyMs;
        }
    }

private:
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Quit = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        int64_t stopSeenAt = -1;
        while (!m_Quit) {
            // The lock is free only during this wait, so no clock can be removed while a look is
            // reading it.
            m_Wake.wait_for(lock, kLookEvery);
            if (m_Quit)
                break;
            if (m_Paused > 0) {
                stopSeenAt = -1;
                continue;
            }
            const int64_t now = SteadyMilliseconds();
            bool running = false;
            for (const ScriptCallClock* clock : m_Clocks) {
                if (clock->depth.load() == 0)
                    continue;
                running = true;
                if (now > clock->escapeAfter.load()) {
                    EndTheProgram("a call into a script is still running past its time limit, where the script "
                                  "watch cannot stop it (a finalizer, or a long call into the script library)");
                }
            }
            if (!running || !Platform::IsStopRequested()) {
                stopSeenAt = -1;
            } else if (stopSeenAt < 0) {
                // The grace counts from the first look that finds both a stop request and a
                // running call; a look without either starts it over.
                stopSeenAt = now;
            } else if (now - stopSeenAt >= kScriptEscapeGraceMs) {
                EndTheProgram("the program was asked to stop and a call into a script does not end");
            }
        }
    }

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::vector<ScriptCallClock*> m_Clocks;
    std::thread m_Thread;
    int32_t m_Paused = 0;
    bool m_Quit = false;
};

Watchdog& TheWatchdog()
{
    static Watchdog watchdog;
    return watchdog;
}

} // namespace

void ScriptCallClock::Start(int32_t limitMs)
{
    deadline = Platform::GetMilliseconds() + static_cast<uint64_t>(limitMs);
    // With a limit of 5000, deadline lies 5000 ms ahead and escapeAfter a further
    // kScriptEscapeGraceMs.
    escapeAfter = SteadyMilliseconds() + limitMs + kScriptEscapeGraceMs;
}

int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void StartWatching(ScriptCallClock& clock)
{
    TheWatchdog().Add(clock);
}

void StopWatching(ScriptCallClock& clock)
{
    TheWatchdog().Remove(clock);
}

ScriptClocksPaused::ScriptClocksPaused()
    : m_ProgramStart(Platform::GetMilliseconds())
    , m_SteadyStart(SteadyMilliseconds())
{
    // Both start times are already taken, so a wait for the lock counts as paused time.
    TheWatchdog().Pause();
}

ScriptClocksPaused::~ScriptClocksPaused()
{
    TheWatchdog().Resume(Platform::GetMilliseconds() - m_ProgramStart, SteadyMilliseconds() - m_SteadyStart);
}

} // namespace Qor2
