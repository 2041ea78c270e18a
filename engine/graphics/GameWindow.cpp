/*
 * Holds the window state that needs no platform window: client position and size, title, scaling
 * and the cursor requests. The setters for position and size only store; ApplyWindowRect, supplied
 * by the derived class, carries the result to the screen. Cursor choice starts from a list of
 * requesters for each id, from which the highest id in use is taken and then translated to a
 * system cursor. State changes are told through Send and SendBool, which do nothing without a
 * message sender.
 */
#include "engine/graphics/GameWindow.h"

#include "engine/core/MessageSender.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/WindowMessages.h"
#include "platform/Window.h"
#include "engine/graphics/WindowHelpers.h"

#include <climits>

namespace Qor2 {

GameWindow::GameWindow(boost::shared_ptr<MessageSender> sender, bool fullscreenSwitch)
    : m_FullscreenSwitch(fullscreenSwitch)
    , m_MessageSender(std::move(sender))
{
}

GameWindow::~GameWindow() = default;

void GameWindow::SetMinimized(bool minimized)
{
    if (minimized == m_Minimized)
        return;
    // Stored before the message goes out, so a listener that asks IsMinimized already gets the new
    // state.
    m_Minimized = minimized;
    SendBool(MSG_MINIMIZED_CHANGED, minimized);
}

void GameWindow::SetTitle(const std::string& title)
{
    m_Title = title;
}

void GameWindow::GetClientOrigin(int32_t& x, int32_t& y) const
{
    x = m_X;
    y = m_Y;
}

void GameWindow::CenterOnScreen()
{
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    if (!Platform::GetDesktopSize(screenWidth, screenHeight))
        return;
    const WindowRect outer = GetWindowRect();
    // Subtracting the outer edge makes this work from any starting place. On a 1920 wide desktop,
    // a client area at 0 with an outer left of -8 and outer width of 816 moves to 552 + 8 = 560,
    // which puts the frame's edge at 552.
    m_X += (screenWidth - outer.width) / 2 - outer.left;
    m_Y += (screenHeight - outer.height) / 2 - outer.top;
    ApplyWindowRect();
}

void GameWindow::WindowToGame(float& x, float& y) const
{
    const auto fit = [](float value, int32_t size) {
        // The first pixel past a letterbox bar may land a rounding step below
        // the game's edge; it is still the game's first column.
        constexpr float kRounding = 0.001f;
        if (value < 0.0f && value > -kRounding)
            value = 0.0f;
        // Tested after the rounding step and before the clamp to the size, so a point on the left
        // bar gives -1 and never 0. With scale 2, offset 100 and width 800, window x 30 gives -1,
        // 50 gives 0 and 500 gives 800.
        if (value > 60000.0f || value < 0.0f)
            return -1.0f;
        return value >= static_cast<float>(size) ? static_cast<float>(size) : value;
    };
    x = fit(m_Scale.x * x - m_Offset.x, m_Width);
    y = fit(m_Scale.y * y - m_Offset.y, m_Height);
}

bool GameWindow::IsCursorInside() const
{
    int32_t x = 0;
    int32_t y = 0;
    GetMousePosition(this, x, y);
    // The size itself is outside, although WindowToGame may return it for points past the far
    // edge.
    return x >= 0 && x < m_Width && y >= 0 && y < m_Height;
}

QorVector<void*>& GameWindow::GetCursorRequests(int32_t cursorId)
{
    return m_CursorRequests[cursorId];
}

void GameWindow::ReleaseCursorRequest(int32_t cursorId, void* requester)
{
    QorVector<void*>& requests = GetCursorRequests(cursorId);
    for (int32_t i = 0; i < requests.Size(); ++i) {
        if (requests[i] == requester) {
            // One release undoes one request: a requester that stands in the list twice still
            // holds the cursor until its second release.
            requests.EraseAt(i);
            return;
        }
    }
}

int32_t GameWindow::GetTopCursorPriority() const
{
    int32_t top = INT_MIN;
    for (const auto& entry : m_CursorRequests) {
        // Lists stay in the map after their last requester has gone, so an empty one must not
        // count. With requesters for 2 and 5 and an empty list for 7, the result is 5.
        if (!entry.second.IsEmpty() && entry.first > top)
            top = entry.first;
    }
    return top == INT_MIN ? 0 : top;
}

eSystemCursor GameWindow::SystemCursorForId(int32_t cursorId)
{
    switch (cursorId) {
    case 1:
    case 2:
        return eSystemCursor::Hand;
    case 3:
        return eSystemCursor::IBeam;
    case 4:
        return eSystemCursor::Wait;
    case 5:
        return eSystemCursor::AppStarting;
    case 6:
        return eSystemCursor::Help;
    case 7:
        return eSystemCursor::No;
    case 8:
        return eSystemCursor::Hidden;
    default:
        return eSystemCursor::Arrow;
    }
}

void GameWindow::SetPosition(int32_t x, int32_t y)
{
    m_X = x;
    m_Y = y;
}

void GameWindow::SetSize(int32_t width, int32_t height)
{
    m_Width = width;
    m_Height = height;
}

void GameWindow::Send(int32_t id) const
{
    if (m_MessageSender)
        m_MessageSender->Send(Message(id));
}

void GameWindow::SendBool(int32_t id, bool value) const
{
    if (m_MessageSender)
        m_MessageSender->Send(Message(id, new TemplateMessageData<bool>(value)));
}

} // namespace Qor2
