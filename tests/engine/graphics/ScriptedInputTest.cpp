/*
 * Tests input played by a script in place of the desktop's, and the replay files that store such
 * input. The fixture tests post events through ScriptedInput, or push them into SDL's queue as the
 * desktop would, then call Pump so that they reach the listener as engine messages. Posting alone
 * changes nothing: key queries follow delivery, so the order of post, pump and check matters. The
 * replay test needs no window; it writes steps to a temporary folder, reads them back and then
 * tries malformed lines.
 */
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/graphics/InputReplay.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/graphics/ScriptedInput.h"
#include "engine/graphics/WindowHelpers.h"
#include "platform/FileSystem.h"
#include "platform/ScriptedInput.h"

using Qor2::KeyboardMessageData;
using Qor2::MouseMessageData;
using WindowTests::RecordingListener;

namespace {

// A scripted player's input through the real window's pump.
class ScriptedInputTest : public WindowTests::WindowFixture {
protected:
    // A missing message or one with another payload throws, so a wrong sequence fails the test
    // instead of giving a meaningless reference. The reference points into the recorded message,
    // so don't keep it after clearing the list.
    const MouseMessageData& Mouse(size_t index) const
    {
        return RecordingListener::Payload<MouseMessageData>(m_Listener->messages.at(index));
    }
};

TEST_F(ScriptedInputTest, ShiftAndAClickArriveAsTheDesktopsAndTheQueriesSeeThem)
{
    Qor2::ScriptedInput input(m_Window);
    EXPECT_FALSE(Qor2::IsKeyDown(Qor2::KEY_SHIFT));
    input.KeyDown(Qor2::KEY_SHIFT);
    input.Click(120.0f, 340.0f);
    EXPECT_FALSE(Qor2::IsKeyDown(Qor2::KEY_SHIFT)) << "held once delivered, not when posted";
    Pump();
    EXPECT_TRUE(Qor2::IsKeyDown(Qor2::KEY_SHIFT));
    // Pressing the general shift key also marks the left one as held, but not the right one.
    EXPECT_TRUE(Qor2::IsKeyDown(Qor2::KEY_LSHIFT));
    EXPECT_FALSE(Qor2::IsKeyDown(Qor2::KEY_RSHIFT));
    EXPECT_FALSE(Qor2::IsKeyDown(Qor2::KEY_CONTROL));
    // One Click arrives as three messages, move, press and release, after the key press. ASSERT
    // stops the test here on a mismatch, as the checks below pick messages by index.
    ASSERT_EQ(m_Listener->Ids(),
        std::vector<int32_t>(
            { Qor2::MSG_KEY_DOWN, Qor2::MSG_MOUSE_MOVE, Qor2::MSG_LBUTTON_DOWN, Qor2::MSG_LBUTTON_UP }));
    EXPECT_EQ(RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[0]).GetKeyCode(), Qor2::KEY_SHIFT);
    EXPECT_FLOAT_EQ(Mouse(1).x, 120.0f);
    EXPECT_FLOAT_EQ(Mouse(1).y, 340.0f);
    // The button flags give the state after the event: the press includes the left button, the
    // release no longer does, and shift stays set in both because its key is still down.
    EXPECT_EQ(Mouse(2).GetButtons(), MouseMessageData::LeftButton | MouseMessageData::ShiftKey);
    EXPECT_EQ(Mouse(3).GetButtons(), MouseMessageData::ShiftKey);
    // Hovering asks where the pointer is: the last place given.
    int32_t x = 0;
    int32_t y = 0;
    Qor2::GetMousePosition(m_Window.get(), x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 340);

    input.KeyUp(Qor2::KEY_SHIFT);
    Pump();
    EXPECT_FALSE(Qor2::IsKeyDown(Qor2::KEY_SHIFT));
}

TEST_F(ScriptedInputTest, TheDesktopsInputIsDroppedWhileAScriptPlaysAndCountsAgainAfter)
{
    {
        // The script's lifetime is the switch: desktop input is dropped while this object exists,
        // and the end of the block lets it through again.
        Qor2::ScriptedInput input(m_Window);
        PushKey(true, SDLK_a, SDL_SCANCODE_A);
        PushMotion(10, 10);
        PushText("x");
        input.Type("No");
        Pump();
        // Three desktop events were pushed before the script typed, yet just the two characters of
        // "No" arrive.
        ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_CHAR, Qor2::MSG_CHAR }));
        EXPECT_EQ(RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[0]).GetCharacter(), 'N');
        // Left unpumped on purpose, so that one event is still waiting when the script ends.
        input.KeyDown(Qor2::KEY_F1 + 4);
        EXPECT_EQ(Qor2::Platform::PendingScriptedEvents(), 1);
    }
    EXPECT_EQ(Qor2::Platform::PendingScriptedEvents(), 0) << "what was not delivered is forgotten";
    m_Listener->messages.clear();
    // The same motion that was dropped during the script now arrives, as its one message.
    PushMotion(10, 10);
    Pump();
    EXPECT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_MOUSE_MOVE }));
    EXPECT_FALSE(Qor2::IsKeyDown(Qor2::KEY_F1 + 4));
}

TEST(InputReplay, StepsComeBackAsWrittenAndABrokenLineIsRefused)
{
    const std::string folder = TestSupport::MakeTempFolder("replay");
    std::vector<Qor2::ReplayStep> written(4);
    // Two steps share frame 3, so reading must keep their order as well as their frame numbers.
    written[0].frame = 3;
    written[0].event.type = Qor2::Platform::WindowEvent::Type::MouseDown;
    written[0].event.x = 400;
    written[0].event.y = -2;
    written[0].event.button = Qor2::Platform::MouseButton::Right;
    written[1].frame = 3;
    written[1].event.type = Qor2::Platform::WindowEvent::Type::KeyDown;
    written[1].event.key = { 17, true };
    written[2].frame = 90;
    written[2].event.type = Qor2::Platform::WindowEvent::Type::Text;
    // The text holds a two-byte UTF-8 character and a space, although spaces also separate the
    // fields of a line. In this literal the space ends the \xAB escape; a 2 directly after it
    // would be read as part of the escape.
    written[2].event.text = "Zo\xC3\xAB 2";
    written[3].frame = 91;
    written[3].event.type = Qor2::Platform::WindowEvent::Type::KeyUp;
    written[3].event.key = { 116, false };
    ASSERT_TRUE(Qor2::WriteInputReplay(folder + "/run.replay", written));

    std::vector<Qor2::ReplayStep> read;
    ASSERT_TRUE(Qor2::ReadInputReplay(folder + "/run.replay", read));
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].frame, written[i].frame) << i;
        EXPECT_EQ(read[i].event.type, written[i].event.type) << i;
        EXPECT_EQ(read[i].event.x, written[i].event.x) << i;
        EXPECT_EQ(read[i].event.y, written[i].event.y) << i;
        EXPECT_EQ(read[i].event.button == Qor2::Platform::MouseButton::Right,
            written[i].event.button == Qor2::Platform::MouseButton::Right)
            << i;
        EXPECT_EQ(read[i].event.key.code, written[i].event.key.code) << i;
        EXPECT_EQ(read[i].event.key.extended, written[i].event.key.extended) << i;
        EXPECT_EQ(read[i].event.text, written[i].event.text) << i;
    }

    // In turn: an unknown event name, seven fields instead of eight, a negative frame, a malformed
    // text field and a surplus field.
    for (const char* broken : { "5 jump 0 0 0 0 0 -\n", "5 move 0 0 0 0 0\n", "-1 move 0 0 0 0 0 -\n",
             "5 text 0 0 0 0 0 4g\n", "5 move 0 0 0 0 0 - extra\n" }) {
        // A valid line comes first, so the reader has already met a good step when it reaches the
        // broken one. The whole file must still be refused and the list left empty, with neither
        // that step nor the results of an earlier read in it.
        ASSERT_TRUE(
            Qor2::Platform::WriteFileAtomically(folder + "/bad.replay", std::string("1 move 1 1 0 0 0 -\n") + broken));
        EXPECT_FALSE(Qor2::ReadInputReplay(folder + "/bad.replay", read)) << broken;
        EXPECT_TRUE(read.empty()) << broken;
    }
    EXPECT_FALSE(Qor2::ReadInputReplay(folder + "/missing.replay", read));
}

} // namespace
