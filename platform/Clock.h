#pragma once
#include <cstdint>
#include <functional>

// The monotonic millisecond clock and the sleep. Tests replace both to drive
// frame pacing and time-outs without waiting.
namespace Qor2::Platform {

using ClockSource = std::function<uint64_t()>;
using Sleeper = std::function<void(uint32_t milliseconds)>;

// Milliseconds since an arbitrary start, never going back.
uint64_t GetMilliseconds();

void SleepMilliseconds(uint32_t milliseconds);

// Empty functions restore the real clock and sleep. Each returns the previous one.
ClockSource SetClockSource(ClockSource source);
Sleeper SetSleeper(Sleeper sleeper);

} // namespace Qor2::Platform
