/*
 * Posts made-up window events, takes them back and checks what the key, mouse and pointer queries
 * then answer. The scripted state is shared by the whole process, so each test switches it on for
 * itself and off again at the end. Switching it on also clears what earlier events left.
 */
#include "platform/Keyboard.h"
#include "platform/ScriptedInput.h"

#include <gtest/gtest.h>

namespace {

using Qor2::Platform::WindowEvent;

// Turns scripted input on around each test, so that no held key or pointer position carries over
// to the next.
class ScriptedInputState : public ::testing::Test {
protected:
    void SetUp() override { Qor2::Platform::SetScriptedInput(true); }
    void TearDown() override { Qor2::Platform::SetScriptedInput(false); }

    // Posts one event and takes it straight away, so the queue is empty again for the next one.
    // The assertion leaves only this helper when it fails, not the calling test.
    static void Deliver(WindowEvent::Type type, int32_t code, bool extended)
    {
        WindowEvent event;
        event.type = type;
        event.key = { code, extended };
        Qor2::Platform::PostScriptedEvent(event);
        WindowEvent taken;
        ASSERT_TRUE(Qor2::Platform::TakeScriptedEvent(taken));
    }
};

// The side-specific numbers of a pair answer for their own side only; the
// pair's number for either.
TEST_F(ScriptedInputState, HeldKeysAnswerForTheirSideAndThePair)
{
    struct Case {
        int32_t code;
        // Passed on as the event's extended flag, which picks the side: 16 with the flag means
        // 161, without it 160.
        bool rightHand;
        std::vector<int32_t> down;
        std::vector<int32_t> up;
    };
    const Case cases[] = {
        { 16, false, { 16, 160 }, { 161, 17 } },
        { 16, true, { 16, 161 }, { 160 } },
        { 17, true, { 17, 163 }, { 162, 16 } },
        { 18, false, { 18, 164 }, { 165 } },
        { 'Q', false, { 'Q' }, { 'W', 0, -1 } },
    };
    // Each round releases its key at the end. A key left held would break later rounds, such as
    // the one for 17, which expects 16 to be up.
    for (const Case& c : cases) {
        Deliver(WindowEvent::Type::KeyDown, c.code, c.rightHand);
        for (const int32_t key : c.down)
            EXPECT_TRUE(Qor2::Platform::IsVirtualKeyDown(key)) << c.code << " holds " << key;
        for (const int32_t key : c.up)
            EXPECT_FALSE(Qor2::Platform::IsVirtualKeyDown(key)) << c.code << " leaves " << key;
        Deliver(WindowEvent::Type::KeyUp, c.code, c.rightHand);
        for (const int32_t key : c.down)
            EXPECT_FALSE(Qor2::Platform::IsVirtualKeyDown(key)) << c.code << " released, " << key;
    }
}

TEST_F(ScriptedInputState, ButtonsAndModifiersGoIntoTheMouseStateInOrderOfDelivery)
{
    Deliver(WindowEvent::Type::KeyDown, 17, false);
    WindowEvent press;
    press.type = WindowEvent::Type::MouseDown;
    press.button = Qor2::Platform::MouseButton::Right;
    press.x = 7;
    press.y = 9;
    // Copied from the press, so button and position are the same and only the type differs.
    WindowEvent release = press;
    release.type = WindowEvent::Type::MouseUp;
    Qor2::Platform::PostScriptedEvent(press);
    // Both events are queued before either is taken, so each must carry the state of its own
    // moment and not the final one.
    Qor2::Platform::PostScriptedEvent(release);
    WindowEvent taken;
    ASSERT_TRUE(Qor2::Platform::TakeScriptedEvent(taken));
    // The state includes the press itself and the Control key held since before it.
    EXPECT_EQ(taken.mouseState, Qor2::Platform::kMouseRight | Qor2::Platform::kMouseControl);
    ASSERT_TRUE(Qor2::Platform::TakeScriptedEvent(taken));
    // The release has already dropped its own button, while Control stays because no key-up was
    // sent.
    EXPECT_EQ(taken.mouseState, Qor2::Platform::kMouseControl);
    EXPECT_FALSE(Qor2::Platform::TakeScriptedEvent(taken));
    int32_t x = 0;
    int32_t y = 0;
    Qor2::Platform::GetScriptedPointer(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

// Does not use the fixture, because it has to begin with scripted input off.
TEST(ScriptedInputOff, PostsAreIgnoredAndTurningOnStartsClean)
{
    Qor2::Platform::SetScriptedInput(false);
    WindowEvent event;
    event.type = WindowEvent::Type::KeyDown;
    event.key = { 16, false };
    Qor2::Platform::PostScriptedEvent(event);
    // The event is dropped at once and not kept until scripted input is turned on.
    EXPECT_EQ(Qor2::Platform::PendingScriptedEvents(), 0);
    WindowEvent taken;
    EXPECT_FALSE(Qor2::Platform::TakeScriptedEvent(taken));

    Qor2::Platform::SetScriptedInput(true);
    Qor2::Platform::PostScriptedEvent(event);
    ASSERT_TRUE(Qor2::Platform::TakeScriptedEvent(taken));
    EXPECT_TRUE(Qor2::Platform::IsScriptedKeyDown(16));
    // Turning it on while it is already on must also reset the state.
    Qor2::Platform::SetScriptedInput(true);
    EXPECT_FALSE(Qor2::Platform::IsScriptedKeyDown(16)) << "held keys are forgotten";
    int32_t x = 0;
    int32_t y = 0;
    Qor2::Platform::GetScriptedPointer(x, y);
    // Only a key event has been delivered since the start, and that does not place the pointer.
    EXPECT_EQ(x, -1) << "the pointer is outside until an event places it";
    Qor2::Platform::SetScriptedInput(false);
}

} // namespace
