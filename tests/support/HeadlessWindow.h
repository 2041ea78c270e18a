#pragma once
#include "engine/graphics/GameWindow.h"

#include <cstdint>

namespace TestSupport {

// The game window of tests that need one without a display: it holds the
// game size and the window state, and no platform event ever waits for it.
class HeadlessWindow : public Qor2::GameWindow {
public:
    explicit HeadlessWindow(int32_t width = 800, int32_t height = 600)
        : Qor2::GameWindow(nullptr, true)
    {
        SetSize(width, height);
    }
    bool DispatchOneMessage() override { return false; }
    void DestroyNativeWindow() override { }
    void Show() override { }
    void SetFullscreen(bool fullscreen) override { SetFullscreenFlag(fullscreen); }
    void UpdateCursor(bool) override { }
    Qor2::WindowRect GetClientRect() const override { return Qor2::WindowRect(); }
    void SetAcceptFiles(bool) override { }
    bool CreateNativeWindow() override { return true; }
    void ApplyWindowRect() override { }
    Qor2::WindowRect GetWindowRect() const override { return Qor2::WindowRect(); }
};

} // namespace TestSupport
