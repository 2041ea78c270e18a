#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Dialog.h"

namespace Qor2 {

bool Dialog::OnMouseDown(const MouseMessageData* data)
{
    if (!data || !IsInside(data->x, data->y))
        return false;
    // A press inside a dialog is its own even when nothing in it takes it.
    if (!m_Movable)
        return true;
    m_DragState = 1;
    m_PressPos = Point_t<float>(data->x, data->y);
    m_LastMousePos = m_PressPos;
    return true;
}

bool Dialog::OnMouseMove(const MouseMessageData* data)
{
    if (!data)
        return false;
    if (m_DragState == 1) {
        const float dx = data->x - m_PressPos.x;
        const float dy = data->y - m_PressPos.y;
        if (dx * dx + dy * dy > kDragStartDistanceSquared) {
            m_ChildInput = false;
            m_DragState = 2;
        }
    }
    if (m_DragState == 2) {
        MoveBy(data->x - m_LastMousePos.x, data->y - m_LastMousePos.y);
        m_LastMousePos = Point_t<float>(data->x, data->y);
    }
    // Moves go on to whatever lies behind in the dispatch order.
    return false;
}

bool Dialog::OnMouseUp(const MouseMessageData* data)
{
    switch (m_DragState) {
    case 1:
        m_DragState = 0;
        return data && IsInside(data->x, data->y);
    case 2:
        m_ChildInput = true;
        m_DragState = 0;
        return true;
    default:
        return false;
    }
}

void Dialog::CancelInput()
{
    m_DragState = 0;
}

void Dialog::MoveBy(float dx, float dy)
{
    SetPosition(GetX() + dx, GetY() + dy);
}

} // namespace Qor2
