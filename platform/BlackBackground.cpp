/*
 * Fetches the X11 display and window behind an SDL window and talks to the server through Xlib
 * directly.
 */
#include "platform/BlackBackground.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace Qor2::Platform {

void PaintBackgroundBlack(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, info.info.x11.window);
    // Xlib queues its requests, so the paint could otherwise wait unsent.
    XFlush(display);
}

} // namespace Qor2::Platform
