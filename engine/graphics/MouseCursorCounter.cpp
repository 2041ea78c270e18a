/*
 * Keeps an owner's entry in the game window's cursor list in step with the active flag. The entry
 * is released by cursor id and owner, so the owner must not change while an entry stands under the
 * old one.
 */
#include "engine/graphics/MouseCursorCounter.h"

#include "engine/core/Application.h"
#include "engine/graphics/GameWindow.h"

namespace Qor2 {

MouseCursorCounter::MouseCursorCounter(int32_t cursorId)
    : m_CursorId(cursorId)
{
}

MouseCursorCounter::~MouseCursorCounter()
{
    if (m_Active)
        RemoveRequest();
    m_Active = false;
}

void MouseCursorCounter::SetOwner(Sprite* owner)
{
    if (!m_Active) {
        m_Owner = owner;
        return;
    }
    // Released while m_Owner is still the old owner, under whom it was added.
    RemoveRequest();
    m_Owner = owner;
    AddRequest();
}

void MouseCursorCounter::SetActive(bool active)
{
    // Repeating a state does nothing, so no second entry is added.
    if (active == m_Active)
        return;
    m_Active = active;
    if (active)
        AddRequest();
    else
        RemoveRequest();
}

void MouseCursorCounter::AddRequest()
{
    if (const boost::shared_ptr<GameWindow> window = AppGameWindow())
        window->GetCursorRequests(m_CursorId).PushBack(m_Owner);
}

void MouseCursorCounter::RemoveRequest()
{
    if (const boost::shared_ptr<GameWindow> window = AppGameWindow())
        window->ReleaseCursorRequest(m_CursorId, m_Owner);
}

} // namespace Qor2
