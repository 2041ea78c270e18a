/*
 * Checks how the window and the main loop react when the desktop session is locked, switched away
 * from, put to sleep or woken. The tests take a shared queue from UseFakeSession, put session
 * events into it and pump the window, which then sends messages and updates its inactive state.
 * Locking and being switched away count separately, and sleep matters only to a full-screen game.
 * The last test runs the real main loop with a task and a replaced sleeper that both write to one
 * list, so the order of frames and idle turns can be read from it.
 */
#include "tests/engine/graphics/WindowTestSupport.h"

#include "platform/Clock.h"
#include "platform/StopSignals.h"

#include <utility>

namespace {

using Qor2::Platform::SessionEvent;
using WindowTests::RecordingListener;

// Each message with whether the window called the session inactive when it
// went out.
class SessionStateListener : public Qor2::iMessageListener {
public:
    explicit SessionStateListener(const Qor2::GameWindow& window)
        : m_Window(window)
    {
    }
    void OnMessage(const Qor2::Message& message) override
    {
        // The flag is read while the message is being delivered, so each pair shows the window's
        // state at that moment and not after the pump.
        seen.emplace_back(message.GetId(), m_Window.IsSessionInactive());
    }
    std::vector<std::pair<int32_t, bool>> seen;

private:
    // A reference, so the window has to outlive this listener's last message.
    const Qor2::GameWindow& m_Window;
};

using GameWindowSession = WindowTests::WindowFixture;

TEST_F(GameWindowSession, LocksAndLogOffsSendTheirMessagesAndHoldTheSessionInactive)
{
    const auto session = UseFakeSession();
    const auto listener = boost::make_shared<SessionStateListener>(*m_Window);
    m_Application->GetMessageSender()->AddListener(listener);

    *session = { SessionEvent::Locked, SessionEvent::Deactivated };
    Pump();
    EXPECT_TRUE(m_Window->IsSessionInactive());
    *session = { SessionEvent::Unlocked };
    Pump();
    EXPECT_TRUE(m_Window->IsSessionInactive()) << "unlocked, but another session is in front";
    *session = { SessionEvent::Activated };
    Pump();
    EXPECT_FALSE(m_Window->IsSessionInactive());

    // Going inactive is told first, coming back once the flag is clear.
    EXPECT_EQ(listener->seen,
        (std::vector<std::pair<int32_t, bool>> { { Qor2::MSG_SESSION_LOCKED, false },
            { Qor2::MSG_SESSION_LOGGED_OFF, true }, { Qor2::MSG_SESSION_UNLOCKED, true },
            { Qor2::MSG_SESSION_LOGGED_ON, true } }));
}

TEST_F(GameWindowSession, ASessionLockedAtTheStartIsInactiveWithoutNews)
{
    // No event is queued, so the inactive state can come only from what the session reports at the
    // start, and no message may go out for it.
    UseFakeSession(true, true);
    Pump();
    EXPECT_TRUE(m_Window->IsSessionInactive());
    EXPECT_TRUE(m_Listener->messages.empty());
}

// The minimised messages a suspend and a resume bring.
std::vector<bool> MinimisedMessages(const RecordingListener& listener)
{
    std::vector<bool> values;
    // Other messages, such as those about activation, are skipped, so a test can check the
    // minimised values alone.
    for (const Qor2::Message& message : listener.messages)
        if (message.GetId() == Qor2::MSG_MINIMIZED_CHANGED)
            values.push_back(RecordingListener::Payload<Qor2::TemplateMessageData<bool>>(message).GetValue());
    return values;
}

TEST_F(GameWindowSession, SleepMinimisesAFullScreenGameAndWakingRestoresIt)
{
    const auto session = UseFakeSession();
    m_Window->SetFullscreen(true);
    ASSERT_TRUE(m_Window->IsFullscreen());
    Pump();
    // Drops the messages of the switch to full screen, so that only those of sleeping and waking
    // are compared.
    m_Listener->messages.clear();

    *session = { SessionEvent::Suspending };
    Pump();
    EXPECT_TRUE(m_Window->IsMinimized());
    *session = { SessionEvent::Resumed };
    Pump();
    EXPECT_FALSE(m_Window->IsMinimized());
    EXPECT_EQ(MinimisedMessages(*m_Listener), std::vector<bool>({ true, false }));
}

TEST_F(GameWindowSession, SleepLeavesAWindowAlone)
{
    const auto session = UseFakeSession();
    *session = { SessionEvent::Suspending };
    Pump();
    EXPECT_FALSE(m_Window->IsMinimized());
    *session = { SessionEvent::Resumed };
    Pump();
    EXPECT_TRUE(m_Listener->messages.empty());
}

// Counts frames; the second one locks the session, the fourth stops the run.
class LockingTask : public Qor2::iTask {
public:
    LockingTask(std::vector<std::string>& steps, std::shared_ptr<WindowTests::FakeSessionSource::Queue> session)
        : m_Steps(steps)
        , m_Session(std::move(session))
    {
    }
    void Update(int32_t) override
    {
        // Frame 2 puts the lock into the queue, where it waits for the loop to read it. The step
        // is recorded first, so that frame still counts as run.
        m_Steps.push_back("frame");
        if (++m_Frames == 2)
            m_Session->push_back(SessionEvent::Locked);
        if (m_Frames == 4)
            Qor2::Platform::RequestStop();
    }

private:
    // Belongs to the test, which must keep the list alive until the loop has ended.
    std::vector<std::string>& m_Steps;
    std::shared_ptr<WindowTests::FakeSessionSource::Queue> m_Session;
    int m_Frames = 0;
};

TEST_F(GameWindowSession, TheMainLoopIdlesWhileTheSessionIsLockedAndGoesOnAfter)
{
    const auto session = UseFakeSession();
    std::vector<std::string> steps;
    int idleTurns = 0;
    // Besides standing in for the wait, this ends the lock: no frame runs while the session is
    // inactive, so the task could not do it. The third idle turn queues the unlock.
    const Qor2::Platform::Sleeper previous = Qor2::Platform::SetSleeper([&](uint32_t ms) {
        // The main loop also sleeps between frames, and only the length used for an inactive
        // session marks an idle turn.
        if (ms != Qor2::Application::kSuspendedSleepMs)
            return; // the pacing of frames
        steps.push_back("idle");
        if (++idleTurns == 3)
            session->push_back(SessionEvent::Unlocked);
    });
    const auto tasks = boost::make_shared<Qor2::TaskManagerTimed>();
    tasks->AddTask(boost::make_shared<LockingTask>(steps, session));
    m_Application->HoldTaskManager(tasks);

    m_Application->MainLoop();
    // The replaced sleeper refers to locals of this test, so it must be removed before they go out
    // of scope.
    Qor2::Platform::SetSleeper(previous);
    // Two frames up to the lock, three idle turns up to the unlock, then frames 3 and 4, the last
    // of which asks for the stop.
    EXPECT_EQ(steps, (std::vector<std::string> { "frame", "frame", "idle", "idle", "idle", "frame", "frame" }));
    EXPECT_FALSE(m_Window->IsSessionInactive());
}

} // namespace
