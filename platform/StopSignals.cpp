/*
 * Turns the first SIGINT or SIGTERM into a flag that the program polls, and lets a second one,
 * arriving before the flag is taken, end the process.
 */
#include "platform/StopSignals.h"

#include <atomic>
#include <csignal>

namespace Qor2::Platform {
namespace {

// Set by the signal handler, read also by the script watchdog's thread.
std::atomic<bool> g_StopRequested { false };
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnStopSignal(int signalNumber)
{
    if (g_StopRequested) {
        // The default action goes back first, or the raised signal would come to this handler
        // again.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    g_StopRequested = true;
}

} // namespace

void InstallStopSignalHandlers()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Lets many system calls resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeStopRequest()
{
    return g_StopRequested.exchange(false);
}

bool IsStopRequested()
{
    return g_StopRequested;
}

void RequestStop()
{
    g_StopRequested = true;
}

} // namespace Qor2::Platform
