#pragma once
#include "engine/core/Message.h"
#include "engine/core/QorVector.h"
#include "engine/graphics/KeyStroke.h"
#include "engine/graphics/Point.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Qor2 {

// Ids of the messages the game window sends through the message bus.
enum eWindowMessage : int32_t {
    MSG_MOUSE_MOVE = 1, // MouseMessageData
    MSG_LBUTTON_DOWN = 2, // MouseMessageData; a double click is a down with its flag set
    MSG_LBUTTON_UP = 3,
    MSG_MBUTTON_DOWN = 4,
    MSG_MBUTTON_UP = 5,
    MSG_RBUTTON_DOWN = 6,
    MSG_RBUTTON_UP = 7,
    MSG_MOUSE_WHEEL = 8, // ScrollMessageData
    MSG_MOUSE_LEAVE = 9, // no payload
    MSG_KEY_DOWN = 258, // KeyboardMessageData
    MSG_KEY_UP = 260,
    MSG_CHAR = 261,
    MSG_FULLSCREEN_CHANGED = 514, // TemplateMessageData<bool>: full screen now
    MSG_MINIMIZED_CHANGED = 517, // TemplateMessageData<bool>: minimised now
    MSG_ACTIVE_CHANGED = 518, // TemplateMessageData<bool>: active now
    MSG_RESTORED = 519, // no payload
    MSG_SESSION_LOCKED = 520,
    MSG_SESSION_UNLOCKED = 521,
    MSG_SESSION_LOGGED_ON = 522,
    MSG_SESSION_LOGGED_OFF = 523,
    MSG_CURSOR_CHANGED = 524, // no payload
    MSG_CLOSE_REQUEST = 1026, // CancelMessage
    MSG_FILES_DROPPED = 1281, // DragDropMessageData
    MSG_CONTROL_P = 1537, // no payload
    MSG_NONCLIENT_CLICK = 1538, // no payload
};

// A mouse event in game coordinates (the point base).
class MouseMessageData : public MessageData, public Point_t<float> {
public:
    // Bits of the held-buttons word: what was held after the event.
    enum : int32_t { LeftButton = 1, RightButton = 2, MiddleButton = 4, ShiftKey = 8, ControlKey = 16 };

    MouseMessageData(int32_t buttons, float x, float y, bool doubleClick)
        : Point_t<float>(x, y)
        , m_Buttons(buttons)
        , m_DoubleClick(doubleClick)
    {
    }

    int32_t GetButtons() const { return m_Buttons; }
    // True for the second press of a double click.
    bool IsDoubleClick() const { return m_DoubleClick; }

private:
    int32_t m_Buttons;
    bool m_DoubleClick;
};

// A turn of the mouse wheel.
class ScrollMessageData : public MessageData {
public:
    // Notches: one notch away from the user is 1.0, towards the user -1.0.
    explicit ScrollMessageData(float delta)
        : m_Delta(delta)
        , m_Magnitude(std::fabs(delta))
        , m_Upward(delta >= 0.0f)
    {
    }

    float GetDelta() const { return m_Delta; }
    float GetMagnitude() const { return m_Magnitude; }
    bool IsUpward() const { return m_Upward; }

private:
    float m_Delta;
    float m_Magnitude;
    bool m_Upward;
};

// Files dropped on the window. The paths come from outside the game: a
// receiver treats them as untrusted input.
class DragDropMessageData : public MessageData {
public:
    explicit DragDropMessageData(const Point_t<float>& dropPoint)
        : m_DropPoint(dropPoint)
    {
    }

    QorVector<std::string>& GetPaths() { return m_Paths; }
    const QorVector<std::string>& GetPaths() const { return m_Paths; }
    // In game coordinates.
    const Point_t<float>& GetDropPoint() const { return m_DropPoint; }

private:
    QorVector<std::string> m_Paths;
    Point_t<float> m_DropPoint;
};

// A key going down or up, or a typed character.
class KeyboardMessageData : public MessageData, public KeyStroke {
public:
    // Side: 0 for keys without sides, 1 left, 2 right. The specific code names
    // the left or right key where the stroke's code names either.
    KeyboardMessageData(int32_t character, int32_t keyCode, bool repeat, int32_t side, int32_t specificCode)
        : KeyStroke(character, keyCode)
        , m_Repeat(repeat)
        , m_Side(side)
        , m_SpecificCode(specificCode)
    {
    }

    bool IsRepeat() const { return m_Repeat; }
    int32_t GetSide() const { return m_Side; }
    int32_t GetSpecificCode() const { return m_SpecificCode; }

private:
    bool m_Repeat;
    int32_t m_Side;
    int32_t m_SpecificCode;
};

// A request that a receiver may refuse by cancelling it.
class CancelMessage : public MessageData {
public:
    bool IsCancelled() const { return m_Cancelled; }
    void Cancel() { m_Cancelled = true; }

private:
    bool m_Cancelled = false;
};

} // namespace Qor2
