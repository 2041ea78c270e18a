#include "engine/graphics/GameWindowDesktop.h"

#include "platform/Window.h"

namespace Qor2 {

Platform::Window* GameWindowDesktop::GetOpenGLWindow()
{
    if (!m_Native || m_OpenGL)
        return m_Native.get();
    // The new window comes first, so the desktop connection stays open
    // while the old one goes.
    std::unique_ptr<Platform::Window> old = std::move(m_Native);
    m_OpenGL = true;
    if (!CreateNativeWindow()) {
        m_OpenGL = false;
        m_Native = std::move(old);
        return nullptr;
    }
    old.reset();
    Show();
    // What the desktop says about the new window is no news to the game.
    Platform::DiscardWindowStateEvents();
    return m_Native.get();
}

} // namespace Qor2
