/*
 * Checks the window's own state: closing, focus, minimising, full screen, size, clipboard and
 * cursor. Most tests push SDL window events, pump them and compare the recorded messages with what
 * the window then says about itself, while others call the window directly. Changes of state are
 * reported once, so repeated events or calls must not repeat their message. Further fixtures set a
 * flag before the base set-up to get a window without the full-screen switch or one on a real
 * display. One test stands apart and makes its window by hand, without giving it to the
 * application.
 */
#include "tests/engine/graphics/WindowTestSupport.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/WindowHelpers.h"

using Qor2::TemplateMessageData;
using WindowTests::RecordingListener;

namespace {

class GameWindowState : public WindowTests::WindowFixture {
protected:
    // The message at this index must carry a bool, which the caller makes sure of by checking the
    // ids first. An index past the end makes at() throw.
    bool BoolOf(size_t index) const
    {
        return RecordingListener::Payload<TemplateMessageData<bool>>(m_Listener->messages.at(index)).GetValue();
    }
};

TEST_F(GameWindowState, ACloseRequestRefusedByAListenerKeepsTheGameRunning)
{
    // The listener cancels the close request while it is being delivered, and the window reads the
    // answer from that same payload.
    m_Listener->refuseClose = true;
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Pump();
    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_CLOSE_REQUEST }));
    EXPECT_TRUE(RecordingListener::Payload<Qor2::CancelMessage>(m_Listener->messages[0]).IsCancelled());
    EXPECT_TRUE(m_Application->IsRunning());
    EXPECT_TRUE(m_Window->HasNativeWindow());
}

TEST_F(GameWindowState, ACloseRequestNobodyRefusesEndsTheRun)
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Pump();
    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_CLOSE_REQUEST }));
    EXPECT_FALSE(RecordingListener::Payload<Qor2::CancelMessage>(m_Listener->messages[0]).IsCancelled());
    EXPECT_FALSE(m_Application->IsRunning());
}

TEST_F(GameWindowState, ActivationAndMinimisingAreSentOncePerChange)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Pump();
    EXPECT_TRUE(m_Window->IsMinimized());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Pump();

    // The second focus loss and the second minimise add nothing. Restoring differs: the first
    // event sends the end of minimising and then MSG_RESTORED, and the second sends MSG_RESTORED
    // again although nothing changed.
    ASSERT_EQ(m_Listener->Ids(),
        std::vector<int32_t>({ Qor2::MSG_ACTIVE_CHANGED, Qor2::MSG_ACTIVE_CHANGED, Qor2::MSG_MINIMIZED_CHANGED,
            Qor2::MSG_MINIMIZED_CHANGED, Qor2::MSG_RESTORED, Qor2::MSG_RESTORED }));
    EXPECT_FALSE(BoolOf(0));
    EXPECT_TRUE(BoolOf(1));
    EXPECT_TRUE(BoolOf(2));
    EXPECT_FALSE(BoolOf(3));
    EXPECT_FALSE(m_Window->IsMinimized());
    EXPECT_TRUE(m_Window->IsActive());
}

TEST_F(GameWindowState, LosingFocusInFullScreenMinimisesTheGame)
{
    m_Window->SetFullscreen(true);
    ASSERT_TRUE(m_Window->IsFullscreen());
    Pump();
    m_Listener->messages.clear();

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    EXPECT_TRUE(m_Window->IsMinimized());
    ASSERT_GE(m_Listener->messages.size(), 2u);
    // Minimising is reported before the loss of activity, though the focus event is what set both
    // off.
    EXPECT_EQ(m_Listener->messages[0].GetId(), Qor2::MSG_MINIMIZED_CHANGED);
    EXPECT_EQ(m_Listener->messages[1].GetId(), Qor2::MSG_ACTIVE_CHANGED);
}

TEST_F(GameWindowState, FullScreenChangesOnTheSameWindowAndReportsTheState)
{
    m_Window->SetFullscreen(true);
    // Asks for the state the window already has, so it must add no message; the expected list is
    // on once, then off once.
    m_Window->SetFullscreen(true);
    m_Window->SetFullscreen(false);
    EXPECT_TRUE(m_Window->HasNativeWindow());
    // Gathers the full-screen messages alone, as 1 or 0, since a switch may send others too. No
    // pump is needed before this, as they go out during the calls themselves.
    const std::vector<int32_t> fullscreenMessages = [&] {
        std::vector<int32_t> ids;
        for (size_t i = 0; i < m_Listener->messages.size(); ++i)
            if (m_Listener->messages[i].GetId() == Qor2::MSG_FULLSCREEN_CHANGED)
                ids.push_back(BoolOf(i) ? 1 : 0);
        return ids;
    }();
    EXPECT_EQ(fullscreenMessages, std::vector<int32_t>({ 1, 0 }));
}

TEST_F(GameWindowState, MaximisingAsksForFullScreenAndADisplayChangeReportsAWindow)
{
    PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    Pump();
    EXPECT_TRUE(m_Window->IsFullscreen());
    ASSERT_FALSE(m_Listener->messages.empty());
    EXPECT_EQ(m_Listener->messages[0].GetId(), Qor2::MSG_FULLSCREEN_CHANGED);
    EXPECT_TRUE(BoolOf(0));

    // A display change matters only to a window; full screen follows the desktop.
    m_Listener->messages.clear();
    // The same event is pushed twice: first in full screen, where it is ignored, then as a window,
    // where it sends the current state again although the mode has not changed.
    SDL_Event display {};
    display.type = SDL_DISPLAYEVENT;
    display.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    Push(display);
    Pump();
    EXPECT_TRUE(m_Listener->messages.empty());

    m_Window->SetFullscreen(false);
    Pump();
    m_Listener->messages.clear();
    Push(display);
    Pump();
    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_FULLSCREEN_CHANGED }));
    EXPECT_FALSE(BoolOf(0));
}

TEST_F(GameWindowState, AResizedWindowTakesTheGameSizeBackUntilTheDesktopInsists)
{
    // Resizing through SDL itself acts as the desktop would, going round the engine's own window
    // methods.
    SDL_Window* native = SDL_GetWindowFromID(m_Window->GetNativeWindowId());
    std::vector<int32_t> widths;
    for (int resize = 0; resize < 4; ++resize) {
        SDL_SetWindowSize(native, 1000, 700);
        Pump();
        widths.push_back(m_Window->GetClientRect().width);
    }
    // The first two resizes are undone and the width returns to 800. The third is accepted, and
    // from then on 1000 stays.
    EXPECT_EQ(widths, std::vector<int32_t>({ 800, 800, 1000, 1000 }));

    // Full screen and back: the count starts again.
    m_Window->SetFullscreen(true);
    m_Window->SetFullscreen(false);
    Pump();
    EXPECT_EQ(m_Window->GetClientRect().width, 800);
    SDL_SetWindowSize(native, 1000, 700);
    Pump();
    // With the old count this resize would have been accepted at once; as the first of a new
    // count, it is undone.
    EXPECT_EQ(m_Window->GetClientRect().width, 800);
}

class GameWindowStateWithoutFullscreenSwitch : public GameWindowState {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which makes the window with this setting.
        m_FullscreenSwitch = false;
        GameWindowState::SetUp();
    }
};

TEST_F(GameWindowStateWithoutFullscreenSwitch, MaximisingKeepsTheWindow)
{
    PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    Pump();
    EXPECT_FALSE(m_Window->IsFullscreen());
    EXPECT_TRUE(m_Listener->messages.empty());
}

TEST(GameWindowCreation, AnApplicationWithoutItsWindowDrainsTheEventsAndNothingHearsThem)
{
    WindowTests::DummyVideoDriver dummyVideo;
    auto application = boost::make_shared<WindowTests::WindowApplication>();
    g_Application = application;
    auto listener = boost::make_shared<RecordingListener>();
    application->GetMessageSender()->AddListener(listener);

    // Built with the application's message sender but never handed to the application, which
    // therefore has no window of its own to pass events to.
    auto window = Qor2::GameWindowDesktop::Create(application->GetMessageSender(), "Creation", 320, 240, true);
    ASSERT_TRUE(window->HasNativeWindow());
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    int turns = 0;
    // Each turn that handles an event returns true, and the loop ends once the queue is empty.
    while (application->DispatchWindowMessage())
        ++turns;
    EXPECT_GE(turns, 1);
    EXPECT_TRUE(listener->messages.empty());
    // The focus loss was taken from the queue without reaching this window, so its state must not
    // have changed.
    EXPECT_TRUE(window->IsActive());
    EXPECT_FALSE(window->DispatchOneMessage()) << "the queue was drained";
    EXPECT_EQ(window->GetTitle(), "Creation");
    EXPECT_EQ(window->GetClientRect().width, 320);
    EXPECT_EQ(window->GetClientRect().height, 240);

    // The window goes before the application whose message sender it was given.
    window.reset();
    g_Application.reset();
}

TEST_F(GameWindowState, TheApplicationRunsItsWindowsOwnPump)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The first call handles the one queued event, and the second finds nothing left and returns
    // false.
    EXPECT_TRUE(m_Application->DispatchWindowMessage());
    EXPECT_FALSE(m_Application->DispatchWindowMessage());
    EXPECT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_ACTIVE_CHANGED }));
    EXPECT_FALSE(m_Window->IsActive());
}

TEST_F(GameWindowState, ClipboardTextKeepsItsUnicode)
{
    // The literal is split because a hex escape takes in every hex digit that follows, so the "e"
    // would otherwise become part of \x9F.
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x98\x95";
    Qor2::SetClipboardText(text);
    EXPECT_EQ(Qor2::GetClipboardText(m_Window.get()).GetString(), text);
}

class GameWindowOnDisplay : public WindowTests::WindowFixture {
protected:
    void SetUp() override
    {
        // Set first, so that the base fixture already knows of it when it chooses the video
        // driver.
        m_OnDisplay = true;
        WindowFixture::SetUp();
    }
};

// The only test that moves the pointer: tests run side by side on one display.
// It reads no window messages but the cursor's own.
TEST_F(GameWindowOnDisplay, CursorAndPointerPositionFollowThePointer)
{
    if (!WindowTests::OnX11())
        GTEST_SKIP() << "the pointer can be placed only on a real display";
    int32_t originX = 0;
    int32_t originY = 0;
    m_Window->GetClientOrigin(originX, originY);
    // Takes a position relative to the window's client area and moves the pointer on the whole
    // desktop. Pumping SDL afterwards lets it take in the move before the position is read.
    const auto placePointer = [&](int x, int y) {
        SDL_WarpMouseGlobal(originX + x, originY + y);
        SDL_PumpEvents();
    };
    // Only the addresses of these two matter: each marks who asked for a cursor, and the same
    // address is used to release the request.
    int hand = 0;
    int beam = 0;
    placePointer(100, 100);
    m_Window->GetCursorRequests(1).PushBack(&hand);
    m_Window->GetCursorRequests(3).PushBack(&beam);
    m_Window->UpdateCursor(false);
    // Requests 1 and 3 are both open, and the higher number wins. Releasing 3 below brings back
    // the hand of request 1.
    EXPECT_EQ(m_Window->GetCurrentCursorId(), 3);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::IBeam);

    m_Window->ReleaseCursorRequest(3, &beam);
    m_Window->UpdateCursor(false);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Hand);

    // Outside the game area the arrow shows; the current id stays.
    placePointer(-50, 100);
    m_Window->UpdateCursor(false);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Arrow);
    EXPECT_EQ(m_Window->GetCurrentCursorId(), 1);

    // Back inside, the id's cursor returns only with a forced update.
    placePointer(100, 100);
    // The current id is still 1, so this update sees no change and leaves the arrow in place.
    m_Window->UpdateCursor(false);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Arrow);
    m_Window->UpdateCursor(true);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Hand);

    // A request at 8 outranks the hand at 1 and hides the cursor.
    m_Window->GetCursorRequests(8).PushBack(&hand);
    m_Window->UpdateCursor(false);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Hidden);

    int changes = 0;
    for (const Qor2::Message& message : m_Listener->messages)
        changes += message.GetId() == Qor2::MSG_CURSOR_CHANGED ? 1 : 0;
    // Matches the switches above: I-beam, hand, arrow, the forced hand and hidden. The unforced
    // update back inside changes nothing and is not counted.
    EXPECT_EQ(changes, 5);

    // The pointer in game coordinates: window pixels times the scale minus the offset.
    placePointer(100, 40);
    m_Window->SetScale(Qor2::Point_t<float>(2.0f, 2.0f));
    m_Window->SetOffset(Qor2::Point_t<float>(10.0f, 10.0f));
    int32_t x = 0;
    int32_t y = 0;
    Qor2::GetMousePosition(m_Window.get(), x, y);
    // The pointer is at 100, 40 in the window, so x is 100 * 2 - 10 = 190 and y is 40 * 2 - 10 =
    // 70.
    EXPECT_EQ(x, 190);
    EXPECT_EQ(y, 70);
    EXPECT_TRUE(m_Window->IsCursorInside());
}

} // namespace
