/*
 * Turns SDL's events, windows, cursors and clipboard into the game's own types. PollWindowEvent
 * takes one event a call, scripted ones first, and Translate passes it to a helper for its kind.
 * What must outlast a single event (held buttons, the paths of a drop, a repaint request) stays in
 * variables here that no lock guards. Each Window holds one start of the video subsystem, taken in
 * Create and given back in the destructor; the free functions check that video runs or start it
 * for themselves.
 */
#include "platform/Window.h"

#include "platform/BlackBackground.h"
#include "platform/FullscreenCheck.h"
#include "platform/GLContext.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/SoftSdl.h"
#include "platform/VideoStart.h"

#include <SDL.h>

#include <map>

namespace Qor2::Platform {
namespace {

// Files of a drop in progress: the desktop hands them over one by one
// between the begin and complete events.
bool g_DropInProgress = false;
std::vector<std::string> g_DroppedPaths;

// System cursors made while the window lives; SDL keeps using the one it was
// last given, and frees them all when the video subsystem stops.
std::map<SDL_SystemCursor, SDL_Cursor*> g_SystemCursors;

// The buttons held, kept from the event stream so that presses and releases
// carry the state after them, as motion events do.
uint32_t g_HeldButtons = 0;
// Set when the desktop lost part of the window's picture.
bool g_RepaintRequested = false;
// The game window (one per process), whose place scripted pointer
// positions are relative to.
SDL_Window* g_GameWindow = nullptr;

// A button without a bit of its own gives 0, so its press or release leaves g_HeldButtons
// unchanged.
uint32_t ButtonBit(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return kMouseLeft;
    case SDL_BUTTON_RIGHT:
        return kMouseRight;
    case SDL_BUTTON_MIDDLE:
        return kMouseMiddle;
    default:
        return 0;
    }
}

MouseButton ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

// A motion event carries the state of all buttons, so its result replaces g_HeldButtons outright
// and corrects a press or release that never arrived.
uint32_t HeldButtonsFromMotion(Uint32 state)
{
    uint32_t bits = 0;
    if (state & SDL_BUTTON_LMASK)
        bits |= kMouseLeft;
    if (state & SDL_BUTTON_RMASK)
        bits |= kMouseRight;
    if (state & SDL_BUTTON_MMASK)
        bits |= kMouseMiddle;
    return bits;
}

uint32_t MouseState()
{
    // These are the modifiers as of the events SDL has pumped so far, not those of the event being
    // translated; with several events queued they can be slightly ahead of it.
    const SDL_Keymod modifiers = SDL_GetModState();
    uint32_t bits = g_HeldButtons;
    if (modifiers & KMOD_SHIFT)
        bits |= kMouseShift;
    if (modifiers & KMOD_CTRL)
        bits |= kMouseControl;
    return bits;
}

// Fills the event only for the changes listed; for others its type stays as PollWindowEvent reset
// it. An exposure makes no event either, it only raises the flag that TakeRepaintRequest reads.
void TranslateWindowEvent(const SDL_WindowEvent& window, WindowEvent& event)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_LEAVE:
        event.type = WindowEvent::Type::MouseLeave;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        event.type = WindowEvent::Type::FocusGained;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        event.type = WindowEvent::Type::FocusLost;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        event.type = WindowEvent::Type::Minimized;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        event.type = WindowEvent::Type::Restored;
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        event.type = WindowEvent::Type::Maximized;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        event.type = WindowEvent::Type::CloseRequest;
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        event.type = WindowEvent::Type::DisplayChanged;
        break;
    // SDL sends this for every change of size, also one the program made itself, so MoveClient can
    // come back as a Resized event.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        event.type = WindowEvent::Type::Resized;
        event.width = window.data1;
        event.height = window.data2;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        g_RepaintRequested = true;
        break;
    default:
        break;
    }
}

void TranslateMouseButton(const SDL_MouseButtonEvent& button, bool down, WindowEvent& event)
{
    // The held set changes before MouseState reads it below: pressing right while left is down
    // reports both, and releasing left then reports right alone.
    if (down)
        g_HeldButtons |= ButtonBit(button.button);
    else
        g_HeldButtons &= ~ButtonBit(button.button);
    event.type = down ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
    event.button = ButtonOf(button.button);
    // Every second press of a run of clicks is a double click, the way a
    // triple click reads as a double click and a plain press.
    event.doubleClick = down && button.clicks >= 2 && button.clicks % 2 == 0;
    event.x = button.x;
    event.y = button.y;
    event.mouseState = MouseState();
}

void TranslateKey(const SDL_KeyboardEvent& key, WindowEvent& event)
{
    event.type = key.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
    event.key = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
    event.repeat = key.repeat != 0;
    // Taken from the key event itself, so it tells whether Control was down at that key, whatever
    // has been pumped since.
    event.control = (key.keysym.mod & KMOD_CTRL) != 0;
}

// Gathers the files of one drop into a single event. The begin event empties the list, each file
// is added without an event of its own, and the complete event sends the whole list. A file that
// comes without a begin event goes out at once as a drop of one.
void TranslateDrop(SDL_DropEvent& drop, WindowEvent& event)
{
    switch (drop.type) {
    case SDL_DROPBEGIN:
        g_DropInProgress = true;
        g_DroppedPaths.clear();
        return;
    case SDL_DROPFILE:
        if (drop.file)
            g_DroppedPaths.emplace_back(drop.file);
        // SDL allocated this string and leaves freeing it to the receiver; the path was copied
        // above. The pointer is cleared so that nobody reads or frees it again.
        SDL_free(drop.file);
        drop.file = nullptr;
        if (g_DropInProgress)
            return;
        break;
    case SDL_DROPTEXT:
        SDL_free(drop.file);
        drop.file = nullptr;
        return;
    case SDL_DROPCOMPLETE:
        g_DropInProgress = false;
        break;
    default:
        return;
    }
    // A drop that held only text completes with no paths and makes no event.
    if (g_DroppedPaths.empty())
        return;
    event.type = WindowEvent::Type::FilesDropped;
    event.paths.swap(g_DroppedPaths);
    g_DroppedPaths.clear();
    // SDL's drop event has no position, so the last known mouse place in the window stands in for
    // it.
    SDL_GetMouseState(&event.x, &event.y);
}

void Translate(SDL_Event& sdl, WindowEvent& event)
{
    switch (sdl.type) {
    case SDL_MOUSEMOTION:
        g_HeldButtons = HeldButtonsFromMotion(sdl.motion.state);
        event.type = WindowEvent::Type::MouseMove;
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        event.mouseState = MouseState();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(sdl.button, sdl.type == SDL_MOUSEBUTTONDOWN, event);
        break;
    case SDL_MOUSEWHEEL: {
        float notches = sdl.wheel.preciseY;
        // With flipped scrolling SDL reports the turn with its sign reversed; turning it back
        // makes a flipped -1 count as 1 notch.
        if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        // A sideways turn has no vertical part; the game has no use for it.
        if (notches != 0.0f) {
            event.type = WindowEvent::Type::MouseWheel;
            event.wheel = notches;
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(sdl.key, event);
        break;
    case SDL_TEXTINPUT:
        event.type = WindowEvent::Type::Text;
        event.text = sdl.text.text;
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(sdl.window, event);
        break;
    case SDL_DISPLAYEVENT:
        event.type = WindowEvent::Type::DisplayChanged;
        break;
    // StartVideo tells SDL not to send a quit when the last window closes, so closing the window
    // gives one CloseRequest from its window event, not a second one from here.
    case SDL_QUIT:
        event.type = WindowEvent::Type::CloseRequest;
        break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
        TranslateDrop(sdl.drop, event);
        break;
    default:
        break;
    }
}

// Names the events a scripted player replaces. Focus, size, close and drop events are not among
// them and still reach the game while a script plays.
bool IsDesktopInput(WindowEvent::Type type)
{
    switch (type) {
    case WindowEvent::Type::MouseMove:
    case WindowEvent::Type::MouseDown:
    case WindowEvent::Type::MouseUp:
    case WindowEvent::Type::MouseWheel:
    case WindowEvent::Type::MouseLeave:
    case WindowEvent::Type::KeyDown:
    case WindowEvent::Type::KeyUp:
    case WindowEvent::Type::Text:
        return true;
    default:
        return false;
    }
}

SDL_Window* Handle(void* handle)
{
    return static_cast<SDL_Window*>(handle);
}

bool VideoReady()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

bool PollWindowEvent(WindowEvent& event)
{
    // Comes before the video check, so scripted events are delivered even when SDL's video is not
    // running.
    if (TakeScriptedEvent(event))
        return true;
    if (!VideoReady())
        return false;
    SDL_Event sdl;
    if (!SDL_PollEvent(&sdl))
        return false;
    // Translate writes only the fields its kind of event uses, so without the reset a caller's
    // reused event would keep an old text, position or path list.
    event = WindowEvent();
    Translate(sdl, event);
    // A scripted player's input stands alone: the desktop's is dropped.
    if (IsScriptedInputOn() && IsDesktopInput(event.type))
        event = WindowEvent();
    // True even when the event came to nothing: the result tells that the queue gave something,
    // and a false here would end a caller's polling loop with events still waiting.
    return true;
}

bool TakeRepaintRequest()
{
    const bool requested = g_RepaintRequested;
    g_RepaintRequested = false;
    return requested;
}

void DiscardWindowStateEvents()
{
    if (!VideoReady())
        return;
    // Flushing removes only what is already queued, so the desktop's pending events are brought in
    // first. Everything of SDL's window kind goes, including exposures and close requests, while
    // keys and mouse events stay.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

// Returns null with the reason logged when there is no display or SDL makes no window. The window
// starts hidden, so it can be set up before Show.
std::unique_ptr<Window> Window::Create(
    const std::string& title, int32_t x, int32_t y, int32_t width, int32_t height, bool openGL)
{
    if (!StartVideo())
        return nullptr;
    // The pixel format is chosen with the window.
    if (openGL)
        PrepareOpenGLAttributes();
    const Uint32 flags = SDL_WINDOW_HIDDEN | (openGL ? SDL_WINDOW_OPENGL : 0);
    SDL_Window* handle = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!handle) {
        WriteLog(std::string("The game window could not be created: ") + SDL_GetError() + "\n");
        // Gives back the start made above; with no Window object, no destructor would do it.
        StopVideo();
        return nullptr;
    }
    g_GameWindow = handle;
    return std::unique_ptr<Window>(new Window(handle));
}

Window::Window(void* handle)
    : m_Handle(handle)
{
}

// The order matters: the cursors and the window need the video subsystem, so StopVideo comes last.
Window::~Window()
{
    SDL_CaptureMouse(SDL_FALSE);
    for (auto& entry : g_SystemCursors)
        SDL_FreeCursor(entry.second);
    // Emptied before video can stop, since SDL would then free the cursors and leave dangling
    // pointers here for the next window.
    g_SystemCursors.clear();
    // Cleared only if it still means this window, so a newer one keeps its entry.
    if (g_GameWindow == Handle(m_Handle))
        g_GameWindow = nullptr;
    // The window surface's memory goes with the window.
    SoftSdl::ReturnWindowPixels(SDL_GetWindowID(Handle(m_Handle)));
    // The handle is invalid from here on, which is why the window's id was looked up before this
    // call.
    SDL_DestroyWindow(Handle(m_Handle));
    StopVideo();
}

void Window::Show()
{
    SDL_ShowWindow(Handle(m_Handle));
}

void Window::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(Handle(m_Handle), title.c_str());
}

// Asks the desktop twice: before the change whether it can do it, and afterwards whether it did.
// SDL's own success is not taken as proof. False means that the requested change did not take
// effect.
bool Window::SetFullscreen(bool fullscreen)
{
    SDL_Window* window = Handle(m_Handle);
    if (fullscreen && !DesktopMakesFullscreen(window)) {
        WriteLog("The desktop cannot make the window full screen; it stays a window.\n");
        return false;
    }
    // The desktop variant of full screen keeps the desktop's resolution instead of switching the
    // display mode.
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        WriteLog(std::string("Full screen could not be changed: ") + SDL_GetError() + "\n");
        return false;
    }
    if (!fullscreen || ConfirmFullscreen(window))
        return true;
    WriteLog("The desktop did not make the window full screen; it stays a window.\n");
    // Withdraws the request, or SDL would go on treating the window as full screen.
    SDL_SetWindowFullscreen(window, 0);
    return false;
}

void Window::SetResizable(bool resizable)
{
    SDL_SetWindowResizable(Handle(m_Handle), resizable ? SDL_TRUE : SDL_FALSE);
}

void Window::FillBlack()
{
    PaintBackgroundBlack(Handle(m_Handle));
}

bool Window::SetModalFor(uint32_t ownerWindowId)
{
    // SDL knows only the windows of this process by id, so an unknown id gives null and is
    // reported like a refusal.
    SDL_Window* owner = SDL_GetWindowFromID(ownerWindowId);
    if (!owner || SDL_SetWindowModalFor(Handle(m_Handle), owner) != 0) {
        WriteLog("The game window cannot be kept above its owner window " + std::to_string(ownerWindowId) + ".\n");
        return false;
    }
    return true;
}

void Window::Minimize()
{
    SDL_MinimizeWindow(Handle(m_Handle));
}

void Window::Restore()
{
    SDL_RestoreWindow(Handle(m_Handle));
}

void Window::Raise()
{
    // Restored only when minimized, because SDL_RestoreWindow would also shrink a maximized
    // window.
    if (SDL_GetWindowFlags(Handle(m_Handle)) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(Handle(m_Handle));
    SDL_RaiseWindow(Handle(m_Handle));
}

// Both size and place are those of the area inside the frame; the borders, as GetBorders gives
// them, lie outside it.
void Window::MoveClient(int32_t x, int32_t y, int32_t width, int32_t height)
{
    SDL_SetWindowSize(Handle(m_Handle), width, height);
    SDL_SetWindowPosition(Handle(m_Handle), x, y);
}

void Window::GetClientPosition(int32_t& x, int32_t& y) const
{
    SDL_GetWindowPosition(Handle(m_Handle), &x, &y);
}

void Window::GetClientSize(int32_t& width, int32_t& height) const
{
    SDL_GetWindowSize(Handle(m_Handle), &width, &height);
}

FrameBorders Window::GetBorders() const
{
    FrameBorders borders;
    // On failure a fresh value is returned, not the one whose fields were handed to SDL.
    if (SDL_GetWindowBordersSize(Handle(m_Handle), &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
        return FrameBorders();
    return borders;
}

void Window::CaptureMouse(bool capture)
{
    // Refused while the window has no focus; the events then simply stop at
    // the window's edge.
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void Window::SetAcceptFiles(bool accept)
{
    const int state = accept ? SDL_ENABLE : SDL_IGNORE;
    // Event states hold for the whole of SDL, not for this window alone. Dropped text is not
    // switched here; TranslateDrop frees and ignores it.
    SDL_EventState(SDL_DROPBEGIN, state);
    SDL_EventState(SDL_DROPFILE, state);
    SDL_EventState(SDL_DROPCOMPLETE, state);
}

bool GetDesktopSize(int32_t& width, int32_t& height)
{
    // Takes a start of its own and gives it back below, so the size can be asked before any window
    // exists. On failure width and height are left untouched.
    if (!StartVideo())
        return false;
    SDL_DisplayMode mode;
    const bool found = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (found) {
        width = mode.w;
        height = mode.h;
    }
    StopVideo();
    return found;
}

bool GetGlobalMousePosition(int32_t& x, int32_t& y)
{
    if (IsScriptedInputOn()) {
        int32_t originX = 0;
        int32_t originY = 0;
        if (g_GameWindow)
            SDL_GetWindowPosition(g_GameWindow, &originX, &originY);
        // The script's position is relative to the window: with the window at (100, 50), a
        // scripted (20, 10) becomes (120, 60). Without a window the origin stays at zero and the
        // position is passed on as it is.
        GetScriptedPointer(x, y);
        x += originX;
        y += originY;
        return true;
    }
    if (!VideoReady())
        return false;
    // Under X, SDL refreshes its desktop answer only on raw input (a click, a
    // warp); plain motion leaves it where the last click was. Over one of
    // our windows, that window's own motion events are current.
    if (SDL_Window* over = SDL_GetMouseFocus()) {
        int originX = 0;
        int originY = 0;
        SDL_GetWindowPosition(over, &originX, &originY);
        // This position is relative to the focused window, so the window's place is added to make
        // it a desktop position.
        SDL_GetMouseState(&x, &y);
        x += originX;
        y += originY;
        return true;
    }
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

void SetSystemCursor(SystemCursor cursor)
{
    if (!VideoReady())
        return;
    if (cursor == SystemCursor::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // The desktop has no help cursor; the arrow stands in for it.
    static const std::map<SystemCursor, SDL_SystemCursor> kShapes = {
        { SystemCursor::Arrow, SDL_SYSTEM_CURSOR_ARROW },
        { SystemCursor::Hand, SDL_SYSTEM_CURSOR_HAND },
        { SystemCursor::IBeam, SDL_SYSTEM_CURSOR_IBEAM },
        { SystemCursor::Wait, SDL_SYSTEM_CURSOR_WAIT },
        { SystemCursor::AppStarting, SDL_SYSTEM_CURSOR_WAITARROW },
        { SystemCursor::Help, SDL_SYSTEM_CURSOR_ARROW },
        { SystemCursor::No, SDL_SYSTEM_CURSOR_NO },
    };
    // Throws for a value that has no entry, so a new SystemCursor needs one above; Hidden has
    // already returned.
    const SDL_SystemCursor shape = kShapes.at(cursor);
    // A reference into the map, so a cursor made below is kept for later calls. Arrow and Help
    // share one entry, and a failed creation leaves null, which is tried again next time.
    SDL_Cursor*& sdlCursor = g_SystemCursors[shape];
    if (!sdlCursor)
        sdlCursor = SDL_CreateSystemCursor(shape);
    if (sdlCursor)
        SDL_SetCursor(sdlCursor);
    // Also undoes an earlier Hidden, even when no cursor of the wanted shape could be made.
    SDL_ShowCursor(SDL_ENABLE);
}

std::string GetClipboardText()
{
    if (!VideoReady() || !SDL_HasClipboardText())
        return std::string();
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // The text is SDL's allocation and is freed once copied; freeing null does nothing.
    SDL_free(text);
    return result;
}

bool SetClipboardText(const std::string& text)
{
    // Passed as a C string, so the clipboard gets the text only up to its first null character.
    return VideoReady() && SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace Qor2::Platform
