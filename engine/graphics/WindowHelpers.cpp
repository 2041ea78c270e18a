/*
 * Answers the engine's questions about keys, clipboard and pointer by asking the platform and
 * translating between its terms and the engine's. Keys go through the key table in both
 * directions, and the pointer goes from desktop pixels to game coordinates by way of the window's
 * origin, scale and offset.
 */
#include "engine/graphics/WindowHelpers.h"

#include "engine/graphics/GameWindow.h"
#include "engine/graphics/KeyCodes.h"
#include "platform/Keyboard.h"
#include "platform/Window.h"

namespace Qor2 {

bool IsKeyDown(int32_t keyCode)
{
    if (keyCode <= KEY_NONE || keyCode >= KEY_COUNT)
        return false;
    return Platform::IsVirtualKeyDown(GetKeyCodeEntry(keyCode).virtualKey);
}

int32_t VirtualKeyToKeyCode(int32_t virtualKey)
{
    // Zero is answered before the search, where it would match any entry that holds no virtual
    // key.
    if (virtualKey == 0)
        return KEY_NONE;
    // The lowest matching code wins when several entries share a virtual key.
    for (int32_t code = KEY_NONE + 1; code < KEY_COUNT; ++code) {
        if (code != KEY_WINDOWS && GetKeyCodeEntry(code).virtualKey == virtualKey)
            return code;
    }
    return KEY_NONE;
}

UTF8String GetClipboardText(const GameWindow*)
{
    return Platform::GetClipboardText();
}

void SetClipboardText(const std::string& text)
{
    Platform::SetClipboardText(text);
}

void GetMousePosition(const GameWindow* window, int32_t& x, int32_t& y)
{
    // Without a display the pointer is nowhere: outside every game area.
    if (!Platform::GetGlobalMousePosition(x, y)) {
        x = -1;
        y = -1;
        return;
    }
    if (!window)
        return;
    int32_t originX = 0;
    int32_t originY = 0;
    // With the origin at 100, scale 2 and offset 10, a pointer at desktop x 500 is at 400 in the
    // window and at 2 * 400 - 10 = 790 in the game.
    window->GetClientOrigin(originX, originY);
    const float clientX = static_cast<float>(x - originX);
    const float clientY = static_cast<float>(y - originY);
    x = static_cast<int32_t>(window->GetScale().x * clientX - window->GetOffset().x);
    y = static_cast<int32_t>(window->GetScale().y * clientY - window->GetOffset().y);
}

} // namespace Qor2
