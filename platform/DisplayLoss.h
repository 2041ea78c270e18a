#pragma once

// A display that goes away under the running game (the X server ends or the
// connection breaks). Without a handler of our own, libX11 calls exit() from
// inside the frame, and static destructors then run under the main loop.
namespace Qor2::Platform {

// The status the process ends with when its display is lost.
constexpr int kDisplayLostExitStatus = 3;

// Saves what must not be lost. It runs inside the failed display call, so it
// must not touch the window; message boxes only go to the log by then.
using DisplayLostHandler = void (*)();
void SetDisplayLostHandler(DisplayLostHandler handler);

// Called before the video subsystem connects: a write to a server that has
// closed the connection then fails with EPIPE, which libX11 reports as a lost
// display, instead of ending the process at once by SIGPIPE (libxcb writes
// with writev, which raises it).
void IgnoreBrokenPipes();

// Takes over a lost X display once the video subsystem runs on X11: the
// handler is called, the loss is logged and the process ends at once with
// kDisplayLostExitStatus. Nothing happens for other video drivers.
void WatchDisplayConnection();

// True once the display was lost.
bool IsDisplayLost();

} // namespace Qor2::Platform
