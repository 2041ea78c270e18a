#include "platform/FullscreenCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Qor2::Platform {
namespace {

// Long enough for any window manager to act on the request, short enough
// for a start-up that falls back to a window.
constexpr Uint32 kWindowManagerPatienceMs = 1000;
constexpr Uint32 kPollIntervalMs = 10;

// The one window a property of type WINDOW names; None without it.
::Window WindowProperty(Display* display, ::Window owner, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    ::Window named = None;
    if (XGetWindowProperty(display, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining, &data)
            == Success
        && type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<::Window*>(data);
    if (data)
        XFree(data);
    return named;
}

bool RootListsAtom(Display* display, ::Window root, Atom list, Atom wanted)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, list, 0, 4096, False, XA_ATOM, &type, &format, &count, &remaining, &data)
            == Success
        && type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    if (data)
        XFree(data);
    return found;
}

// A running window manager that says it makes windows full screen: it names
// its check window on the root, the check window names itself, and the
// root's list of supported hints holds the full-screen state.
bool WindowManagerDoesFullscreen(Display* display)
{
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window checkWindow = WindowProperty(display, root, check);
    if (checkWindow == None || WindowProperty(display, checkWindow, check) != checkWindow)
        return false;
    return RootListsAtom(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
        XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}

bool CoversDisplay(Display* display, ::Window window, const SDL_Rect& bounds)
{
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    int x = 0;
    int y = 0;
    ::Window child = None;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    return x <= bounds.x && y <= bounds.y && x + attributes.width >= bounds.x + bounds.w
        && y + attributes.height >= bounds.y + bounds.h;
}

} // namespace

bool DesktopMakesFullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    return WindowManagerDoesFullscreen(info.info.x11.display);
}

bool ConfirmFullscreen(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0)
        return false;
    Display* display = info.info.x11.display;
    if (!WindowManagerDoesFullscreen(display))
        return false;
    const Uint32 start = SDL_GetTicks();
    while (!CoversDisplay(display, info.info.x11.window, bounds)) {
        if (SDL_GetTicks() - start >= kWindowManagerPatienceMs)
            return false;
        SDL_Delay(kPollIntervalMs);
    }
    return true;
}

} // namespace Qor2::Platform
