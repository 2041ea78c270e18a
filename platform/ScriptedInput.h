#pragma once
#include "platform/Window.h"

#include <cstdint>

// Input a program gives the game in place of the desktop: a scripted player
// or a replay of one. Its events come out of PollWindowEvent as the
// desktop's would, before any of the desktop's; while it is on, the
// desktop's own mouse, key and text events are dropped, and the keyboard
// and pointer queries (IsVirtualKeyDown, GetGlobalMousePosition) answer from
// the events delivered so far. Everything here runs on the main thread.
namespace Qor2::Platform {

// Turning it on or off forgets the posted events not delivered yet, the
// keys and buttons held and the pointer (outside the window until an event
// gives it a place).
void SetScriptedInput(bool on);
bool IsScriptedInputOn();

// Queues an event (mouse, key or text; positions in window pixels). Ignored
// while scripted input is off.
void PostScriptedEvent(const WindowEvent& event);
// The number of posted events not delivered yet.
int32_t PendingScriptedEvents();

// For the window's event pump: takes the next posted event, with the held
// buttons and modifiers after it in its mouse state; false when none waits.
bool TakeScriptedEvent(WindowEvent& event);
// For the keyboard query: whether the virtual key (as IsVirtualKeyDown takes
// it) is held by the delivered events.
bool IsScriptedKeyDown(int32_t virtualKey);
// For the pointer query: the pointer's last place in window pixels.
void GetScriptedPointer(int32_t& x, int32_t& y);

} // namespace Qor2::Platform
