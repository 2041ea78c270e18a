/*
 * Turns the login manager's signals about one session into a queue of events the game polls.
 * WatchOwnSession or WatchSessionOverSocket makes a bus connection and hands it to
 * LogindSession::Start, which looks up the session's object, reads its present state and
 * subscribes to its signals. From then on Poll drives everything: with its queue empty it lets
 * sd-bus process messages, whose handlers update the locked and active flags and queue events. No
 * thread is involved, so nothing is heard unless Poll is called.
 */
#include "platform/SessionWatch.h"

#include "platform/Log.h"

#include <systemd/sd-bus.h>
#include <systemd/sd-login.h>

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <vector>

namespace Qor2::Platform {
namespace {

constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kSession = "org.freedesktop.login1.Session";
// A login manager that does not answer within this is taken as absent.
constexpr uint64_t kCallTimeoutUs = 1000 * 1000;
// Bounds one poll, so a flood of bus traffic cannot hold the main loop.
constexpr int kMessagesPerPoll = 64;

// Prefers the text the other end sent with its error, and falls back on the errno text when there
// is none, as when a reply cannot be read. Takes sd-bus's negative result as it is: -ETIMEDOUT is
// looked up as ETIMEDOUT.
std::string ErrorText(int code, const sd_bus_error& error)
{
    if (sd_bus_error_is_set(&error) && error.message)
        return error.message;
    // This strerror_r is the GNU form: it may return a fixed string and leave the buffer
    // untouched, so its result is used and not the buffer.
    char text[128];
    return strerror_r(-code, text, sizeof text);
}

// The login manager's session of this process: the one its control group
// lies in, else the one the desktop named at login, else the user's
// graphical session (programs started by a user service manager belong to
// no session of their own).
std::string OwnSessionId()
{
    char* id = nullptr;
    // Process 0 means the caller itself. The id is allocated by the library and has to be freed
    // here, hence the copy.
    if (sd_pid_get_session(0, &id) >= 0 && id) {
        const std::string found = id;
        std::free(id);
        return found;
    }
    // A variable that is set but empty counts as unset, so the search goes on to the graphical
    // session.
    if (const char* named = std::getenv("XDG_SESSION_ID"); named && *named)
        return named;
    if (sd_uid_get_display(getuid(), &id) >= 0 && id) {
        const std::string found = id;
        std::free(id);
        return found;
    }
    return std::string();
}

// Owns the bus connection and its signal subscriptions. The handlers get a raw pointer to this
// object, so it must stay at one address for as long as the subscriptions live; Start keeps it on
// the heap for that.
class LogindSession : public SessionSource {
public:
    // Takes the bus over; null, with the reason in the log, when the login
    // manager does not answer for the session.
    static std::unique_ptr<SessionSource> Start(sd_bus* bus, const std::string& sessionId)
    {
        // The object owns the bus before anything can fail, so returning null below also closes
        // the connection and drops whatever subscriptions Connect had already made.
        std::unique_ptr<LogindSession> session(new LogindSession(bus));
        std::string failure;
        if (!session->Connect(sessionId, failure)) {
            WriteLog("No session messages from the login manager (" + failure
                + "): the game does not hear of locks or sleep.\n");
            return nullptr;
        }
        return session;
    }

    ~LogindSession() override
    {
        // Slots go first: each holds a reference to the bus, and the bus could not be freed while
        // they remain.
        for (sd_bus_slot* slot : m_Slots)
            sd_bus_slot_unref(slot);
        sd_bus_flush_close_unref(m_Bus);
    }

    // Hands out queued events one per call and reads the bus only once they are used up. If one
    // read brings a lock and an unlock, two calls return Locked and Unlocked in that order, though
    // IsLocked is already false at the first.
    bool Poll(SessionEvent& event) override
    {
        if (m_Pending.empty())
            ReadBus();
        if (m_Pending.empty())
            return false;
        event = m_Pending.front();
        m_Pending.pop_front();
        return true;
    }

    bool IsLocked() const override { return m_Locked; }
    bool IsActive() const override { return m_Active; }

private:
    explicit LogindSession(sd_bus* bus)
        : m_Bus(bus)
    {
    }

    // Order matters: the session's object path is needed by the property reads and the
    // subscriptions alike. The state found here queues no event, so a session that is already
    // locked at the start shows only through IsLocked.
    bool Connect(const std::string& sessionId, std::string& failure)
    {
        // Set before the first call so that it bounds all of them, the property reads included.
        sd_bus_set_method_call_timeout(m_Bus, kCallTimeoutUs);
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        int result = sd_bus_call_method(
            m_Bus, kLogin, kManagerPath, kManager, "GetSession", &error, &reply, "s", sessionId.c_str());
        const char* path = nullptr;
        if (result >= 0)
            result = sd_bus_message_read(reply, "o", &path);
        // The path points into the reply, so it is copied before the reply is released.
        if (result >= 0 && path)
            m_SessionPath = path;
        sd_bus_message_unref(reply);
        if (result < 0) {
            failure = "session \"" + sessionId + "\": " + ErrorText(result, error);
            sd_bus_error_free(&error);
            return false;
        }
        if (!ReadFlag("LockedHint", m_Locked, failure) || !ReadFlag("Active", m_Active, failure))
            return false;
        const char* session = m_SessionPath.c_str();
        // Stops at the first subscription that fails; the destructor releases the earlier ones.
        return Watch(session, kSession, "Lock", OnLock, failure)
            && Watch(session, kSession, "Unlock", OnUnlock, failure)
            && Watch(session, "org.freedesktop.DBus.Properties", "PropertiesChanged", OnPropertiesChanged, failure)
            && Watch(kManagerPath, kManager, "PrepareForSleep", OnPrepareForSleep, failure);
    }

    // Leaves the value as it was on failure and puts the reason, with the property's name, into
    // the failure text.
    bool ReadFlag(const char* property, bool& value, std::string& failure)
    {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        // sd-bus stores a boolean ('b') as an int; the address of a bool would be overrun.
        int flag = 0;
        const int result
            = sd_bus_get_property_trivial(m_Bus, kLogin, m_SessionPath.c_str(), kSession, property, &error, 'b', &flag);
        if (result < 0) {
            failure = std::string(property) + ": " + ErrorText(result, error);
            sd_bus_error_free(&error);
            return false;
        }
        value = flag != 0;
        return true;
    }

    // Subscribes the handler to one signal of one object, with this object as its user data. The
    // slot is kept because releasing it would end the subscription.
    bool Watch(const char* path, const char* interface, const char* member, sd_bus_message_handler_t handler,
        std::string& failure)
    {
        sd_bus_slot* slot = nullptr;
        const int result = sd_bus_match_signal(m_Bus, &slot, kLogin, path, interface, member, handler, this);
        if (result < 0) {
            char text[128];
            failure = std::string("watching ") + member + ": " + strerror_r(-result, text, sizeof text);
            return false;
        }
        m_Slots.push_back(slot);
        return true;
    }

    // Lets sd-bus dispatch what has arrived, which is where the handlers below run. A result of 0
    // means nothing is left to do; a positive one means progress, so it is asked again until the
    // bound is reached, and the rest waits for a later Poll.
    void ReadBus()
    {
        if (m_Broken)
            return;
        for (int i = 0; i < kMessagesPerPoll; ++i) {
            const int result = sd_bus_process(m_Bus, nullptr);
            if (result == 0)
                return;
            if (result < 0) {
                char text[128];
                WriteLog(std::string("The login manager's connection broke (") + strerror_r(-result, text, sizeof text)
                    + "): no more session messages.\n");
                // Stays set for good, so the break is logged once and the dead connection is not
                // touched again. Events queued before the break can still be polled.
                m_Broken = true;
                return;
            }
        }
    }

    // A lock can be told twice, by the Lock signal and by a change of LockedHint. Comparing with
    // the known state makes one event of them: the first sets the flag and queues Locked, the
    // second finds it set and does nothing.
    void SetLocked(bool locked)
    {
        if (locked == m_Locked)
            return;
        m_Locked = locked;
        m_Pending.push_back(locked ? SessionEvent::Locked : SessionEvent::Unlocked);
    }

    void SetActive(bool active)
    {
        if (active == m_Active)
            return;
        m_Active = active;
        m_Pending.push_back(active ? SessionEvent::Activated : SessionEvent::Deactivated);
    }

    // A property named only as changed, without its value, is asked for.
    void Reread(const std::string& property)
    {
        // If the property cannot be read, the last known state stands and no event is queued.
        bool value = false;
        std::string failure;
        if (property == "LockedHint" && ReadFlag("LockedHint", value, failure))
            SetLocked(value);
        else if (property == "Active" && ReadFlag("Active", value, failure))
            SetActive(value);
    }

    static int OnLock(sd_bus_message*, void* self, sd_bus_error*)
    {
        static_cast<LogindSession*>(self)->SetLocked(true);
        return 0;
    }

    static int OnUnlock(sd_bus_message*, void* self, sd_bus_error*)
    {
        static_cast<LogindSession*>(self)->SetLocked(false);
        return 0;
    }

    // The signal carries true before the sleep and false after it. No state is kept to compare
    // with, so each readable signal queues an event.
    static int OnPrepareForSleep(sd_bus_message* message, void* self, sd_bus_error*)
    {
        int sleeping = 0;
        if (sd_bus_message_read(message, "b", &sleeping) >= 0)
            static_cast<LogindSession*>(self)->m_Pending.push_back(
                sleeping ? SessionEvent::Suspending : SessionEvent::Resumed);
        return 0;
    }

    // "sa{sv}as": the interface, the changed values, the names of values
    // changed without them.
    static int OnPropertiesChanged(sd_bus_message* message, void* selfPointer, sd_bus_error*)
    {
        auto* self = static_cast<LogindSession*>(selfPointer);
        const char* interface = nullptr;
        // Other interfaces of the same object announce their changes through this signal too.
        if (sd_bus_message_read(message, "s", &interface) < 0 || !interface || std::string(interface) != kSession)
            return 0;
        if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0)
            return 0;
        // Each turn opens one name and value pair. The pair must be read to its end before it can
        // be left, so values of no interest are skipped rather than ignored.
        while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
            const char* name = nullptr;
            if (sd_bus_message_read(message, "s", &name) < 0 || !name)
                return 0;
            const std::string property = name;
            int flag = 0;
            // The variant is entered only if it holds a boolean; one of another type falls to the
            // skip below.
            if ((property == "LockedHint" || property == "Active")
                && sd_bus_message_enter_container(message, 'v', "b") > 0) {
                if (sd_bus_message_read(message, "b", &flag) < 0 || sd_bus_message_exit_container(message) < 0)
                    return 0;
                if (property == "LockedHint")
                    self->SetLocked(flag != 0);
                else
                    self->SetActive(flag != 0);
            } else if (sd_bus_message_skip(message, "v") < 0) {
                return 0;
            }
            if (sd_bus_message_exit_container(message) < 0)
                return 0;
        }
        // Leaves the array of changed values to reach the list of names that follows it.
        if (sd_bus_message_exit_container(message) < 0 || sd_bus_message_enter_container(message, 'a', "s") < 0)
            return 0;
        const char* invalidated = nullptr;
        while (sd_bus_message_read(message, "s", &invalidated) > 0 && invalidated)
            self->Reread(invalidated);
        return 0;
    }

    sd_bus* m_Bus;
    std::vector<sd_bus_slot*> m_Slots;
    std::string m_SessionPath;
    std::deque<SessionEvent> m_Pending;
    bool m_Locked = false;
    // Both flags are placeholders until Connect reads the real ones.
    bool m_Active = true;
    bool m_Broken = false;
};

} // namespace

std::unique_ptr<SessionSource> WatchOwnSession()
{
    sd_bus* bus = nullptr;
    const int result = sd_bus_open_system(&bus);
    if (result < 0) {
        char text[128];
        WriteLog(std::string("No system bus (") + strerror_r(-result, text, sizeof text)
            + "): the game does not hear of session locks or sleep.\n");
        return nullptr;
    }
    const std::string sessionId = OwnSessionId();
    if (sessionId.empty()) {
        WriteLog("This program belongs to no login session: the game does not hear of session locks or sleep.\n");
        // The bus still belongs to this function here; from the call to Start on it belongs to the
        // session object.
        sd_bus_flush_close_unref(bus);
        return nullptr;
    }
    return LogindSession::Start(bus, sessionId);
}

std::unique_ptr<SessionSource> WatchSessionOverSocket(int socket, const std::string& sessionId)
{
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) {
        close(socket);
        return nullptr;
    }
    // The connection is not marked as a bus client, so sd-bus sends no Hello and talks straight to
    // the other end, with no bus daemon between.
    if (sd_bus_set_fd(bus, socket, socket) < 0 || sd_bus_start(bus) < 0) {
        WriteLog("No session messages: the connection to the login manager could not start.\n");
        sd_bus_flush_close_unref(bus);
        return nullptr;
    }
    return LogindSession::Start(bus, sessionId);
}

} // namespace Qor2::Platform
