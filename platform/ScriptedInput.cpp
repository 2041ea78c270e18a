/*
 * Keeps a queue of scripted window events and the keyboard and pointer state that follows from
 * them. PostScriptedEvent only queues; TakeScriptedEvent removes the oldest event and runs it
 * through Apply, which updates the state and writes modifiers into the event. The state queries
 * therefore describe the events taken so far, not those still waiting. All of it sits in the one
 * object behind State(), and posted events are dropped until SetScriptedInput turns it on.
 */
#include "platform/ScriptedInput.h"

#include <deque>
#include <set>
#include <utility>

namespace Qor2::Platform {
namespace {

struct ScriptedState {
    bool on = false;
    std::deque<WindowEvent> pending;
    // Held keys by virtual number and side (true: the right-hand one).
    std::set<std::pair<int32_t, bool>> keys;
    uint32_t buttons = 0;
    int32_t pointerX = -1;
    int32_t pointerY = -1;
};

ScriptedState& State()
{
    static ScriptedState state;
    return state;
}

// A button without a bit gives 0, which changes nothing in the mask.
uint32_t ButtonBit(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return kMouseLeft;
    case MouseButton::Right:
        return kMouseRight;
    case MouseButton::Middle:
        return kMouseMiddle;
    default:
        return 0;
    }
}

bool IsHeld(int32_t code, bool rightHand)
{
    return State().keys.count({ code, rightHand }) != 0;
}

bool IsEitherHeld(int32_t code)
{
    return IsHeld(code, false) || IsHeld(code, true);
}

// The state is updated before the event is stamped, so an event counts its own change: a left
// press carries kMouseLeft, its release does not, and the press of key 17 reports control as true.
void Apply(WindowEvent& event)
{
    ScriptedState& state = State();
    switch (event.type) {
    case WindowEvent::Type::MouseDown:
        state.buttons |= ButtonBit(event.button);
        break;
    case WindowEvent::Type::MouseUp:
        state.buttons &= ~ButtonBit(event.button);
        break;
    case WindowEvent::Type::KeyDown:
        state.keys.insert({ event.key.code, event.key.extended });
        break;
    case WindowEvent::Type::KeyUp:
        state.keys.erase({ event.key.code, event.key.extended });
        break;
    default:
        break;
    }
    switch (event.type) {
    case WindowEvent::Type::MouseMove:
    case WindowEvent::Type::MouseDown:
    case WindowEvent::Type::MouseUp:
        state.pointerX = event.x;
        state.pointerY = event.y;
        event.mouseState
            = state.buttons | (IsEitherHeld(16) ? kMouseShift : 0u) | (IsEitherHeld(17) ? kMouseControl : 0u);
        break;
    case WindowEvent::Type::KeyDown:
    case WindowEvent::Type::KeyUp:
        event.control = IsEitherHeld(17);
        break;
    default:
        break;
    }
}

} // namespace

void SetScriptedInput(bool on)
{
    // Waiting events, held keys and buttons are dropped and the pointer returns to -1, -1, whether
    // input is turned on or off.
    State() = ScriptedState();
    State().on = on;
}

bool IsScriptedInputOn()
{
    return State().on;
}

void PostScriptedEvent(const WindowEvent& event)
{
    if (State().on)
        State().pending.push_back(event);
}

int32_t PendingScriptedEvents()
{
    return static_cast<int32_t>(State().pending.size());
}

bool TakeScriptedEvent(WindowEvent& event)
{
    ScriptedState& state = State();
    if (!state.on || state.pending.empty())
        return false;
    event = state.pending.front();
    state.pending.pop_front();
    Apply(event);
    return true;
}

// For 163 the sums give 16 + 3 / 2 = 17 and 3 % 2 = 1, the right Control; other numbers match a
// key held on either side.
bool IsScriptedKeyDown(int32_t virtualKey)
{
    // The side-specific numbers of Shift, Control and Alt: left, right.
    if (virtualKey >= 160 && virtualKey <= 165)
        return IsHeld(16 + (virtualKey - 160) / 2, (virtualKey - 160) % 2 == 1);
    return virtualKey > 0 && IsEitherHeld(virtualKey);
}

void GetScriptedPointer(int32_t& x, int32_t& y)
{
    x = State().pointerX;
    y = State().pointerY;
}

} // namespace Qor2::Platform
