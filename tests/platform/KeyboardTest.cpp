/*
 * Checks how SDL key codes and scancodes turn into virtual key numbers with their extended flag,
 * using a table of the cases where a simple offset would go wrong. A second test checks that keys
 * read as up when there was no input.
 */
#include "platform/Keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(PlatformKeyboard, SdlKeysGetTheirVirtualKeys)
{
    struct Case {
        const char* what;
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int32_t virtualKey;
        bool extended;
    };
    // Letters follow the key code, so SDLK_q on the A position gives 'Q'. The digit row can follow
    // the position, so an ampersand on the 1 key gives '1'. SDL numbers F13 to F24 apart from F1
    // to F12, while the virtual keys run on from 123 to 124.
    const Case cases[] = {
        { "letter by its layout", SDLK_q, SDL_SCANCODE_A, 'Q', false },
        { "digit", SDLK_0, SDL_SCANCODE_0, '0', false },
        { "digit row of a layout that types signs there", SDLK_AMPERSAND, SDL_SCANCODE_1, '1', false },
        { "keypad 0 comes after keypad 9 in SDL", SDLK_KP_0, SDL_SCANCODE_KP_0, 96, false },
        { "keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 105, false },
        { "keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13, true },
        { "right Control", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17, true },
        { "right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16, false },
        { "F12", SDLK_F12, SDL_SCANCODE_F12, 123, false },
        { "F13", SDLK_F13, SDL_SCANCODE_F13, 124, false },
        { "F24", SDLK_F24, SDL_SCANCODE_F24, 135, false },
        { "Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34, true },
        { "main-block minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 189, false },
        { "a key the table leaves out", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, false },
    };
    for (const Case& c : cases) {
        const Qor2::Platform::VirtualKey key = Qor2::Platform::VirtualKeyFromSdl(c.sym, c.scancode);
        EXPECT_EQ(key.code, c.virtualKey) << c.what;
        EXPECT_EQ(key.extended, c.extended) << c.what;
    }
}

TEST(PlatformKeyboard, NoKeyIsHeldWithoutInput)
{
    // The list mixes no key at all (0), pair numbers (16, 17) and side numbers (160, 163).
    for (int32_t virtualKey : { 0, 13, 16, 17, 65, 160, 163 })
        EXPECT_FALSE(Qor2::Platform::IsVirtualKeyDown(virtualKey)) << virtualKey;
}

} // namespace
