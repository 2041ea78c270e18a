#pragma once
#include "engine/graphics/GameWindow.h"

#include <memory>

namespace Qor2 {

namespace Platform {
class Window;
struct WindowEvent;
} // namespace Platform

// The game window on the desktop: one platform window whose events become the
// engine's window messages, sent synchronously through the message bus.
class GameWindowSDL : public GameWindow {
public:
    // Makes the window windowed, centred on the desktop and shown. The events
    // of this first creation go nowhere: the application does not hold the
    // window yet. Without a display the object exists without a native window.
    static boost::shared_ptr<GameWindowSDL> Create(boost::shared_ptr<MessageSender> sender, const std::string& title,
        int32_t width, int32_t height, bool fullscreenSwitch);

    GameWindowSDL(boost::shared_ptr<MessageSender> sender, bool fullscreenSwitch);
    ~GameWindowSDL() override;

    // One turn of the message pump: takes one pending desktop event and hands
    // it to the application's window; false when none was pending. A request
    // of a later start of the program brings the window to the front.
    static bool DispatchOneMessage();

    void DestroyNativeWindow() override;
    void Show() override;
    void SetMinimized(bool minimized) override;
    void SetFullscreen(bool fullscreen) override;
    void SetTitle(const std::string& title) override;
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
    bool SendKeyMessage(const Platform::WindowEvent& event);
    bool SendTypedText(const std::string& text);
    void SendTypedControlCharacter(const Platform::WindowEvent& event);
    void ApplySystemCursor();

    std::unique_ptr<Platform::Window> m_Native;
    // The native window carries OpenGL (the OpenGL renderer asked for it).
    bool m_OpenGL = false;
    // Files dropped on the window are refused until the game asks for them.
    bool m_AcceptFiles = false;
    eSystemCursor m_SystemCursor = eSystemCursor::Arrow;
    // What the desktop shows now, so it is told only of changes.
    eSystemCursor m_AppliedCursor = eSystemCursor::Arrow;
};

} // namespace Qor2
