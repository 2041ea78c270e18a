#pragma once

namespace Qor2 {

class KeyboardMessageData;
class MouseMessageData;
class ScrollMessageData;

// Everything that takes mouse and keyboard input from the input handler:
// widgets, dialogs, scenes and clickable game objects. Each input operation
// gets the message's payload (null when the message carried another kind)
// and answers whether it consumed the message; the handler offers a message
// to the listeners drawn on top first and stops at the first that consumes it.
class iInputListener {
public:
    iInputListener() = default;
    iInputListener(const iInputListener&) = default;
    iInputListener& operator=(const iInputListener&) = default;
    // Leaves the application's input handler, which must not call it again.
    virtual ~iInputListener();

    virtual bool OnKeyDown(const KeyboardMessageData*) { return false; }
    virtual bool OnKeyUp(const KeyboardMessageData*) { return false; }
    virtual bool OnChar(const KeyboardMessageData*) { return false; }
    virtual bool OnMouseMove(const MouseMessageData*) { return false; }
    // The left button; a double click arrives as a press with its flag set.
    virtual bool OnMouseDown(const MouseMessageData*) { return false; }
    virtual bool OnMouseUp(const MouseMessageData*) { return false; }
    virtual bool OnMiddleDown(const MouseMessageData*) { return false; }
    virtual bool OnMiddleUp(const MouseMessageData*) { return false; }
    virtual bool OnRightDown(const MouseMessageData*) { return false; }
    virtual bool OnRightUp(const MouseMessageData*) { return false; }
    virtual bool OnMouseWheel(const ScrollMessageData*) { return false; }
    virtual bool OnMouseLeave() { return false; }
    // Drops hover, pressed and drag state. The handler may call it every
    // frame while the listener cannot be reached, so it must bear repeats.
    virtual void CancelInput() { }

    // Turning input off cancels what the listener was in the middle of.
    void SetClickable(bool clickable);
    // The same, and the listeners below it in the tree follow the value.
    void SetClickableState(bool clickable);

    bool IsClickable() const { return m_Clickable; }
    bool HasChildInput() const { return m_ChildInput; }
    void SetChildInput(bool childInput) { m_ChildInput = childInput; }
    bool IsModal() const { return m_Modal; }
    void SetModal(bool modal) { m_Modal = modal; }

protected:
    // The handler offers this listener messages.
    bool m_Clickable = true;
    // The listeners in this node's subtree are offered messages; when off,
    // their input is cancelled.
    bool m_ChildInput = true;
    // While it is reachable, every listener drawn behind it is cancelled and
    // gets nothing.
    bool m_Modal = false;
};

} // namespace Qor2
