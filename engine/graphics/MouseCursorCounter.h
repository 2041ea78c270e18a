#pragma once
#include <cstdint>

namespace Qor2 {

class Sprite;

// A node's request for one kind of mouse cursor. While it is active its owner
// stands once in the game window's request list of the cursor id; the window
// shows the cursor of the highest id that has a request. Without an
// application or a game window nothing is recorded.
class MouseCursorCounter {
public:
    explicit MouseCursorCounter(int32_t cursorId);
    // An active request leaves the window's list.
    virtual ~MouseCursorCounter();
    MouseCursorCounter(const MouseCursorCounter&) = delete;
    MouseCursorCounter& operator=(const MouseCursorCounter&) = delete;

    // An active request moves to the new owner.
    void SetOwner(Sprite* owner);
    // Adds the request when it becomes active, removes it when it stops.
    void SetActive(bool active);
    // For owners that keep the active flag themselves: each must be called
    // exactly once per change of the flag.
    void AddRequest();
    void RemoveRequest();

    bool IsActive() const { return m_Active; }
    void SetActiveFlag(bool active) { m_Active = active; }
    int32_t GetCursorId() const { return m_CursorId; }
    Sprite* GetOwner() const { return m_Owner; }

private:
    bool m_Active = false;
    int32_t m_CursorId;
    Sprite* m_Owner = nullptr;
};

} // namespace Qor2
