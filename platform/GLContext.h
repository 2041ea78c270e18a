#pragma once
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

private:
    GLContext(void* window, void* context);
    void* m_Window;
    void* m_Context;
};

// Sets the attributes of the next OpenGL window and context; Window::Create
// calls it for a window made for OpenGL.
void PrepareOpenGLAttributes();

} // namespace Qor2::Platform
