/*
 * Tests the session watcher against a fake login manager at the other end of a socket pair,
 * without a system bus. The fixture starts the fake first and then the source, which asks it for
 * the session and its state. Tests post signals, which the fake sends from its own thread in the
 * order posted, and read the resulting events by polling the source. Log text is gathered in the
 * fixture so that failures can be checked and shown.
 */
#include "platform/SessionWatch.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Qor2::Platform::SessionEvent;

// The object path returned for session "7". Signals from the other path below must be ignored.
constexpr const char* kSessionPath = "/org/freedesktop/login1/session/_37";
constexpr const char* kOtherSessionPath = "/org/freedesktop/login1/session/_38";
constexpr const char* kSession = "org.freedesktop.login1.Session";

struct Flag {
    // Only the pointer is copied into posted work, which runs later on another thread, so the name
    // has to be a string literal or live as long.
    const char* name;
    bool value;
};

// The login manager at the other end of a socket: it answers for session
// "7" and sends the signals a test posts, from a thread of its own.
class FakeLoginManager {
public:
    FakeLoginManager(int socket, bool locked, bool active)
        : m_Locked(locked)
        , m_Active(active)
    {
        sd_id128_t id;
        sd_id128_randomize(&id);
        sd_bus_new(&m_Bus);
        sd_bus_set_fd(m_Bus, socket, socket);
        // The two ends talk directly without a bus daemon, so this end has to take the server's
        // part in the handshake and supply an id.
        sd_bus_set_server(m_Bus, 1, id);
        // No daemon fills in a sender name here, so the fake puts the login manager's name on its
        // messages itself.
        sd_bus_set_sender(m_Bus, "org.freedesktop.login1");
        // A fallback on "/" receives calls for all object paths, both the manager's and the
        // session's.
        sd_bus_add_fallback(m_Bus, nullptr, "/", Answer, this);
        sd_bus_start(m_Bus);
        // Started last, when the bus and the other members are ready for use by the thread.
        m_Thread = std::thread([this] { Serve(); });
    }

    ~FakeLoginManager()
    {
        // The thread must have ended before the bus is released, since it uses the bus until it
        // sees the flag. That takes about one wait of the loop.
        m_Stop = true;
        m_Thread.join();
        sd_bus_flush_close_unref(m_Bus);
    }

    // Changes only what a later property request is told. No signal is sent.
    void SetActive(bool active) { m_Active = active; }

    // A negative flag sends the signal without arguments, as for Lock. With 0 or 1 it carries a
    // boolean, as for PrepareForSleep.
    void Signal(const char* path, const char* interface, const char* member, int flag)
    {
        // Captures the bare pointers, so the strings must outlive the call. The tests pass
        // literals and constants.
        Post([=](sd_bus* bus) {
            if (flag < 0)
                sd_bus_emit_signal(bus, path, interface, member, nullptr);
            else
                sd_bus_emit_signal(bus, path, interface, member, "b", flag);
        });
    }

    // PropertiesChanged with the values given and the names changed without
    // them; a text value rides along, as the login manager sends its state.
    void PropertiesChanged(
        const char* path, const char* interface, std::vector<Flag> changed, std::vector<std::string> invalidated)
    {
        // The lists are copied into the work, because the caller's own are gone by the time the
        // thread runs it.
        Post([=](sd_bus* bus) {
            sd_bus_message* message = nullptr;
            sd_bus_message_new_signal(bus, &message, path, "org.freedesktop.DBus.Properties", "PropertiesChanged");
            sd_bus_message_append(message, "s", interface);
            // The body has the signature "sa{sv}as": the interface, the changed values, then the
            // names alone. Each container must be closed before the next one is opened.
            sd_bus_message_open_container(message, 'a', "{sv}");
            sd_bus_message_append(message, "{sv}", "State", "s", "online");
            for (const Flag& flag : changed)
                sd_bus_message_append(message, "{sv}", flag.name, "b", flag.value);
            sd_bus_message_close_container(message);
            sd_bus_message_open_container(message, 'a', "s");
            for (const std::string& name : invalidated)
                sd_bus_message_append(message, "s", name.c_str());
            sd_bus_message_close_container(message);
            sd_bus_send(bus, message, nullptr);
            sd_bus_message_unref(message);
        });
    }

private:
    // Hands work over to the serving thread. A bus connection must not be used from two threads at
    // once, so signals are not sent from the test's thread.
    void Post(std::function<void(sd_bus*)> work)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.push_back(std::move(work));
    }

    void Serve()
    {
        while (!m_Stop) {
            // A positive result means that something was processed and more may be waiting, so
            // calls are answered until none is left.
            while (sd_bus_process(m_Bus, nullptr) > 0) { }
            std::vector<std::function<void(sd_bus*)>> posted;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                // Takes the whole list under the lock and runs it outside, so a test that posts
                // does not wait for bus traffic. The order of posting is kept.
                posted.swap(m_Posted);
            }
            for (const auto& work : posted)
                work(m_Bus);
            sd_bus_flush(m_Bus);
            // The time is in microseconds. Posting does not wake this wait, so new work or the
            // stop flag may go unseen for about 5 ms.
            sd_bus_wait(m_Bus, 5000);
        }
    }

    // Runs on the serving thread, while tests may call SetActive on theirs, which is why the two
    // state values are atomic.
    static int Answer(sd_bus_message* message, void* selfPointer, sd_bus_error*)
    {
        auto* self = static_cast<FakeLoginManager*>(selfPointer);
        if (sd_bus_message_is_method_call(message, "org.freedesktop.login1.Manager", "GetSession")) {
            const char* id = nullptr;
            sd_bus_message_read(message, "s", &id);
            // Any other id gets an error reply, whose text the test for an unknown session looks
            // for in the log.
            if (std::string(id) == "7")
                return sd_bus_reply_method_return(message, "o", kSessionPath);
            return sd_bus_reply_method_errorf(
                message, "org.freedesktop.login1.NoSuchSession", "No session '%s' known", id);
        }
        if (sd_bus_message_is_method_call(message, "org.freedesktop.DBus.Properties", "Get")) {
            const char* interface = nullptr;
            const char* property = nullptr;
            sd_bus_message_read(message, "ss", &interface, &property);
            // Any property other than LockedHint is answered with the active state.
            const bool value = std::string(property) == "LockedHint" ? self->m_Locked.load() : self->m_Active.load();
            return sd_bus_reply_method_return(message, "v", "b", value ? 1 : 0);
        }
        // Zero tells sd-bus that the message was not handled here.
        return 0;
    }

    sd_bus* m_Bus = nullptr;
    std::atomic<bool> m_Locked;
    std::atomic<bool> m_Active;
    std::atomic<bool> m_Stop { false };
    std::mutex m_Mutex;
    std::vector<std::function<void(sd_bus*)>> m_Posted;
    std::thread m_Thread;
};

// Owns both ends of the connection and the log text for one test.
class SessionWatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
    }
    void TearDown() override
    {
        // The source goes before the manager it talks to. The sink is put back last, so it still
        // catches lines logged on the way down, but before the fixture it captures is gone.
        m_Source.reset();
        m_Manager.reset();
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    void Start(bool locked, bool active, const std::string& sessionId = "7")
    {
        int sockets[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
        // The manager must be serving before the source is made: an unknown session already yields
        // a null source, so the reply is needed within that call.
        m_Manager = std::make_unique<FakeLoginManager>(sockets[0], locked, active);
        m_Source = Qor2::Platform::WatchSessionOverSocket(sockets[1], sessionId);
    }

    // The events that arrive until the count is reached (or time runs out).
    std::vector<SessionEvent> Collect(size_t count)
    {
        std::vector<SessionEvent> events;
        const uint64_t start = Qor2::Platform::GetMilliseconds();
        // The limit of 10 seconds keeps a lost event from hanging the test. The shorter list then
        // fails the comparison.
        while (events.size() < count && Qor2::Platform::GetMilliseconds() - start < 10000) {
            SessionEvent event;
            if (m_Source->Poll(event))
                events.push_back(event);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return events;
    }

    std::string m_Log;
    std::unique_ptr<FakeLoginManager> m_Manager;
    std::unique_ptr<Qor2::Platform::SessionSource> m_Source;

private:
    Qor2::Platform::LogSink m_PreviousSink;
};

TEST_F(SessionWatch, StartsFromTheSessionsStateWithoutNews)
{
    // Locked and inactive is the reverse of an ordinary session in use, so both values must really
    // have been asked for.
    Start(true, false);
    ASSERT_TRUE(m_Source) << m_Log;
    EXPECT_TRUE(m_Source->IsLocked());
    EXPECT_FALSE(m_Source->IsActive());
    SessionEvent event;
    // The starting state is available through the getters and must not be reported as a change as
    // well.
    EXPECT_FALSE(m_Source->Poll(event));
}

TEST_F(SessionWatch, AnUnknownSessionGivesNoSourceAndOneLogLine)
{
    Start(false, true, "99");
    EXPECT_FALSE(m_Source);
    EXPECT_NE(m_Log.find("No session '99' known"), std::string::npos) << m_Log;
}

TEST_F(SessionWatch, FollowsLocksActivityAndSleepOfOurSessionOnly)
{
    Start(false, true);
    ASSERT_TRUE(m_Source) << m_Log;
    FakeLoginManager& manager = *m_Manager;
    // The session becomes locked here, and this gives the first expected event.
    manager.Signal(kSessionPath, kSession, "Lock", -1);
    // The locker's hint after the lock request is no news.
    manager.PropertiesChanged(kSessionPath, kSession, { { "LockedHint", true } }, {});
    // Another session, and another interface of ours, change nothing.
    manager.Signal(kOtherSessionPath, kSession, "Unlock", -1);
    manager.PropertiesChanged(kOtherSessionPath, kSession, { { "Active", false } }, {});
    manager.PropertiesChanged(kSessionPath, "org.freedesktop.login1.Other", { { "Active", false } }, {});
    // This signal brings its own value, so the source needs no request to learn that the session
    // is inactive.
    manager.PropertiesChanged(kSessionPath, kSession, { { "Active", false } }, {});
    // A value named without itself is asked for.
    manager.SetActive(true);
    // The name comes without a value, so the source has to request it and gets the true set just
    // above.
    manager.PropertiesChanged(kSessionPath, kSession, {}, { "Active" });
    // The hint alone, without an Unlock signal, must count as unlocking.
    manager.PropertiesChanged(kSessionPath, kSession, { { "LockedHint", false } }, {});
    // Sleep is announced by the manager object and not by the session: 1 before suspending, 0
    // after resuming.
    manager.Signal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", 1);
    manager.Signal("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", 0);

    const std::vector<SessionEvent> expected = { SessionEvent::Locked, SessionEvent::Deactivated,
        SessionEvent::Activated, SessionEvent::Unlocked, SessionEvent::Suspending, SessionEvent::Resumed };
    // Ten signals give six events, and their order must match the order of posting.
    EXPECT_EQ(Collect(expected.size()), expected);
    EXPECT_FALSE(m_Source->IsLocked());
    EXPECT_TRUE(m_Source->IsActive());
}

} // namespace
