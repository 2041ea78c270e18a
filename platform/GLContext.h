#pragma once
#include "platform/SoftDeviceTypes.h"

#include <memory>

namespace Qor2::Platform {

class Window;

// An OpenGL context of the fixed-function kind (compatibility profile) on a
// window made for OpenGL: double buffered, 8 bits per channel with a
// destination alpha (pictures rendered into textures keep their alpha).
class GLContext {
public:
    // Null when the window cannot carry one (the reason goes to the log).
    static std::unique_ptr<GLContext> Create(Window& window);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool MakeCurrent();
    void SwapBuffers();
    // 1 waits for the display's refresh, 0 does not; false when refused.
    bool SetSwapInterval(int interval);
    // Whether the display can show parts of the back buffer in the window
    // while the back buffer keeps what it holds (on X, through
    // GLX_MESA_copy_sub_buffer).
    bool CanCopyToWindow() const { return m_CopySubBuffer != nullptr; }
    // The rectangle (window pixels from the top-left, right and bottom
    // excluded) of the back buffer into the window; nothing without the copy.
    void CopyToWindow(const Rect& rect);

private:
    GLContext(void* window, void* context);
    void FindCopyToWindow();

    void* m_Window;
    void* m_Context;
    // The X display and window, and the copy's entry point; null without it.
    void* m_Display = nullptr;
    unsigned long m_NativeWindow = 0;
    void* m_CopySubBuffer = nullptr;
};

// Sets the attributes of the next OpenGL window and context; Window::Create
// calls it for a window made for OpenGL.
void PrepareOpenGLAttributes();

} // namespace Qor2::Platform
