#pragma once
#include <string>

// How a second start of the program reaches the first: the first instance
// listens on a local socket beside its instance lock, a later one sends it a
// request to show its window and then stops.
namespace Qor2::Platform {

// Starts listening at the path, replacing what a crashed run left there. Only
// the holder of the instance lock calls this. False when it cannot listen
// (the reason goes to the log); the game runs on without it.
bool ListenForRaiseRequests(const std::string& socketPath);

// Stops listening and removes the socket.
void StopListeningForRaiseRequests();

// True when at least one request came since the last call; takes them all.
bool TakeRaiseRequest();

// Asks the instance listening at the path to show its window. False when
// nothing listens there.
bool SendRaiseRequest(const std::string& socketPath);

} // namespace Qor2::Platform
