#pragma once

// SIGINT and SIGTERM as a request to stop: the program ends its run cleanly
// (and saves) instead of dying on the spot.
namespace Qor2::Platform {

// A second signal while a request is still pending ends the program the
// usual way, so a run that hangs can still be interrupted.
void InstallStopSignalHandlers();

// True once for each request, which it consumes.
bool TakeStopRequest();

// Whether a request waits, without taking it: for code that runs long
// inside a frame and must give way to it (scripts).
bool IsStopRequested();

// What a stop signal does, for code and tests that want the same effect.
void RequestStop();

} // namespace Qor2::Platform
