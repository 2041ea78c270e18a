/*
 * Keeps the animated cursors by id and picks the one in effect. Animation uses the same choice as
 * GetActiveCursor, so a cursor's time stands still while it is not in effect.
 */
#include "engine/graphics/GameWindow.h"

#include "engine/graphics/CustomCursor.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/WindowMessages.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

void GameWindow::AddCustomCursor(
    int32_t cursorId, const Point_t<int32_t>& hotSpot, int32_t frameTimeMs, const boost::shared_ptr<Image>& frames)
{
    // The new cursor replaces the old one under this id; whoever still holds the old pointer keeps
    // that object alive.
    m_CustomCursors[cursorId] = boost::make_shared<CustomCursor>(frames, hotSpot, frameTimeMs);
    Send(MSG_CURSOR_CHANGED);
}

boost::shared_ptr<CustomCursor> GameWindow::GetActiveCursor() const
{
    if (!m_CustomCursorsEnabled || !IsCursorInside())
        return {};
    const auto found = m_CustomCursors.find(m_CurrentCursorId);
    // An id may be present with a null pointer, because ReleaseCustomCursors empties the entries
    // without erasing them.
    if (found == m_CustomCursors.end() || !found->second)
        return {};
    const boost::shared_ptr<ImageFrame> frame = found->second->GetCurrentFrame();
    if (!frame || !frame->GetData())
        return {};
    return found->second;
}

void GameWindow::AnimateCursor(int32_t elapsedMs)
{
    const boost::shared_ptr<CustomCursor> cursor = GetActiveCursor();
    if (cursor && cursor->Update(elapsedMs))
        Send(MSG_CURSOR_CHANGED);
}

void GameWindow::ReleaseCustomCursors()
{
    for (auto& entry : m_CustomCursors)
        entry.second.reset();
}

} // namespace Qor2
