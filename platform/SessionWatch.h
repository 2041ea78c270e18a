#pragma once
#include <memory>
#include <string>

// What the desktop session and the computer's power tell the game: our
// session locked or unlocked, made active or inactive (another session in
// front of the seat, or our user gone), and the computer about to sleep or
// awake again. Everything here runs on the main thread.
namespace Qor2::Platform {

enum class SessionEvent { Locked, Unlocked, Activated, Deactivated, Suspending, Resumed };

class SessionSource {
public:
    virtual ~SessionSource() = default;
    // Takes the next event; false when none is pending. Never waits.
    virtual bool Poll(SessionEvent& event) = 0;
    // The session's state as the source last heard it; the events it has
    // queued already count.
    virtual bool IsLocked() const = 0;
    virtual bool IsActive() const = 0;
};

// Our own login session, as the login manager tells it over the system bus.
// Null, with one log line, without a system bus, a login manager or a
// session of ours: the game then hears nothing of sessions or sleep.
std::unique_ptr<SessionSource> WatchOwnSession();

// The same over a connected socket (taken over) whose other end answers for
// the login manager, for the given session id.
std::unique_ptr<SessionSource> WatchSessionOverSocket(int socket, const std::string& sessionId);

} // namespace Qor2::Platform
