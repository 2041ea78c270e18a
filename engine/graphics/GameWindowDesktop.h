#pragma once
#include "engine/graphics/GameWindow.h"

#include <memory>

namespace Qor2 {

namespace Platform {
class SessionSource;
class Window;
struct WindowEvent;
enum class SessionEvent;
} // namespace Platform

// The game window on the desktop: one platform window whose events become the
// engine's window messages, sent synchronously through the message bus.
class GameWindowDesktop : public GameWindow {
public:
    // Makes the window windowed, centred on the desktop, shown and painted
    // black, and starts listening to the login session. The events of this
    // first creation go nowhere: the application does not hold the window
    // yet. Without a display the object exists without a native window. An
    // owner (a desktop window id, 0 for none) keeps the window above it
    // while it is not full screen.
    static boost::shared_ptr<GameWindowDesktop> Create(boost::shared_ptr<MessageSender> sender,
        const std::string& title, int32_t width, int32_t height, bool fullscreenSwitch, uint32_t ownerWindowId = 0);

    GameWindowDesktop(boost::shared_ptr<MessageSender> sender, bool fullscreenSwitch);
    ~GameWindowDesktop() override;

    // A request of a later start of the program brings the window to the
    // front first.
    bool DispatchOneMessage() override;

    void DestroyNativeWindow() override;
    void Show() override;
    void SetMinimized(bool minimized) override;
    // Full screen that the desktop did not give leaves the window as it was,
    // and message 514 tells the state the window is really in.
    void SetFullscreen(bool fullscreen) override;
    void SetTitle(const std::string& title) override;
    bool IsSessionInactive() const override { return m_SessionLocked || !m_SessionActive; }
    void UpdateCursor(bool force) override;
    WindowRect GetClientRect() const override;
    void SetAcceptFiles(bool accept) override;
    void RequestFullscreen(bool fullscreen) override { SetFullscreen(fullscreen); }
    bool CreateNativeWindow() override;
    void ApplyWindowRect() override;
    WindowRect GetWindowRect() const override;
    void GetClientOrigin(int32_t& x, int32_t& y) const override;
    uint32_t GetNativeWindowId() const override;

    bool HasNativeWindow() const { return m_Native != nullptr; }
    // Paints the client area black.
    void ClearClientArea();
    // Where the session and power messages come from (none: no such
    // messages); the session's state at the time is taken over silently.
    void SetSessionSource(std::unique_ptr<Platform::SessionSource> source);
    // Takes one pending session event into engine messages; false when none
    // was pending.
    bool DispatchSessionEvent();
    void HandleSessionEvent(Platform::SessionEvent event);
    // The native window, made again for OpenGL the first time this is asked
    // (its place, size and full-screen state stay); null without one.
    Platform::Window* GetOpenGLWindow();
    // Restores the window and brings it to the front.
    void Raise();
    // The window procedure: one desktop event into engine messages.
    void HandleEvent(const Platform::WindowEvent& event);
    // Each true when it sent a message.
    bool HandleMouseMessage(const Platform::WindowEvent& event);
    bool HandleKeyboardMessage(const Platform::WindowEvent& event);
    bool HandleDroppedFiles(const Platform::WindowEvent& event);

    // The system cursor the window shows while no custom cursor is active.
    eSystemCursor GetSystemCursor() const { return m_SystemCursor; }

private:
    void HandleCloseRequest();
    void HandleActivation(bool active);
    void HandleResize(int32_t width, int32_t height);
    bool SendKeyMessage(const Platform::WindowEvent& event);
    bool SendTypedText(const std::string& text);
    void SendTypedControlCharacter(const Platform::WindowEvent& event);
    void ApplySystemCursor();

    std::unique_ptr<Platform::Window> m_Native;
    std::unique_ptr<Platform::SessionSource> m_Session;
    bool m_SessionLocked = false;
    bool m_SessionActive = true;
    uint32_t m_OwnerWindowId = 0;
    // How often the game size was forced back on the window since full
    // screen last changed.
    int32_t m_ForcedSizes = 0;
    // The native window carries OpenGL (the OpenGL renderer asked for it).
    bool m_OpenGL = false;
    // Files dropped on the window are refused until the game asks for them.
    bool m_AcceptFiles = false;
    eSystemCursor m_SystemCursor = eSystemCursor::Arrow;
    // What the desktop shows now, so it is told only of changes.
    eSystemCursor m_AppliedCursor = eSystemCursor::Arrow;
};

} // namespace Qor2
