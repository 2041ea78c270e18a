/*
 * Starts a private Xvfb and asks an X display whether a window can be seen on it. The new server
 * reports its display number through a pipe, and that number becomes the name the query opens.
 * StartServer hands the process id to the caller, and no code here ends that process.
 */
#include "tests/game/shell/OwnXServer.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace XServerTesting {

std::string StartServer(pid_t& server)
{
    int named[2];
    if (::pipe(named) != 0)
        return std::string();
    server = ::fork();
    // The child keeps the pipe's write end open across exec, because Xvfb is given its number as
    // -displayfd.
    if (server == 0) {
        ::close(named[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(named[1]);
        // -noreset: the test's own short connections must not make the server
        // reset under the game's handshake.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails. The exit closes the child's write end, so the parent reads
        // end of file and returns an empty name.
        std::_Exit(127);
    }
    ::close(named[1]);
    // Xvfb writes the number of the display it took, then a line feed.
    std::string number;
    pollfd wait { named[0], POLLIN, 0 };
    char c = 0;
    // The 20 seconds apply to each byte, not to the whole number.
    while (::poll(&wait, 1, 20000) > 0 && ::read(named[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(named[0]);
    return number.empty() ? std::string() : ":" + number;
}

bool HasViewableWindow(const std::string& name)
{
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool viewable = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // Stops at the first viewable child of the root window.
        for (unsigned int i = 0; i < count && !viewable; ++i) {
            XWindowAttributes attributes;
            viewable = XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable;
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return viewable;
}

} // namespace XServerTesting
