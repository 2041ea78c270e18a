/*
 * Feeds made-up SDL key and text events to a window and checks the messages a listener gets from
 * them. Events are pushed in the order a desktop would send them, Pump lets the window handle
 * them, and the recorded ids and payloads are then compared. A key press gives a key message with
 * a code, a character and a side, while text gives separate character messages. Some keys break
 * that split by typing a character of their own, and Escape can also end full screen. The second
 * fixture turns the full-screen switch off to show that Escape then leaves the mode alone.
 */
#include "tests/engine/graphics/WindowTestSupport.h"

#include "engine/graphics/KeyCodes.h"

using Qor2::KeyboardMessageData;
using WindowTests::RecordingListener;

namespace {

class GameWindowKeyboard : public WindowTests::WindowFixture { };

// One row of the key table: the SDL key that goes in and the payload expected in both its down and
// its up message.
struct KeyCase {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    // When false, neither press nor release may send anything, and the fields after this one are
    // not read.
    bool sendsKeyMessage;
    int32_t code;
    int32_t character;
    // 0 for a key without a side, 1 for left and 2 for right, apart from the right Shift row.
    int32_t side;
    // Tells apart keys that share a code: both Control keys have KEY_CONTROL as code, but the
    // right one has KEY_RCONTROL here. For a key without a side it equals the code.
    int32_t specificCode;
};

// Letters and digits carry KEY_NONE and are known by their character alone. Function and keypad
// keys are counted from the first of their run, so F5 is KEY_F1 + 4 and keypad 5 is KEY_NUMPAD0 +
// 5.
const KeyCase kKeyCases[] = {
    { "letter A", SDLK_a, SDL_SCANCODE_A, true, Qor2::KEY_NONE, 'A', 0, Qor2::KEY_NONE },
    { "digit 7", SDLK_7, SDL_SCANCODE_7, true, Qor2::KEY_NONE, '7', 0, Qor2::KEY_NONE },
    { "left Control", SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, Qor2::KEY_CONTROL, 0, 1, Qor2::KEY_LCONTROL },
    { "right Control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, true, Qor2::KEY_CONTROL, 0, 2, Qor2::KEY_RCONTROL },
    { "right Alt", SDLK_RALT, SDL_SCANCODE_RALT, true, Qor2::KEY_ALT, 0, 2, Qor2::KEY_RALT },
    // Both Shift keys give the left one's code: the desktop tells them apart
    // by no flag the engine reads.
    { "left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, Qor2::KEY_SHIFT, 0, 1, Qor2::KEY_LSHIFT },
    { "right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, true, Qor2::KEY_SHIFT, 0, 1, Qor2::KEY_LSHIFT },
    { "left Windows", SDLK_LGUI, SDL_SCANCODE_LGUI, true, Qor2::KEY_WINDOWS, 0, 1, Qor2::KEY_LWINDOWS },
    { "right Windows", SDLK_RGUI, SDL_SCANCODE_RGUI, true, Qor2::KEY_WINDOWS, 0, 2, Qor2::KEY_RWINDOWS },
    { "keypad 5", SDLK_KP_5, SDL_SCANCODE_KP_5, true, Qor2::KEY_NUMPAD0 + 5, '5', 0, Qor2::KEY_NUMPAD0 + 5 },
    { "keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, true, Qor2::KEY_NUMPAD0, '0', 0, Qor2::KEY_NUMPAD0 },
    { "F5", SDLK_F5, SDL_SCANCODE_F5, true, Qor2::KEY_F1 + 4, 0, 0, Qor2::KEY_F1 + 4 },
    { "F24", SDLK_F24, SDL_SCANCODE_F24, true, Qor2::KEY_F1 + 23, 0, 0, Qor2::KEY_F1 + 23 },
    { "main-block =", SDLK_EQUALS, SDL_SCANCODE_EQUALS, true, Qor2::KEY_EQUALS, '+', 0, Qor2::KEY_EQUALS },
    { "Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, true, Qor2::KEY_DELETE, 127, 0, Qor2::KEY_DELETE },
    { "semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, false, 0, 0, 0, 0 },
    { "slash", SDLK_SLASH, SDL_SCANCODE_SLASH, false, 0, 0, 0, 0 },
};

TEST_F(GameWindowKeyboard, KeysTranslateThroughTheKeyTable)
{
    for (const KeyCase& c : kKeyCases) {
        // Each row starts from an empty record, so its ids can be compared as a whole list.
        m_Listener->messages.clear();
        PushKey(true, c.sym, c.scancode);
        PushKey(false, c.sym, c.scancode);
        Pump();
        if (!c.sendsKeyMessage) {
            EXPECT_TRUE(m_Listener->messages.empty()) << c.what;
            continue;
        }
        // Asserted, not just expected, because the loop below reads each payload as keyboard data
        // and needs the right messages to be there.
        ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_KEY_DOWN, Qor2::MSG_KEY_UP })) << c.what;
        for (const Qor2::Message& message : m_Listener->messages) {
            const auto& key = RecordingListener::Payload<KeyboardMessageData>(message);
            EXPECT_EQ(key.GetKeyCode(), c.code) << c.what;
            EXPECT_EQ(key.GetCharacter(), c.character) << c.what;
            EXPECT_EQ(key.GetSide(), c.side) << c.what;
            EXPECT_EQ(key.GetSpecificCode(), c.specificCode) << c.what;
            EXPECT_FALSE(key.IsRepeat()) << c.what;
        }
    }
}

TEST_F(GameWindowKeyboard, ATypedLetterComesBetweenItsKeyMessages)
{
    PushKey(true, SDLK_a, SDL_SCANCODE_A);
    PushText("a");
    PushKey(false, SDLK_a, SDL_SCANCODE_A);
    Pump();

    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_KEY_DOWN, Qor2::MSG_CHAR, Qor2::MSG_KEY_UP }));
    const auto& down = RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[0]);
    const auto& typed = RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[1]);
    EXPECT_EQ(down.GetCharacter(), 'A');
    // The character of a key message is the upper-case 'A' although no Shift is held, while its
    // text is lower case.
    EXPECT_EQ(down.GetText().GetString(), "a");
    EXPECT_EQ(typed.GetCharacter(), 'a');
    // A typed character has no key code, so a match with the key message has to rest on the
    // character or text.
    EXPECT_EQ(typed.GetKeyCode(), Qor2::KEY_NONE);
    // A fire key "a" answers to both: the case does not count.
    EXPECT_TRUE(down.Matches(typed));
}

TEST_F(GameWindowKeyboard, OneTextEventOfSeveralCharactersSendsOneMessageEach)
{
    // Ten bytes of UTF-8 hold four characters of one, two, three and four bytes, so splitting by
    // byte would send too many messages.
    PushText("a\xC3\x89\xE2\x82\xAC\xF0\x9F\x98\x80"); // a, É, euro sign, an emoji
    Pump();

    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>(4, Qor2::MSG_CHAR));
    // Whole code points, not UTF-16 halves: the emoji is the single value 0x1F600. É, the bytes C3
    // 89, gives 0xC9.
    const int32_t characters[] = { 'a', 0xC9, 0x20AC, 0x1F600 };
    // The text is in lower case while the character keeps its case, so É arrives with character
    // 0xC9 but with the text é, the bytes C3 A9.
    const char* texts[] = { "a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80" };
    for (size_t i = 0; i < 4; ++i) {
        const auto& typed = RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[i]);
        EXPECT_EQ(typed.GetCharacter(), characters[i]) << i;
        EXPECT_EQ(typed.GetText().GetString(), texts[i]) << i;
        EXPECT_TRUE(typed.HasText()) << i;
    }
}

// No text event is pushed here, so the character message between down and up must come from the
// key press itself.
TEST_F(GameWindowKeyboard, EnterEscapeBackspaceAndTabAlsoTypeTheirCharacters)
{
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int32_t code;
        // Differs from the typed value only for the two Enter keys: their key message carries 10,
        // a line feed, and their character message 13, a carriage return.
        int32_t keyCharacter;
        int32_t typed;
    };
    const Case cases[] = {
        { SDLK_RETURN, SDL_SCANCODE_RETURN, Qor2::KEY_ENTER, 10, 13 },
        { SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Qor2::KEY_ENTER, 10, 13 },
        { SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Qor2::KEY_ESCAPE, 27, 27 },
        { SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Qor2::KEY_BACKSPACE, 8, 8 },
        { SDLK_TAB, SDL_SCANCODE_TAB, Qor2::KEY_TAB, 9, 9 },
    };
    for (const Case& c : cases) {
        m_Listener->messages.clear();
        PushKey(true, c.sym, c.scancode);
        PushKey(false, c.sym, c.scancode);
        Pump();
        ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_KEY_DOWN, Qor2::MSG_CHAR, Qor2::MSG_KEY_UP }))
            << c.typed;
        const auto& down = RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[0]);
        const auto& typed = RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[1]);
        EXPECT_EQ(down.GetKeyCode(), c.code);
        EXPECT_EQ(down.GetCharacter(), c.keyCharacter);
        EXPECT_EQ(typed.GetKeyCode(), Qor2::KEY_NONE);
        EXPECT_EQ(typed.GetCharacter(), c.typed);
        EXPECT_TRUE(typed.Matches(Qor2::KeyStroke(c.typed))) << "the fire key #" << std::hex << c.typed;
    }
}

TEST_F(GameWindowKeyboard, ControlPAlsoSendsItsOwnMessage)
{
    // The press with Control sends the special message and then its normal key message. The second
    // press, without Control, adds just a key message, which makes three in all.
    PushKey(true, SDLK_p, SDL_SCANCODE_P, KMOD_LCTRL);
    PushKey(true, SDLK_p, SDL_SCANCODE_P);
    Pump();
    EXPECT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_CONTROL_P, Qor2::MSG_KEY_DOWN, Qor2::MSG_KEY_DOWN }));
}

TEST_F(GameWindowKeyboard, AutoRepeatIsFlagged)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    // SDL sets this field to non-zero on the presses it repeats while a key is held down.
    event.key.repeat = 1;
    event.key.keysym.sym = SDLK_LEFT;
    event.key.keysym.scancode = SDL_SCANCODE_LEFT;
    Push(event);
    Pump();
    ASSERT_EQ(m_Listener->Ids(), std::vector<int32_t>({ Qor2::MSG_KEY_DOWN }));
    const auto& key = RecordingListener::Payload<KeyboardMessageData>(m_Listener->messages[0]);
    EXPECT_TRUE(key.IsRepeat());
    EXPECT_EQ(key.GetKeyCode(), Qor2::KEY_LEFT);
}

TEST_F(GameWindowKeyboard, EscapeLeavesFullScreenBeforeItsKeyMessage)
{
    m_Window->SetFullscreen(true);
    ASSERT_TRUE(m_Window->IsFullscreen());
    // The switch to full screen sends messages of its own, so they are handled and cleared before
    // Escape is pressed.
    Pump();
    m_Listener->messages.clear();

    PushKey(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Pump();
    EXPECT_FALSE(m_Window->IsFullscreen());
    // Only the first two messages are fixed here, as Escape also types a character after its key
    // message.
    ASSERT_GE(m_Listener->messages.size(), 2u);
    EXPECT_EQ(m_Listener->messages[0].GetId(), Qor2::MSG_FULLSCREEN_CHANGED);
    EXPECT_FALSE(RecordingListener::Payload<Qor2::TemplateMessageData<bool>>(m_Listener->messages[0]).GetValue());
    EXPECT_EQ(m_Listener->messages[1].GetId(), Qor2::MSG_KEY_DOWN);
}

class GameWindowWithoutFullscreenSwitch : public WindowTests::WindowFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that the window is made with the switch already off.
        m_FullscreenSwitch = false;
        WindowFixture::SetUp();
    }
};

TEST_F(GameWindowWithoutFullscreenSwitch, EscapeKeepsFullScreen)
{
    m_Window->SetFullscreen(true);
    ASSERT_TRUE(m_Window->IsFullscreen());
    PushKey(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Pump();
    EXPECT_TRUE(m_Window->IsFullscreen());
}

} // namespace
