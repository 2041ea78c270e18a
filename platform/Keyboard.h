#pragma once
#include <cstdint>

// Keys of the desktop keyboard, named by the classic virtual-key numbers that
// the engine's key table is written in (8 Backspace, 13 Enter, 16 Shift,
// 65 to 90 the letters, 112 F1 ...).
namespace Qor2::Platform {

struct VirtualKey {
    int32_t code = 0; // 0: the key has no virtual number here
    // The right-hand key of a pair that shares one number (Control, Alt,
    // Windows) and the keypad Enter. Both Shift keys report false.
    bool extended = false;
};

// The virtual key of an SDL key event, from its SDL keycode and scancode.
// Letters follow the keyboard layout, every other key its place (the digit
// row gives its digits whatever the layout types there).
VirtualKey VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode);

// Whether the key is held now. 16, 17 and 18 stand for either Shift, Control
// or Alt; 160 to 165 for the left and right ones.
bool IsVirtualKeyDown(int32_t virtualKey);

} // namespace Qor2::Platform
