/*
 * Turns mouse and keyboard messages into state bits, sounds and clicks. A press inside sets the
 * pressed bit, and a release inside clicks if that bit is still set. For a fire key, key-down
 * shows the press, and the typed character or the key-up clicks, whichever comes first; the
 * remembered stroke text stops the second from clicking again.
 */
#include "engine/gui/Button.h"

#include "engine/graphics/WindowMessages.h"

namespace Qor2 {

bool Button::OnMouseMove(const MouseMessageData* data)
{
    if (!data)
        return false;
    bool over = false;
    // A drag that started elsewhere does not light the button.
    if (HasState(StatePressed) || (data->GetButtons() & MouseMessageData::LeftButton) == 0) {
        over = IsInside(data->x, data->y);
        if (over && !HasState(StateOver) && IsEnabled())
            PlaySound("over");
    }
    // Reached even when the hit test was skipped, so a drag from elsewhere also clears a leftover
    // over bit.
    SetStateFlag(StateOver, over);
    return false;
}

bool Button::OnMouseDown(const MouseMessageData* data)
{
    if (!data)
        return false;
    if (!IsInside(data->x, data->y)) {
        SetStateFlag(StateOver, false);
        return false;
    }
    if (!IsEnabled()) {
        // Not consumed: the press reaches what lies behind.
        PlaySound("disabled");
        SetStateFlag(StateOver, true);
        return false;
    }
    PlaySound("click");
    SetStateFlag(StatePressed, true);
    SetStateFlag(StateOver, true);
    return true;
}

bool Button::OnMouseUp(const MouseMessageData* data)
{
    if (!data)
        return false;
    const bool inside = IsInside(data->x, data->y);
    bool consumed = false;
    bool over = inside;
    if (inside && IsEnabled() && HasState(StatePressed)) {
        Click();
        // After a click the button falls back to its normal look; the next move inside sets the
        // over bit again.
        over = false;
        consumed = true;
    }
    SetStateFlag(StateOver, over);
    // Cleared for a release outside too, which ends the press without a click.
    SetStateFlag(StatePressed, false);
    return consumed;
}

bool Button::OnKeyDown(const KeyboardMessageData* data)
{
    if (!data || !IsEnabled())
        return false;
    const KeyStroke* key = FindFireKey(*data);
    if (!key)
        return false;
    // A new stroke: its own key-up may click again.
    m_HasClickedStroke = false;
    SetStateFlag(StatePressed, true);
    return true;
}

bool Button::OnKeyUp(const KeyboardMessageData* data)
{
    if (!data || !IsEnabled())
        return false;
    const KeyStroke* key = FindFireKey(*data);
    if (!key)
        return false;
    // The text is compared because the key-up of a different fire key is a stroke of its own and
    // still clicks.
    if (m_HasClickedStroke && m_ClickedStrokeText == key->GetText().GetString()) {
        // The typed character of this stroke has clicked already.
        m_HasClickedStroke = false;
        SetStateFlag(StatePressed, false);
        return true;
    }
    Click();
    SetStateFlag(StatePressed, false);
    return true;
}

bool Button::OnChar(const KeyboardMessageData* data)
{
    if (!data || !IsEnabled())
        return false;
    const KeyStroke* key = FindFireKey(*data);
    if (!key)
        return false;
    // Kept before the click, which may end this button's life in its dialog.
    m_HasClickedStroke = true;
    m_ClickedStrokeText = key->GetText();
    Click();
    SetStateFlag(StatePressed, false);
    return true;
}

void Button::CancelInput()
{
    SetStateFlag(StateOver, false);
    SetStateFlag(StatePressed, false);
    // The flag changes above withdraw the request through UpdateState; this also covers an
    // override that leaves the cursor alone.
    if (m_CursorRequest.IsActive()) {
        m_CursorRequest.RemoveRequest();
        m_CursorRequest.SetActiveFlag(false);
    }
}

} // namespace Qor2
