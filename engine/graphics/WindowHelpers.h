#pragma once
#include "engine/core/UTF8String.h"

#include <cstdint>
#include <string>

namespace Qor2 {

// Helpers bound to the game window (the key table is in KeyCodes.h).
class GameWindow;

// Whether the key of an engine key code is held now. KEY_WINDOWS is tested
// through the left Windows key.
bool IsKeyDown(int32_t keyCode);
// The engine key code of a virtual key; 0 for keys without one. No virtual
// key gives KEY_WINDOWS.
int32_t VirtualKeyToKeyCode(int32_t virtualKey);
// The clipboard's text; empty when it holds none or cannot be read.
UTF8String GetClipboardText(const GameWindow* window);
// Puts the text on the clipboard; a failure leaves it as it was.
void SetClipboardText(const std::string& text);
// The pointer on the desktop, or in game coordinates of the window when one is
// given (window pixels times the scale minus the offset, truncated).
void GetMousePosition(const GameWindow* window, int32_t& x, int32_t& y);

} // namespace Qor2
