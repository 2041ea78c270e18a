/*
 * Creates an OpenGL context on an SDL window and shows its back buffer, either whole by a swap or
 * one rectangle at a time by a GLX copy. SDL fixes the window's pixel format when the window is
 * made, so PrepareOpenGLAttributes has to run before that too, not just in Create. The window
 * handle is borrowed and must stay valid for the context's lifetime.
 */
#include "platform/GLContext.h"

#include "platform/Log.h"
#include "platform/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace Qor2::Platform {

void PrepareOpenGLAttributes()
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // SDL would otherwise ask for a depth buffer by default.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

std::unique_ptr<GLContext> GLContext::Create(Window& window)
{
    SDL_Window* handle = static_cast<SDL_Window*>(window.GetNativeHandle());
    if (!(SDL_GetWindowFlags(handle) & SDL_WINDOW_OPENGL)) {
        WriteLog("The game window was not made for OpenGL.\n");
        return nullptr;
    }
    PrepareOpenGLAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(handle);
    if (!context) {
        WriteLog(std::string("No OpenGL context: ") + SDL_GetError() + "\n");
        return nullptr;
    }
    // The requested sizes are wishes; creation has made the context current, so this reads what it
    // really got.
    int alphaBits = 0;
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alphaBits);
    if (alphaBits < 8) {
        WriteLog("The OpenGL context has no 8-bit destination alpha.\n");
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return std::unique_ptr<GLContext>(new GLContext(handle, context));
}

GLContext::GLContext(void* window, void* context)
    : m_Window(window)
    , m_Context(context)
{
    FindCopyToWindow();
}

// The extension is the display's to offer (the GLX extension string), and
// its entry point the library's.
void GLContext::FindCopyToWindow()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(m_Window), &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    using QueryExtensions = const char* (*)(Display*, int);
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const char* extensions = query ? query(info.info.x11.display, DefaultScreen(info.info.x11.display)) : nullptr;
    // GLX may return an address even for a function the display does not support, so the extension
    // string decides.
    if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        return;
    m_CopySubBuffer = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    m_Display = info.info.x11.display;
    m_NativeWindow = info.info.x11.window;
}

// GLX counts rows from the bottom.
void GLContext::CopyToWindow(const Rect& rect)
{
    using CopySubBuffer = void (*)(Display*, XID, int, int, int, int);
    const auto copy = reinterpret_cast<CopySubBuffer>(m_CopySubBuffer);
    if (!copy || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &width, &height);
    // In a drawable 600 high, a rectangle from top 100 to bottom 150 starts at 600 - 150 = 450 and
    // is 50 high.
    copy(static_cast<Display*>(m_Display), m_NativeWindow, rect.left, height - rect.bottom, rect.right - rect.left,
        rect.bottom - rect.top);
}

GLContext::~GLContext()
{
    // A current context is released first, so the thread is not left bound to a deleted one.
    if (SDL_GL_GetCurrentContext() == m_Context)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
}

bool GLContext::MakeCurrent()
{
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), static_cast<SDL_GLContext>(m_Context)) == 0;
}

void GLContext::SwapBuffers()
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_Window));
}

bool GLContext::SetSwapInterval(int interval)
{
    // Applies to the current context, so MakeCurrent comes first; false means the interval was
    // refused.
    return SDL_GL_SetSwapInterval(interval) == 0;
}

} // namespace Qor2::Platform
