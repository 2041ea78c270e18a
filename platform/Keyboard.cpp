/*
 * Turns SDL keys into the engine's virtual key numbers and answers whether such a number is held
 * now. VirtualKeyFromSdl tries the layout's letters and digits first, then the key's place: digit
 * row, kScancodeKeys, function keys. IsVirtualKeyDown goes the other way by mapping held scancodes
 * through that same function, so both agree on the numbers outside 160 to 165. While scripted
 * input is on, SDL's keyboard state is not asked at all.
 */
#include "platform/Keyboard.h"

#include "platform/ScriptedInput.h"

#include <SDL.h>

namespace Qor2::Platform {
namespace {

struct ScancodeKey {
    SDL_Scancode scancode;
    int32_t virtualKey;
    bool extended;
};

// Keys named by their place on the keyboard. The numbers are those of the
// engine's key table; keys it does not know are left out and map to 0.
const ScancodeKey kScancodeKeys[] = {
    { SDL_SCANCODE_BACKSPACE, 8, false },
    { SDL_SCANCODE_TAB, 9, false },
    { SDL_SCANCODE_RETURN, 13, false },
    { SDL_SCANCODE_KP_ENTER, 13, true },
    { SDL_SCANCODE_LSHIFT, 16, false },
    { SDL_SCANCODE_RSHIFT, 16, false },
    { SDL_SCANCODE_LCTRL, 17, false },
    { SDL_SCANCODE_RCTRL, 17, true },
    { SDL_SCANCODE_LALT, 18, false },
    { SDL_SCANCODE_RALT, 18, true },
    { SDL_SCANCODE_PAUSE, 19, false },
    { SDL_SCANCODE_CAPSLOCK, 20, false },
    { SDL_SCANCODE_ESCAPE, 27, false },
    { SDL_SCANCODE_SPACE, 32, false },
    { SDL_SCANCODE_PAGEUP, 33, true },
    { SDL_SCANCODE_PAGEDOWN, 34, true },
    { SDL_SCANCODE_END, 35, true },
    { SDL_SCANCODE_HOME, 36, true },
    { SDL_SCANCODE_LEFT, 37, true },
    { SDL_SCANCODE_UP, 38, true },
    { SDL_SCANCODE_RIGHT, 39, true },
    { SDL_SCANCODE_DOWN, 40, true },
    { SDL_SCANCODE_INSERT, 45, true },
    { SDL_SCANCODE_DELETE, 46, true },
    { SDL_SCANCODE_LGUI, 91, false },
    { SDL_SCANCODE_RGUI, 92, true },
    { SDL_SCANCODE_APPLICATION, 93, true },
    { SDL_SCANCODE_KP_0, 96, false },
    { SDL_SCANCODE_KP_1, 97, false },
    { SDL_SCANCODE_KP_2, 98, false },
    { SDL_SCANCODE_KP_3, 99, false },
    { SDL_SCANCODE_KP_4, 100, false },
    { SDL_SCANCODE_KP_5, 101, false },
    { SDL_SCANCODE_KP_6, 102, false },
    { SDL_SCANCODE_KP_7, 103, false },
    { SDL_SCANCODE_KP_8, 104, false },
    { SDL_SCANCODE_KP_9, 105, false },
    { SDL_SCANCODE_KP_MULTIPLY, 106, false },
    { SDL_SCANCODE_KP_PLUS, 107, false },
    { SDL_SCANCODE_KP_COMMA, 108, false },
    { SDL_SCANCODE_KP_MINUS, 109, false },
    { SDL_SCANCODE_KP_PERIOD, 110, false },
    { SDL_SCANCODE_KP_DIVIDE, 111, true },
    { SDL_SCANCODE_NUMLOCKCLEAR, 144, true },
    { SDL_SCANCODE_SCROLLLOCK, 145, false },
    { SDL_SCANCODE_EQUALS, 187, false },
    { SDL_SCANCODE_COMMA, 188, false },
    { SDL_SCANCODE_MINUS, 189, false },
    { SDL_SCANCODE_PERIOD, 190, false },
};

// SDL numbers F1 to F12 and F13 to F24 in two separate runs, so each has its own base: F5 gives
// 112 + 4 = 116 and F13 gives 124. Other scancodes give 0, the mark of a key without a number.
int32_t FunctionKey(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return 112 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return 124 + (scancode - SDL_SCANCODE_F13);
    return 0;
}

bool IsScancodeDown(SDL_Scancode scancode)
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // SDL reports the length of its array, so the bound is checked before the read.
    return scancode < count && state[scancode] != 0;
}

} // namespace

VirtualKey VirtualKeyFromSdl(int32_t sdlKeycode, int32_t sdlScancode)
{
    // SDL's letter keycodes are lower-case characters while the key numbers are the upper-case
    // ones: SDLK_c gives 'A' + 2 = 67.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return { 'A' + (sdlKeycode - SDLK_a), false };
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return { sdlKeycode, false };
    const SDL_Scancode scancode = static_cast<SDL_Scancode>(sdlScancode);
    // The digit row names its digits on layouts that type other signs there.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return { '1' + (scancode - SDL_SCANCODE_1), false };
    // SDL places the scancode of 0 after that of 9, so it does not fit the sum above.
    if (scancode == SDL_SCANCODE_0)
        return { '0', false };
    for (const ScancodeKey& key : kScancodeKeys) {
        if (key.scancode == scancode)
            return { key.virtualKey, key.extended };
    }
    return { FunctionKey(scancode), false };
}

bool IsVirtualKeyDown(int32_t virtualKey)
{
    if (IsScriptedInputOn())
        return IsScriptedKeyDown(virtualKey);
    // VirtualKeyFromSdl never returns 160 to 165, so the search below could not find them; each
    // stands for one physical key.
    switch (virtualKey) {
    case 160:
        return IsScancodeDown(SDL_SCANCODE_LSHIFT);
    case 161:
        return IsScancodeDown(SDL_SCANCODE_RSHIFT);
    case 162:
        return IsScancodeDown(SDL_SCANCODE_LCTRL);
    case 163:
        return IsScancodeDown(SDL_SCANCODE_RCTRL);
    case 164:
        return IsScancodeDown(SDL_SCANCODE_LALT);
    case 165:
        return IsScancodeDown(SDL_SCANCODE_RALT);
    default:
        break;
    }
    // Keys without a number map to 0, so a search for 0 would match any of them that is held.
    if (virtualKey <= 0)
        return false;
    // Several scancodes can share a number and one held key is enough: 16 is found through either
    // Shift, 13 through Enter or the keypad's Enter.
    for (int scancode = SDL_SCANCODE_UNKNOWN + 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const SDL_Scancode code = static_cast<SDL_Scancode>(scancode);
        // Few keys are held: asking that first spares mapping every other one.
        if (IsScancodeDown(code) && VirtualKeyFromSdl(SDL_GetKeyFromScancode(code), scancode).code == virtualKey)
            return true;
    }
    return false;
}

} // namespace Qor2::Platform
