#pragma once
#include <string>
#include <sys/types.h>

// An X server of a test's own, for tests that take the display away; the
// shared server of the test run must stay. Xlib stays out of the tests'
// own files: its macros clash with GoogleTest's names.
namespace XServerTesting {

// Starts Xvfb on the first free display; its name (":N"), or empty when no
// server started. The server's process goes to `server`.
std::string StartServer(pid_t& server);

// True when the display shows a mapped top-level window. The connection is
// closed again before this returns, so the server may go at any time.
bool HasViewableWindow(const std::string& display);

} // namespace XServerTesting
