/*
 * Checks how SDL mouse, wheel and file-drop events become game messages. Each test pushes events,
 * pumps the window and reads back what the listener recorded. Positions go from window pixels to
 * game coordinates, and ones outside the game area get marked or clamped on the way. Button
 * messages also carry the buttons and modifier keys held and a double-click flag, and a group of
 * dropped files is gathered into one message.
 */
#include "tests/engine/graphics/WindowTestSupport.h"

using Qor2::MouseMessageData;
using Qor2::ScrollMessageData;
using WindowTests::RecordingListener;

namespace {

class GameWindowMouse : public WindowTests::WindowFixture { };

TEST_F(GameWindowMouse, PositionsAreMappedThroughScaleAndOffset)
{
    m_Window->SetScale(Qor2::Point_t<float>(2.0f, 2.0f));
    m_Window->SetOffset(Qor2::Point_t<float>(10.0f, 10.0f));
    // An SDL motion event holds buttons but no modifier keys, so Shift is set in SDL's own
    // keyboard state, and the message is expected to report it.
    SDL_SetModState(KMOD_LSHIFT);
    PushMotion(100, 50, SDL_BUTTON_LMASK);
    Pump();

    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_MOUSE_MOVE }));
    const auto& move = RecordingListener::Payload<MouseMessageData>(m_Listener->messages[0]);
    // The scale is applied before the offset is taken away: 100 * 2 - 10 = 190, and 50 * 2 - 10 =
    // 90 for y.
    EXPECT_FLOAT_EQ(move.x, 190.0f);
    EXPECT_FLOAT_EQ(move.y, 90.0f);
    EXPECT_EQ(move.GetButtons(), MouseMessageData::LeftButton | MouseMessageData::ShiftKey);
    EXPECT_FALSE(move.IsDoubleClick());
}

// Each axis is treated by itself. Below zero becomes -1, so x = -5 gives -1 while y stays 300, and
// past the far edge is held at the game size, so 900 gives 800. A value above 60000 counts as a
// wrapped negative and also becomes -1, not 800.
TEST_F(GameWindowMouse, PositionsOutsideTheGameAreaAreMarkedOrClamped)
{
    struct Case {
        const char* what;
        int x;
        int y;
        float gameX;
        float gameY;
    };
    const Case cases[] = {
        { "released left of the window", -5, 300, -1.0f, 300.0f },
        { "released above the window", 40, -1, 40.0f, -1.0f },
        { "released past the right edge", 900, 300, 800.0f, 300.0f },
        { "released on the bottom-right corner", 800, 600, 800.0f, 600.0f },
        { "a captured position beyond 60000", 65535, 10, -1.0f, 10.0f },
    };
    for (const Case& c : cases) {
        m_Listener->messages.clear();
        // The press lies inside the window and just the release moves outside, as when a drag ends
        // beyond the border.
        PushButton(true, SDL_BUTTON_LEFT, 400, 300);
        PushButton(false, SDL_BUTTON_LEFT, c.x, c.y);
        Pump();
        ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_LBUTTON_DOWN, Qor2::MSG_LBUTTON_UP })) << c.what;
        const auto& up = RecordingListener::Payload<MouseMessageData>(m_Listener->messages[1]);
        EXPECT_FLOAT_EQ(up.x, c.gameX) << c.what;
        EXPECT_FLOAT_EQ(up.y, c.gameY) << c.what;
        // A release reports the buttons still held after it, so its own button is no longer among
        // them.
        EXPECT_EQ(up.GetButtons() & MouseMessageData::LeftButton, 0) << c.what;
    }
}

TEST_F(GameWindowMouse, EachButtonHasItsMessagesAndADoubleClickIsAFlaggedDown)
{
    // The last argument is SDL's click count: 1 for a single click, 2 for a double one.
    PushButton(true, SDL_BUTTON_LEFT, 10, 10, 1);
    PushButton(false, SDL_BUTTON_LEFT, 10, 10, 1);
    PushButton(true, SDL_BUTTON_LEFT, 10, 10, 2);
    PushButton(false, SDL_BUTTON_LEFT, 10, 10, 2);
    PushButton(true, SDL_BUTTON_RIGHT, 10, 10, 2);
    PushButton(false, SDL_BUTTON_RIGHT, 10, 10, 2);
    PushButton(true, SDL_BUTTON_MIDDLE, 10, 10, 3);
    PushButton(false, SDL_BUTTON_MIDDLE, 10, 10, 3);
    Pump();

    ASSERT_EQ(m_Listener->Ids(),
        std::vector<int32_t>(
            { Qor2::MSG_LBUTTON_DOWN, Qor2::MSG_LBUTTON_UP, Qor2::MSG_LBUTTON_DOWN, Qor2::MSG_LBUTTON_UP,
                Qor2::MSG_RBUTTON_DOWN, Qor2::MSG_RBUTTON_UP, Qor2::MSG_MBUTTON_DOWN, Qor2::MSG_MBUTTON_UP }));
    // Just a press with a count of 2 is flagged, at indexes 2 and 4. The releases with the same
    // count are not, nor is the middle press with a count of 3.
    const bool expectedDoubleClick[] = { false, false, true, false, true, false, false, false };
    for (size_t i = 0; i < m_Listener->messages.size(); ++i) {
        EXPECT_EQ(RecordingListener::Payload<MouseMessageData>(m_Listener->messages[i]).IsDoubleClick(),
            expectedDoubleClick[i])
            << "message " << i;
    }
    const auto& rightDown = RecordingListener::Payload<MouseMessageData>(m_Listener->messages[4]);
    // Exactly the right button: the left one was released before and must not linger in the state.
    EXPECT_EQ(rightDown.GetButtons(), MouseMessageData::RightButton);
}

TEST_F(GameWindowMouse, WheelGivesNotchesMagnitudeAndDirection)
{
    struct Case {
        float preciseY;
        Uint32 direction;
        float delta;
        bool upward;
    };
    const Case cases[] = {
        { 1.0f, SDL_MOUSEWHEEL_NORMAL, 1.0f, true },
        { -1.0f, SDL_MOUSEWHEEL_NORMAL, -1.0f, false },
        { -2.5f, SDL_MOUSEWHEEL_NORMAL, -2.5f, false },
        { 1.0f, SDL_MOUSEWHEEL_FLIPPED, -1.0f, false },
    };
    for (const Case& c : cases) {
        m_Listener->messages.clear();
        SDL_Event event {};
        event.type = SDL_MOUSEWHEEL;
        // The cast drops the fraction, so -2.5 gives a whole-step value of -2. The expected delta
        // of -2.5 can therefore come only from preciseY.
        event.wheel.y = static_cast<Sint32>(c.preciseY);
        event.wheel.preciseY = c.preciseY;
        event.wheel.direction = c.direction;
        Push(event);
        Pump();
        ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_MOUSE_WHEEL })) << c.preciseY;
        const auto& scroll = RecordingListener::Payload<ScrollMessageData>(m_Listener->messages[0]);
        EXPECT_FLOAT_EQ(scroll.GetDelta(), c.delta);
        EXPECT_FLOAT_EQ(scroll.GetMagnitude(), std::fabs(c.delta));
        EXPECT_EQ(scroll.IsUpward(), c.upward);
    }

    m_Listener->messages.clear();
    // A purely horizontal turn has no vertical part and must send nothing, not a wheel message
    // with a delta of zero.
    SDL_Event sideways {};
    sideways.type = SDL_MOUSEWHEEL;
    sideways.wheel.x = 1;
    sideways.wheel.preciseX = 1.0f;
    Push(sideways);
    Pump();
    EXPECT_TRUE(m_Listener->messages.empty());
}

TEST_F(GameWindowMouse, LeavingTheWindowIsAMessageWithoutPayload)
{
    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    Pump();
    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_MOUSE_LEAVE }));
    EXPECT_FALSE(m_Listener->messages[0].GetData());
}

TEST_F(GameWindowMouse, FilesDroppedTogetherArriveInOneMessage)
{
    m_Window->SetAcceptFiles(true);
    SDL_Event begin {};
    begin.type = SDL_DROPBEGIN;
    Push(begin);
    for (const char* path : { "/tmp/first file.png", "/tmp/second.txt" }) {
        SDL_Event drop {};
        drop.type = SDL_DROPFILE;
        // SDL's rule is that whoever handles a drop event frees its path with SDL_free, so the
        // path must be a copy from SDL's allocator and not a string literal.
        drop.drop.file = SDL_strdup(path);
        Push(drop);
    }
    // This event closes the group: both paths, in the order dropped, are then delivered together.
    SDL_Event complete {};
    complete.type = SDL_DROPCOMPLETE;
    Push(complete);
    Pump();

    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_FILES_DROPPED }));
    const auto& dropped = RecordingListener::Payload<Qor2::DragDropMessageData>(m_Listener->messages[0]);
    ASSERT_EQ(dropped.GetPaths().Size(), 2);
    EXPECT_EQ(dropped.GetPaths()[0], "/tmp/first file.png");
    EXPECT_EQ(dropped.GetPaths()[1], "/tmp/second.txt");
}

} // namespace
