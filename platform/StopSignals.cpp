#include "platform/StopSignals.h"

#include <csignal>

namespace Qor2::Platform {
namespace {

volatile std::sig_atomic_t g_StopRequested = 0;

extern "C" void OnStopSignal(int signalNumber)
{
    if (g_StopRequested) {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    g_StopRequested = 1;
}

} // namespace

void InstallStopSignalHandlers()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeStopRequest()
{
    if (!g_StopRequested)
        return false;
    g_StopRequested = 0;
    return true;
}

void RequestStop()
{
    g_StopRequested = 1;
}

} // namespace Qor2::Platform
