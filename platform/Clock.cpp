/*
 * Answers time and sleep requests through one replaceable function each, falling back to the
 * steady clock and the thread sleep while that function is empty. One mutex guards both slots
 * against a swap during a read.
 */
#include "platform/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Qor2::Platform {
namespace {

std::mutex g_ClockMutex;
ClockSource g_ClockSource;
Sleeper g_Sleeper;

uint64_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

uint64_t GetMilliseconds()
{
    // Called through a copy once the lock is released, so a source may itself call SetClockSource
    // without deadlocking, and a swap cannot destroy it in mid-call.
    ClockSource source;
    {
        std::lock_guard<std::mutex> lock(g_ClockMutex);
        source = g_ClockSource;
    }
    return source ? source() : SteadyMilliseconds();
}

void SleepMilliseconds(uint32_t milliseconds)
{
    Sleeper sleeper;
    {
        std::lock_guard<std::mutex> lock(g_ClockMutex);
        sleeper = g_Sleeper;
    }
    if (sleeper)
        sleeper(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ClockSource SetClockSource(ClockSource source)
{
    std::lock_guard<std::mutex> lock(g_ClockMutex);
    ClockSource previous = std::move(g_ClockSource);
    g_ClockSource = std::move(source);
    return previous;
}

Sleeper SetSleeper(Sleeper sleeper)
{
    std::lock_guard<std::mutex> lock(g_ClockMutex);
    Sleeper previous = std::move(g_Sleeper);
    g_Sleeper = std::move(sleeper);
    return previous;
}

} // namespace Qor2::Platform
