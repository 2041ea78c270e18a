#pragma once
#include <cstdint>

namespace Qor2 {

// The engine's own names of keys, independent of any platform. Letters and
// digits of the main block have none (KEY_NONE): they reach listeners by
// their characters.
enum eKeyCode : int32_t {
    KEY_NONE = 0,
    KEY_BACKSPACE = 1,
    KEY_TAB = 2,
    KEY_INSERT = 3,
    KEY_DELETE = 4,
    KEY_ENTER = 5,
    KEY_SHIFT = 6, // either Shift key
    KEY_LSHIFT = 7,
    KEY_RSHIFT = 8,
    KEY_CONTROL = 9, // either Control key
    KEY_LCONTROL = 10,
    KEY_RCONTROL = 11,
    KEY_ALT = 12, // either Alt key
    KEY_LALT = 13,
    KEY_RALT = 14,
    KEY_PAUSE = 15,
    KEY_ESCAPE = 16,
    KEY_SPACE = 17,
    KEY_END = 18,
    KEY_HOME = 19,
    KEY_LEFT = 20,
    KEY_UP = 21,
    KEY_RIGHT = 22,
    KEY_DOWN = 23,
    KEY_PAGEDOWN = 24,
    KEY_PAGEUP = 25,
    KEY_WINDOWS = 26, // either Windows key, tested through the left one
    KEY_LWINDOWS = 27,
    KEY_RWINDOWS = 28,
    KEY_APPS = 29,
    KEY_CAPSLOCK = 30,
    KEY_NUMLOCK = 31,
    KEY_SCROLLLOCK = 32,
    KEY_NUMPAD0 = 33, // to KEY_NUMPAD0 + 9
    KEY_MULTIPLY = 43,
    KEY_ADD = 44,
    KEY_SEPARATOR = 45,
    KEY_SUBTRACT = 46,
    KEY_DECIMAL = 47,
    KEY_DIVIDE = 48,
    KEY_EQUALS = 49, // the main block's "=" key
    KEY_COMMA = 50,
    KEY_MINUS = 51,
    KEY_PERIOD = 52,
    KEY_F1 = 53, // to KEY_F1 + 23 (F24)
    KEY_COUNT = 77,
};

// The virtual key a code stands for and the character its key messages carry
// (0: none). Codes outside 0 to 76 give the entry of KEY_NONE.
struct KeyCodeEntry {
    int32_t virtualKey;
    int32_t character;
};
const KeyCodeEntry& GetKeyCodeEntry(int32_t keyCode);

} // namespace Qor2
