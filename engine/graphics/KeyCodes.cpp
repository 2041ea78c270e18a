#include "engine/graphics/KeyCodes.h"

namespace Qor2 {
namespace {

const KeyCodeEntry kKeyTable[KEY_COUNT] = {
    { 0, 0 }, // KEY_NONE
    { 8, 8 }, // Backspace
    { 9, 9 }, // Tab
    { 45, 0 }, // Insert
    { 46, 127 }, // Delete
    { 13, 10 }, // Enter
    { 16, 0 }, // Shift
    { 160, 0 },
    { 161, 0 },
    { 17, 0 }, // Control
    { 162, 0 },
    { 163, 0 },
    { 18, 0 }, // Alt
    { 164, 0 },
    { 165, 0 },
    { 19, 0 }, // Pause
    { 27, 27 }, // Escape
    { 32, 32 }, // Space
    { 35, 0 }, // End
    { 36, 0 }, // Home
    { 37, 0 }, // arrows: left, up, right, down
    { 38, 0 },
    { 39, 0 },
    { 40, 0 },
    { 34, 0 }, // Page Down
    { 33, 0 }, // Page Up
    { 91, 0 }, // Windows (either)
    { 91, 0 },
    { 92, 0 },
    { 93, 0 }, // application menu
    { 20, 0 }, // Caps Lock
    { 144, 0 }, // Num Lock
    { 145, 0 }, // Scroll Lock
    { 96, '0' }, // keypad digits
    { 97, '1' },
    { 98, '2' },
    { 99, '3' },
    { 100, '4' },
    { 101, '5' },
    { 102, '6' },
    { 103, '7' },
    { 104, '8' },
    { 105, '9' },
    { 106, '*' }, // keypad operators
    { 107, '+' },
    { 108, 10 },
    { 109, '-' },
    { 110, '.' },
    { 111, '/' },
    { 187, '+' }, // main block "=", ",", "-", "."
    { 188, ',' },
    { 189, '-' },
    { 190, '.' },
    { 112, 0 }, // F1 to F24
    { 113, 0 },
    { 114, 0 },
    { 115, 0 },
    { 116, 0 },
    { 117, 0 },
    { 118, 0 },
    { 119, 0 },
    { 120, 0 },
    { 121, 0 },
    { 122, 0 },
    { 123, 0 },
    { 124, 0 },
    { 125, 0 },
    { 126, 0 },
    { 127, 0 },
    { 128, 0 },
    { 129, 0 },
    { 130, 0 },
    { 131, 0 },
    { 132, 0 },
    { 133, 0 },
    { 134, 0 },
    { 135, 0 },
};

} // namespace

const KeyCodeEntry& GetKeyCodeEntry(int32_t keyCode)
{
    if (keyCode < 0 || keyCode >= KEY_COUNT)
        return kKeyTable[KEY_NONE];
    return kKeyTable[keyCode];
}

} // namespace Qor2
