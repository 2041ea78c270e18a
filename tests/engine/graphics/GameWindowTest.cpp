/*
 * Checks how window input is translated for the game: mouse points into game coordinates, cursor
 * requests into one winning cursor, virtual keys into engine key codes and typed characters into
 * comparable strokes. Two tests build their own window on a fresh message sender and drive it
 * through its setters and request lists. The others use plain lookups and values, so no test
 * depends on what another left behind.
 */
#include "engine/core/MessageSender.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/graphics/KeyStroke.h"
#include "engine/graphics/WindowHelpers.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// A coordinate is multiplied by the scale and then reduced by the offset: 100 at scale 2 and
// offset 10 gives 190. Results below zero become -1, while results past the game size stop at 800
// or 600. A raw 65535 also counts as outside and gives -1, although 60000 at scale 0.5 is merely
// clamped to 600. The axes are judged separately, so x can be -1 while y is valid.
TEST(GameWindow, WindowToGameMarksOutsidePointsAndClampsAtTheGameSize)
{
    struct Case {
        float scale;
        float offset;
        float x;
        float y;
        float gameX;
        float gameY;
    };
    const Case cases[] = {
        { 1.0f, 0.0f, 65535.0f, 10.0f, -1.0f, 10.0f },
        { 1.0f, 0.0f, 800.0f, 600.0f, 800.0f, 600.0f },
        { 1.0f, 0.0f, 799.5f, 0.0f, 799.5f, 0.0f },
        { 1.0f, 0.0f, -0.5f, 900.0f, -1.0f, 600.0f },
        { 2.0f, 10.0f, 100.0f, 5.0f, 190.0f, 0.0f },
        { 2.0f, 10.0f, 4.0f, 4.9f, -1.0f, -1.0f },
        { 0.5f, 0.0f, 1700.0f, 60000.0f, 800.0f, 600.0f },
    };
    Qor2::GameWindowDesktop window(boost::make_shared<Qor2::MessageSender>(), true);
    window.SetSize(800, 600);
    for (const Case& c : cases) {
        window.SetScale(Qor2::Point_t<float>(c.scale, c.scale));
        window.SetOffset(Qor2::Point_t<float>(c.offset, c.offset));
        float x = c.x;
        float y = c.y;
        window.WindowToGame(x, y);
        EXPECT_FLOAT_EQ(x, c.gameX) << c.x << " at scale " << c.scale;
        EXPECT_FLOAT_EQ(y, c.gameY) << c.y << " at scale " << c.scale;
    }
}

// The priority is the highest id whose request list still has an entry, or 0 when none has.
// Requesters are told apart by address, so the values of the two integers do not matter.
TEST(GameWindow, TheHighestRequestedCursorIdWins)
{
    Qor2::GameWindowDesktop window(boost::make_shared<Qor2::MessageSender>(), true);
    int first = 0;
    int second = 0;
    EXPECT_EQ(window.GetTopCursorPriority(), 0);
    window.GetCursorRequests(1).PushBack(&first);
    window.GetCursorRequests(3).PushBack(&second);
    window.GetCursorRequests(3).PushBack(&second);
    EXPECT_EQ(window.GetTopCursorPriority(), 3);

    window.ReleaseCursorRequest(3, &first); // not in the list: nothing happens
    window.ReleaseCursorRequest(3, &second);
    EXPECT_EQ(window.GetTopCursorPriority(), 3) << "a requester standing twice holds the id until released twice";
    window.ReleaseCursorRequest(3, &second);
    EXPECT_EQ(window.GetTopCursorPriority(), 1);
    window.ReleaseCursorRequest(1, &first);
    EXPECT_EQ(window.GetTopCursorPriority(), 0);
}

// Ids 1 and 2 share the hand, and ids outside the table, such as -1 and 9, fall back to the arrow.
TEST(GameWindow, CursorIdsChooseSystemCursors)
{
    using Qor2::eSystemCursor;
    const std::pair<int32_t, eSystemCursor> cases[] = {
        { -1, eSystemCursor::Arrow },
        { 0, eSystemCursor::Arrow },
        { 1, eSystemCursor::Hand },
        { 2, eSystemCursor::Hand },
        { 3, eSystemCursor::IBeam },
        { 4, eSystemCursor::Wait },
        { 5, eSystemCursor::AppStarting },
        { 6, eSystemCursor::Help },
        { 7, eSystemCursor::No },
        { 8, eSystemCursor::Hidden },
        { 9, eSystemCursor::Arrow },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Qor2::GameWindow::SystemCursorForId(c.first), c.second) << c.first;
}

TEST(KeyCodes, VirtualKeysMapToEngineCodes)
{
    const std::pair<int32_t, int32_t> cases[] = {
        { 112, Qor2::KEY_F1 }, // F1
        { 135, Qor2::KEY_F1 + 23 }, // F24
        { 91, Qor2::KEY_LWINDOWS }, // never KEY_WINDOWS
        { 92, Qor2::KEY_RWINDOWS }, { 'A', Qor2::KEY_NONE }, { '5', Qor2::KEY_NONE }, { 16, Qor2::KEY_SHIFT },
        { 161, Qor2::KEY_RSHIFT }, { 13, Qor2::KEY_ENTER }, { 101, Qor2::KEY_NUMPAD0 + 5 }, { 190, Qor2::KEY_PERIOD },
        { 0, Qor2::KEY_NONE }, { 186, Qor2::KEY_NONE }, // ";" has no engine code
    };
    for (const auto& c : cases)
        EXPECT_EQ(Qor2::VirtualKeyToKeyCode(c.first), c.second) << c.first;

    // Every code but KEY_WINDOWS comes back from its own virtual key.
    for (int32_t code = 1; code < Qor2::KEY_COUNT; ++code) {
        // KEY_WINDOWS shares virtual key 91 with KEY_LWINDOWS, and the reverse lookup answers the
        // latter, so this code cannot make the round trip.
        if (code == Qor2::KEY_WINDOWS)
            continue;
        EXPECT_EQ(Qor2::VirtualKeyToKeyCode(Qor2::GetKeyCodeEntry(code).virtualKey), code) << code;
    }
    EXPECT_EQ(Qor2::GetKeyCodeEntry(Qor2::KEY_WINDOWS).virtualKey, 91);
    // KEY_COUNT is one past the last code tried above; the lookups answer it with neutral values,
    // 0 and false.
    EXPECT_EQ(Qor2::GetKeyCodeEntry(Qor2::KEY_COUNT).virtualKey, 0);
    EXPECT_FALSE(Qor2::IsKeyDown(Qor2::KEY_COUNT));
}

TEST(KeyStroke, StrokesMatchByKeyCodeAndLowerCaseText)
{
    const Qor2::KeyStroke fireY('y');
    EXPECT_EQ(fireY.GetText().GetString(), "y");
    EXPECT_TRUE(fireY.HasText());
    EXPECT_TRUE(fireY.Matches(Qor2::KeyStroke('Y')));
    EXPECT_FALSE(fireY.Matches(Qor2::KeyStroke('n')));
    // A special key's stroke never matches a character stroke.
    EXPECT_FALSE(Qor2::KeyStroke(27).Matches(Qor2::KeyStroke(27, Qor2::KEY_ESCAPE)));
    // Case folding reaches past ASCII: 0xC9 and 0xE9 are the capital and the small e with an acute
    // accent.
    EXPECT_TRUE(Qor2::KeyStroke(0x00C9).Matches(Qor2::KeyStroke(0x00E9)));

    const Qor2::KeyStroke none(0);
    EXPECT_FALSE(none.HasText());
    EXPECT_EQ(none.GetText().GetString(), "");
}

} // namespace
