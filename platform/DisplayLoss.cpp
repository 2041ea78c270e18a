/*
 * Turns a broken X connection into a logged end: libX11 calls the installed error routine, which
 * runs the registered handler and leaves by _exit, skipping exit handlers and static destructors.
 */
#include "platform/DisplayLoss.h"

#include "platform/Log.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace Qor2::Platform {
namespace {

std::atomic<DisplayLostHandler> g_Handler { nullptr };
std::atomic<bool> g_DisplayLost { false };

// libX11 ends the process itself when this returns, so it never does.
int OnDisplayConnectionLost(Display*)
{
    // Only the first caller logs and runs the handler; a second loss, such as one met inside the
    // handler, goes straight to _exit.
    if (!g_DisplayLost.exchange(true)) {
        WriteLog("The connection to the display was lost; the user data are saved and the program ends.\n");
        if (const DisplayLostHandler handler = g_Handler.load())
            handler();
    }
    ::_exit(kDisplayLostExitStatus);
}

} // namespace

void SetDisplayLostHandler(DisplayLostHandler handler)
{
    g_Handler = handler;
}

void IgnoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void WatchDisplayConnection()
{
    // Null before the video subsystem starts, so an earlier call installs nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(OnDisplayConnectionLost);
}

bool IsDisplayLost()
{
    return g_DisplayLost;
}

} // namespace Qor2::Platform
