#pragma once
#include "platform/Keyboard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The desktop window of the game and the events the desktop sends it. One
// window per process; everything here runs on the main thread.
namespace Qor2::Platform {

// Bits of the held-buttons word of mouse events.
enum MouseStateBits : uint32_t {
    kMouseLeft = 1,
    kMouseRight = 2,
    kMouseMiddle = 4,
    kMouseShift = 8,
    kMouseControl = 16,
};

enum class MouseButton { Left, Middle, Right, Other };

enum class SystemCursor { Arrow, Hand, IBeam, Wait, AppStarting, Help, No, Hidden };

struct WindowEvent {
    enum class Type {
        Other, // nothing the game reacts to
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        MouseLeave,
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Maximized,
        CloseRequest,
        FilesDropped,
        KeyDown,
        KeyUp,
        Text,
        DisplayChanged,
        Resized, // by the desktop or the user; width and height hold the client size
    };

    Type type = Type::Other;
    // Mouse and drop position in window pixels; outside the window (even
    // negative) while the mouse is captured.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    MouseButton button = MouseButton::Other;
    bool doubleClick = false; // the second press of a double click
    uint32_t mouseState = 0; // MouseStateBits held after the event
    float wheel = 0.0f; // notches, positive away from the user
    VirtualKey key;
    bool repeat = false;
    bool control = false; // a Control key was held with the key
    std::string text; // typed text, UTF-8, possibly several characters
    std::vector<std::string> paths; // dropped files, in the order given
};

// Takes the next pending event of the desktop; false when none is pending.
// Files dropped together arrive as one event.
bool PollWindowEvent(WindowEvent& event);

// Whether the desktop asked for the window's picture again (a part of it
// was covered and is shown again) since the last call.
bool TakeRepaintRequest();

// Drops the pending events about the window itself (shown, focus, moved...),
// keeping input: what the desktop says while a window is being created.
void DiscardWindowStateEvents();

struct FrameBorders {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class Window {
public:
    // A hidden window with the given client rectangle; null when no window can
    // be made (the reason goes to the log). It is made without OpenGL unless
    // asked: SDL's renderers add what they need, a raw OpenGL context
    // (GLContext.h) needs a window made for it.
    static std::unique_ptr<Window> Create(
        const std::string& title, int32_t x, int32_t y, int32_t width, int32_t height, bool openGL = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Show();
    void SetTitle(const std::string& title);
    // Desktop-sized full screen on this very window, so a graphics context
    // attached to it survives. Full screen is confirmed against the window's
    // real place and size; when it did not take, the window is left out of
    // it again and the answer is false.
    bool SetFullscreen(bool fullscreen);
    // Lets the desktop offer to resize and maximise the window.
    void SetResizable(bool resizable);
    // Paints the client area black, for the moment before the first frame
    // (on X11; elsewhere the desktop shows nothing before it anyway).
    void FillBlack();
    // Keeps the window above its owner, the window of that desktop id, as
    // its dialog; false when the owner is unknown or the desktop refused.
    bool SetModalFor(uint32_t ownerWindowId);
    void Minimize();
    void Restore();
    // Restores the window when minimised and brings it to the front.
    void Raise();
    void MoveClient(int32_t x, int32_t y, int32_t width, int32_t height);
    void GetClientPosition(int32_t& x, int32_t& y) const;
    void GetClientSize(int32_t& width, int32_t& height) const;
    // The desktop's frame around the client area; zero when it has none.
    FrameBorders GetBorders() const;
    // Keeps mouse events coming while the pointer is outside the window.
    void CaptureMouse(bool capture);
    void SetAcceptFiles(bool accept);

    // The SDL window, for the renderers of the platform layer.
    void* GetNativeHandle() const { return m_Handle; }

private:
    explicit Window(void* handle);
    void* m_Handle;
};

// The size of the primary display's desktop; false without a display.
bool GetDesktopSize(int32_t& width, int32_t& height);

// The pointer on the desktop, in desktop pixels; false without a display.
bool GetGlobalMousePosition(int32_t& x, int32_t& y);

// The pointer shape over the game's windows; Hidden hides it.
void SetSystemCursor(SystemCursor cursor);

// The clipboard's text; empty when it holds none or there is no display.
std::string GetClipboardText();
// Puts UTF-8 text on the clipboard; false when there is no display.
bool SetClipboardText(const std::string& text);

} // namespace Qor2::Platform
