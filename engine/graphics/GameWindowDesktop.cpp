/*
 * Ties the game window to one platform window and turns desktop events into engine messages.
 * DispatchOneMessage takes at most one event per call, session events before window events, and
 * HandleEvent sorts the latter into mouse, keyboard and window state. The stored rectangle and
 * flags are the game's wishes; they are kept while no native window exists and applied when one is
 * created. Calls in the other direction, such as SetFullscreen and SetMinimized, change the flag
 * first and the native window afterwards, so an event that merely reports the game's own change
 * can be told from one the desktop started.
 */
#include "engine/graphics/GameWindowDesktop.h"

#include "engine/core/Application.h"
#include "engine/core/MessageSender.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/CustomCursor.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/graphics/WindowMessages.h"
#include "platform/RaiseRequests.h"
#include "platform/SessionWatch.h"
#include "platform/Window.h"
#include "engine/graphics/WindowHelpers.h"

#include <algorithm>

namespace Qor2 {
namespace {

using EventType = Platform::WindowEvent::Type;

Platform::SystemCursor ToPlatformCursor(eSystemCursor cursor)
{
    switch (cursor) {
    case eSystemCursor::Hand:
        return Platform::SystemCursor::Hand;
    case eSystemCursor::IBeam:
        return Platform::SystemCursor::IBeam;
    case eSystemCursor::Wait:
        return Platform::SystemCursor::Wait;
    case eSystemCursor::AppStarting:
        return Platform::SystemCursor::AppStarting;
    case eSystemCursor::Help:
        return Platform::SystemCursor::Help;
    case eSystemCursor::No:
        return Platform::SystemCursor::No;
    case eSystemCursor::Hidden:
        return Platform::SystemCursor::Hidden;
    case eSystemCursor::Arrow:
        break;
    }
    return Platform::SystemCursor::Arrow;
}

// Gives 0 for a button without a message of its own, which HandleMouseMessage takes as nothing to
// send.
int32_t MouseMessageId(const Platform::WindowEvent& event)
{
    const bool down = event.type == EventType::MouseDown;
    switch (event.button) {
    case Platform::MouseButton::Left:
        return down ? MSG_LBUTTON_DOWN : MSG_LBUTTON_UP;
    case Platform::MouseButton::Middle:
        return down ? MSG_MBUTTON_DOWN : MSG_MBUTTON_UP;
    case Platform::MouseButton::Right:
        return down ? MSG_RBUTTON_DOWN : MSG_RBUTTON_UP;
    case Platform::MouseButton::Other:
        break;
    }
    return 0;
}

// The characters the desktop types for these keys; text input carries none.
int32_t TypedControlCharacter(int32_t virtualKey)
{
    // For these four keys the key code and the character code are the same number, so the key is
    // returned unchanged; 0 means that the key types nothing here.
    switch (virtualKey) {
    case 8: // Backspace
    case 9: // Tab
    case 13: // Enter
    case 27: // Escape
        return virtualKey;
    default:
        return 0;
    }
}

} // namespace

boost::shared_ptr<GameWindowDesktop> GameWindowDesktop::Create(boost::shared_ptr<MessageSender> sender,
    const std::string& title, int32_t width, int32_t height, bool fullscreenSwitch, uint32_t ownerWindowId)
{
    boost::shared_ptr<GameWindowDesktop> window(new GameWindowDesktop(std::move(sender), fullscreenSwitch));
    // Owner, title, size and place are all set before CreateNativeWindow, which reads them. Until
    // then ApplyWindowRect has no window to move and CenterOnScreen only changes the stored
    // position.
    window->m_OwnerWindowId = ownerWindowId;
    window->SetTitle(title);
    window->SetSize(width, height);
    window->ApplyWindowRect();
    window->SetFullscreenFlag(false);
    window->CenterOnScreen();
    // When creation fails the object is still returned, and the later calls on it work on the
    // stored state alone.
    if (window->CreateNativeWindow()) {
        window->Show();
        window->ClearClientArea();
    }
    Platform::DiscardWindowStateEvents();
    window->SetSessionSource(Platform::WatchOwnSession());
    return window;
}

GameWindowDesktop::GameWindowDesktop(boost::shared_ptr<MessageSender> sender, bool fullscreenSwitch)
    : GameWindow(std::move(sender), fullscreenSwitch)
{
}

GameWindowDesktop::~GameWindowDesktop() = default;

bool GameWindowDesktop::DispatchOneMessage()
{
    // A raise request does not count as the one event of this call: the queues are still looked
    // at, and the result depends on them alone.
    if (Platform::TakeRaiseRequest()) {
        DebugPrintf("Another start of the game asked for this window.\n");
        Raise();
    }
    if (DispatchSessionEvent())
        return true;
    Platform::WindowEvent event;
    if (!Platform::PollWindowEvent(event))
        return false;
    HandleEvent(event);
    return true;
}

void GameWindowDesktop::DestroyNativeWindow()
{
    m_Native.reset();
}

void GameWindowDesktop::Show()
{
    if (m_Native)
        m_Native->Show();
}

void GameWindowDesktop::SetMinimized(bool minimized)
{
    // The base class makes the same test but cannot report its outcome, so it is repeated here to
    // keep an unchanged state from reaching the native window.
    if (minimized == m_Minimized)
        return;
    // Flag and message come before the native change. When the desktop then reports the window as
    // minimised, HandleEvent finds the flag already set and sends no second message.
    GameWindow::SetMinimized(minimized);
    if (!m_Native)
        return;
    // A mouse capture left over from a pressed button must not outlast the change, since the
    // release may never arrive.
    m_Native->CaptureMouse(false);
    if (minimized)
        m_Native->Minimize();
    else
        m_Native->Restore();
}

void GameWindowDesktop::SetFullscreen(bool fullscreen)
{
    if (fullscreen == m_Fullscreen)
        return;
    // The flag must be settled before ApplyWindowRect below, which does nothing while it says full
    // screen. A refused request therefore also ends with the stored rectangle being applied.
    SetFullscreenFlag(fullscreen);
    // The same window changes its size; a graphics context on it survives.
    // Full screen counts only once the desktop has really given it.
    if (m_Native && !m_Native->SetFullscreen(fullscreen) && fullscreen)
        SetFullscreenFlag(false);
    m_ForcedSizes = 0;
    // Back in a window, the game's own size and place.
    if (!m_Fullscreen)
        ApplyWindowRect();
    Show();
    // The state the window is really in, also when full screen was refused.
    SendBool(MSG_FULLSCREEN_CHANGED, m_Fullscreen);
}

void GameWindowDesktop::SetTitle(const std::string& title)
{
    GameWindow::SetTitle(title);
    if (m_Native)
        m_Native->SetTitle(title);
}

void GameWindowDesktop::UpdateCursor(bool force)
{
    if (IsCursorInside()) {
        const int32_t top = GetTopCursorPriority();
        if (force || top != m_CurrentCursorId) {
            // Set before GetActiveCursor is asked, because that looks the custom cursor up by this
            // id.
            m_CurrentCursorId = top;
            // A custom cursor starts over and is drawn by the renderer in
            // place of the system's.
            const boost::shared_ptr<CustomCursor> custom = GetActiveCursor();
            if (custom)
                custom->Restart();
            // The system cursor is hidden only when a custom one can really be drawn; an id whose
            // cursor has no picture falls back to its system cursor.
            m_SystemCursor = custom ? eSystemCursor::Hidden : SystemCursorForId(top);
            Send(MSG_CURSOR_CHANGED);
        }
    } else if (m_SystemCursor != eSystemCursor::Arrow) {
        m_SystemCursor = eSystemCursor::Arrow;
        Send(MSG_CURSOR_CHANGED);
    }
    ApplySystemCursor();
}

WindowRect GameWindowDesktop::GetClientRect() const
{
    if (!m_Native)
        return { m_X, m_Y, m_Width, m_Height };
    WindowRect client;
    // Only the size is filled in; left and top stay 0. The size is the real one, which in full
    // screen can differ from the stored game size.
    m_Native->GetClientSize(client.width, client.height);
    return client;
}

void GameWindowDesktop::SetAcceptFiles(bool accept)
{
    // Remembered as well as applied, so that a native window created later starts with the same
    // setting.
    m_AcceptFiles = accept;
    if (m_Native)
        m_Native->SetAcceptFiles(accept);
}

bool GameWindowDesktop::CreateNativeWindow()
{
    m_Native = Platform::Window::Create(m_Title, m_X, m_Y, m_Width, m_Height, m_OpenGL);
    if (!m_Native)
        return false;
    m_Native->SetAcceptFiles(m_AcceptFiles);
    // A window the desktop may resize is one it offers to maximise, and
    // maximising is the way to full screen.
    m_Native->SetResizable(m_FullscreenSwitch);
    // The owner relation is set up only for a window that starts windowed.
    if (m_OwnerWindowId != 0 && !m_Fullscreen)
        m_Native->SetModalFor(m_OwnerWindowId);
    // A refusal only corrects the flag; unlike SetFullscreen, creation sends no message about it.
    if (m_Fullscreen && !m_Native->SetFullscreen(true))
        SetFullscreenFlag(false);
    return true;
}

void GameWindowDesktop::ApplyWindowRect()
{
    // A full-screen window keeps the desktop's size; the stored rectangle
    // applies again when it returns to a window.
    if (m_Native && !m_Fullscreen)
        m_Native->MoveClient(m_X, m_Y, m_Width, m_Height);
}

WindowRect GameWindowDesktop::GetWindowRect() const
{
    // Taking the smaller and larger edge keeps the rectangle upright even for a negative size: x
    // 100 with width -50 gives left 50 and right 100. The borders are then added outside. A client
    // area at 100 that is 800 wide, with borders of 8 on both sides, gives left 92 and width 816.
    const int32_t left = std::min(m_X, m_X + m_Width);
    const int32_t top = std::min(m_Y, m_Y + m_Height);
    const int32_t right = std::max(m_X, m_X + m_Width);
    const int32_t bottom = std::max(m_Y, m_Y + m_Height);
    const Platform::FrameBorders frame = m_Native ? m_Native->GetBorders() : Platform::FrameBorders();
    return { left - frame.left, top - frame.top, right - left + frame.left + frame.right,
        bottom - top + frame.top + frame.bottom };
}

void GameWindowDesktop::GetClientOrigin(int32_t& x, int32_t& y) const
{
    // The native window is asked because moves made by the user are not written back to the stored
    // position.
    if (m_Native)
        m_Native->GetClientPosition(x, y);
    else
        GameWindow::GetClientOrigin(x, y);
}

void GameWindowDesktop::ClearClientArea()
{
    if (m_Native)
        m_Native->FillBlack();
}

void GameWindowDesktop::SetSessionSource(std::unique_ptr<Platform::SessionSource> source)
{
    m_Session = std::move(source);
    // Without a source the session counts as unlocked and active, so IsSessionInactive stays
    // false.
    m_SessionLocked = m_Session && m_Session->IsLocked();
    m_SessionActive = !m_Session || m_Session->IsActive();
}

bool GameWindowDesktop::DispatchSessionEvent()
{
    Platform::SessionEvent event;
    if (!m_Session || !m_Session->Poll(event))
        return false;
    HandleSessionEvent(event);
    return true;
}

void GameWindowDesktop::HandleSessionEvent(Platform::SessionEvent event)
{
    // The news of going inactive comes before the flag changes, the news of
    // coming back after it: listeners of either still see a running game.
    switch (event) {
    case Platform::SessionEvent::Locked:
        Send(MSG_SESSION_LOCKED);
        m_SessionLocked = true;
        break;
    case Platform::SessionEvent::Unlocked:
        m_SessionLocked = false;
        Send(MSG_SESSION_UNLOCKED);
        break;
    case Platform::SessionEvent::Deactivated:
        Send(MSG_SESSION_LOGGED_OFF);
        m_SessionActive = false;
        break;
    case Platform::SessionEvent::Activated:
        Send(MSG_SESSION_LOGGED_ON);
        m_SessionActive = true;
        break;
    // Only a full-screen game steps aside while the computer sleeps.
    case Platform::SessionEvent::Suspending:
        // This is the class's own SetMinimized, so the native window is minimised too and
        // listeners are told. On resuming, the matching call does nothing if the window was
        // already restored.
        if (m_Fullscreen)
            SetMinimized(true);
        break;
    case Platform::SessionEvent::Resumed:
        if (m_Fullscreen)
            SetMinimized(false);
        break;
    }
}

void GameWindowDesktop::Raise()
{
    if (m_Native)
        m_Native->Raise();
}

void GameWindowDesktop::HandleEvent(const Platform::WindowEvent& event)
{
    // Handled alone and first: no other handler sees a close request.
    if (event.type == EventType::CloseRequest) {
        HandleCloseRequest();
        return;
    }
    // The keyboard is tried only when the mouse handler took nothing. The switch below still runs
    // for each event, but mouse moves, buttons, keys and text have no case there and so are not
    // handled twice.
    if (!HandleMouseMessage(event))
        HandleKeyboardMessage(event);

    switch (event.type) {
    case EventType::Restored:
        // The base version is called on purpose here and for Minimized: the native window has
        // already changed, and the override would order it to do so again. MSG_RESTORED follows
        // even when the window was not minimised.
        if (m_Minimized)
            GameWindow::SetMinimized(false);
        Send(MSG_RESTORED);
        break;
    case EventType::Minimized:
        if (!m_Minimized)
            GameWindow::SetMinimized(true);
        break;
    case EventType::Maximized:
        // Maximising is the desktop's way to ask for full screen; the window
        // itself keeps its size.
        if (m_Native)
            m_Native->Restore();
        if (m_FullscreenSwitch)
            SetFullscreen(true);
        break;
    case EventType::Resized:
        HandleResize(event.width, event.height);
        break;
    case EventType::FocusGained:
        HandleActivation(true);
        break;
    case EventType::FocusLost:
        HandleActivation(false);
        break;
    case EventType::DisplayChanged:
        // Puts the windowed game back at its stored place and size, and repeats the windowed state
        // although it has not changed. Listeners must therefore not take this message as proof of
        // a switch.
        if (!m_Fullscreen) {
            ApplyWindowRect();
            SendBool(MSG_FULLSCREEN_CHANGED, false);
        }
        break;
    case EventType::MouseWheel:
        if (m_MessageSender)
            m_MessageSender->Send(Message(MSG_MOUSE_WHEEL, new ScrollMessageData(event.wheel)));
        break;
    case EventType::FilesDropped:
        HandleDroppedFiles(event);
        break;
    case EventType::MouseLeave:
        Send(MSG_MOUSE_LEAVE);
        break;
    default:
        break;
    }
}

void GameWindowDesktop::HandleResize(int32_t width, int32_t height)
{
    // In a window the game keeps its own size. A desktop that resizes it
    // again and again (a tiling window manager) has its way after a few
    // tries, so that the two never fight for ever; a change of full screen
    // starts the count again.
    constexpr int32_t kMostForcedSizes = 2;
    // Only a real mismatch is counted. The first and second foreign size are answered with the
    // game's own; the third raises the count to 3, is logged and left alone, and later ones stop
    // at this test, so the line is logged once.
    if (m_Fullscreen || m_Minimized || !m_Native || (width == m_Width && height == m_Height)
        || m_ForcedSizes > kMostForcedSizes)
        return;
    if (++m_ForcedSizes > kMostForcedSizes) {
        DebugPrintf("The desktop keeps resizing the game window to %dx%d; it is left so.\n", width, height);
        return;
    }
    ApplyWindowRect();
}

void GameWindowDesktop::HandleCloseRequest()
{
    auto* request = new CancelMessage();
    const Message message(MSG_CLOSE_REQUEST, request);
    if (m_MessageSender)
        m_MessageSender->Send(message);
    // Listeners answer through the request object itself. Sending is synchronous, so the answer is
    // complete here; with no sender nobody can object and the application is stopped.
    if (request->IsCancelled())
        return;
    if (ApplicationServices* application = RunningApplication())
        application->StopRunning();
}

void GameWindowDesktop::HandleActivation(bool active)
{
    if (active == m_Active)
        return;
    // The order matters to listeners: the flag is set first, then a full-screen window is
    // minimised or restored with its own message, and only then is the change of activity
    // announced.
    m_Active = active;
    // A full-screen game steps aside while it is not in front.
    if (m_Fullscreen)
        SetMinimized(!active);
    SendBool(MSG_ACTIVE_CHANGED, active);
}

bool GameWindowDesktop::HandleMouseMessage(const Platform::WindowEvent& event)
{
    int32_t id = 0;
    switch (event.type) {
    case EventType::MouseMove:
        id = MSG_MOUSE_MOVE;
        break;
    case EventType::MouseDown:
        id = MouseMessageId(event);
        // Capturing the mouse lets the release arrive even when the pointer has left the window
        // during a drag. The second press of a double click does not capture.
        if (m_Native && !event.doubleClick)
            m_Native->CaptureMouse(true);
        break;
    case EventType::MouseUp:
        id = MouseMessageId(event);
        if (m_Native)
            m_Native->CaptureMouse(false);
        break;
    default:
        return false;
    }
    if (id == 0)
        return false;
    float x = static_cast<float>(event.x);
    float y = static_cast<float>(event.y);
    // While the mouse is captured the point may lie outside the game; listeners then get -1 or the
    // game size for that coordinate.
    WindowToGame(x, y);
    if (m_MessageSender) {
        m_MessageSender->Send(
            Message(id, new MouseMessageData(static_cast<int32_t>(event.mouseState), x, y, event.doubleClick)));
    }
    return true;
}

bool GameWindowDesktop::HandleKeyboardMessage(const Platform::WindowEvent& event)
{
    switch (event.type) {
    case EventType::KeyDown:
    case EventType::KeyUp: {
        // The key message goes out before the typed character, so listeners see MSG_KEY_DOWN and
        // then MSG_CHAR. Releasing a key types nothing.
        const bool sent = SendKeyMessage(event);
        if (event.type == EventType::KeyDown)
            SendTypedControlCharacter(event);
        return sent;
    }
    case EventType::Text:
        return SendTypedText(event.text);
    default:
        return false;
    }
}

bool GameWindowDesktop::SendKeyMessage(const Platform::WindowEvent& event)
{
    const int32_t virtualKey = event.key.code;
    int32_t code = VirtualKeyToKeyCode(virtualKey);
    int32_t character = 0;
    // Keys in the engine's table bring their own character. Letters and digits without an entry
    // still go out, with KEY_NONE as code and the key itself as character; other unknown keys are
    // dropped.
    if (code != KEY_NONE)
        character = GetKeyCodeEntry(code).character;
    else if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        character = virtualKey;
    else
        return false;

    const bool down = event.type == EventType::KeyDown;
    if (down) {
        // Escape leaves full screen before its key message is sent, so listeners hear of the
        // window change first. Neither shortcut swallows the key: the ordinary message follows.
        if (code == KEY_ESCAPE && m_FullscreenSwitch)
            SetFullscreen(false);
        else if (character == 'P' && event.control)
            Send(MSG_CONTROL_P);
    }

    // Used as an offset of 0 or 1. An extended Control gives KEY_LCONTROL + 1 and side 2, a plain
    // one KEY_LCONTROL and side 1. This needs the right-hand code of each pair to follow directly
    // after the left-hand one. Side 0 means a key without sides.
    const int32_t extended = event.key.extended ? 1 : 0;
    int32_t side = 0;
    int32_t specificCode = code;
    switch (code) {
    case KEY_SHIFT:
        specificCode = KEY_LSHIFT + extended;
        side = 1 + extended;
        break;
    case KEY_CONTROL:
        specificCode = KEY_LCONTROL + extended;
        side = 1 + extended;
        break;
    case KEY_ALT:
        specificCode = KEY_LALT + extended;
        side = 1 + extended;
        break;
    case KEY_LWINDOWS:
    case KEY_RWINDOWS:
        // Both Windows keys are reported under one general code, while specificCode, copied before
        // the switch, still tells which of the two it was.
        code = KEY_WINDOWS;
        side = 1 + extended;
        break;
    default:
        break;
    }
    if (m_MessageSender) {
        m_MessageSender->Send(Message(down ? MSG_KEY_DOWN : MSG_KEY_UP,
            new KeyboardMessageData(character, code, event.repeat, side, specificCode)));
    }
    return true;
}

void GameWindowDesktop::SendTypedControlCharacter(const Platform::WindowEvent& event)
{
    const int32_t character = TypedControlCharacter(event.key.code);
    // The character travels with KEY_NONE, like typed text, so a listener for MSG_CHAR needs no
    // special case; holding the key repeats it.
    if (character != 0 && m_MessageSender)
        m_MessageSender->Send(Message(MSG_CHAR, new KeyboardMessageData(character, KEY_NONE, event.repeat, 0, 0)));
}

bool GameWindowDesktop::SendTypedText(const std::string& text)
{
    bool sent = false;
    const UTF8String typed(text);
    // Steps by code point and not by byte: a text of two characters, one of them two bytes long,
    // gives two messages.
    for (UTF8String::Iterator it = typed.IteratorAt(0); !it.AtEnd(); it.Next()) {
        const int32_t character = static_cast<int32_t>(it.GetCodePoint());
        // A zero character is skipped and does not end the text; what follows it is still sent.
        if (character == 0 || !m_MessageSender)
            continue;
        m_MessageSender->Send(Message(MSG_CHAR, new KeyboardMessageData(character, KEY_NONE, false, 0, 0)));
        sent = true;
    }
    return sent;
}

bool GameWindowDesktop::HandleDroppedFiles(const Platform::WindowEvent& event)
{
    float x = static_cast<float>(event.x);
    float y = static_cast<float>(event.y);
    WindowToGame(x, y);
    // The pointer is kept to fill in the paths after the message has been built. They must all be
    // in before Send, as listeners run during that call.
    auto* dropped = new DragDropMessageData(Point_t<float>(x, y));
    const Message message(MSG_FILES_DROPPED, dropped);
    for (const std::string& path : event.paths)
        dropped->GetPaths().PushBack(path);
    if (m_MessageSender)
        m_MessageSender->Send(message);
    return true;
}

void GameWindowDesktop::ApplySystemCursor()
{
    // Both fields start as the arrow, so the platform is first called when something else is
    // wanted. UpdateCursor can thus end here each time at little cost.
    if (m_SystemCursor == m_AppliedCursor)
        return;
    m_AppliedCursor = m_SystemCursor;
    Platform::SetSystemCursor(ToPlatformCursor(m_SystemCursor));
}

} // namespace Qor2
