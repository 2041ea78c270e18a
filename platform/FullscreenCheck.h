#pragma once

struct SDL_Window;

namespace Qor2::Platform {

// Whether a window that SDL has switched to desktop full screen really covers
// its display. SDL takes the request as done the moment it is sent; on X11 it
// is the window manager that resizes the window, and without one (a bare X
// server) nothing happens. So on X11 the server's own geometry of the window
// decides, waiting a little for the window manager; other desktops apply the
// request themselves and SDL's word stands.
bool ConfirmFullscreen(SDL_Window* window);

// Whether asking for full screen can succeed at all: on X11 only a window
// manager that offers the full-screen state can grant it. SDL waits for an
// answer to each request (and to taking it back), which a bare X server
// never gives, so the request is not made there.
bool DesktopMakesFullscreen(SDL_Window* window);

} // namespace Qor2::Platform
