// The full-screen frame of the OpenGL back end: drawn at the game's own size
// into a texture, then scaled once into its place between the bars.
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/RendererOpenGL.h"

#include <GL/glew.h>
#include <GL/glu.h>

namespace Qor2 {

bool RendererOpenGL::BindFrameTexture()
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    const bool scaled = window && window->IsFullscreen()
        && (m_ClientWidth != m_GameWidth || m_ClientHeight != m_GameHeight) && m_GameWidth > 0 && m_GameHeight > 0;
    if (!GLEW_ARB_framebuffer_object)
        return false;
    if (!scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (m_FrameFramebuffer == 0 || m_FrameWidth != m_GameWidth || m_FrameHeight != m_GameHeight) {
        DropFrameTexture();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, m_GameWidth, m_GameHeight, 0, GL_BGRA,
            GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_RECTANGLE_ARB, texture, 0);
        m_FrameTexture = texture;
        m_FrameFramebuffer = framebuffer;
        m_FrameWidth = m_GameWidth;
        m_FrameHeight = m_GameHeight;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            DropFrameTexture();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_FrameFramebuffer);
    return true;
}

// The game's rectangle in the window is where the fit puts game points
// (0, 0) and (width, height); the texture's first row is the frame's bottom.
void RendererOpenGL::ScaleFrameToWindow()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_ClientWidth, m_ClientHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, m_ClientWidth, m_ClientHeight, 0.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float left = m_Fit.offset.x / m_Fit.scale.x;
    const float top = m_Fit.offset.y / m_Fit.scale.y;
    const float right = left + static_cast<float>(m_FrameWidth) / m_Fit.scale.x;
    const float bottom = top + static_cast<float>(m_FrameHeight) / m_Fit.scale.y;
    const auto width = static_cast<float>(m_FrameWidth);
    const auto height = static_cast<float>(m_FrameHeight);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_FrameTexture);
    SetTextureEnvironment(TextureEnvironment::Replace);
    glBegin(GL_TRIANGLE_STRIP);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, height);
    glVertex2f(left, top);
    glTexCoord2f(width, height);
    glVertex2f(right, top);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, bottom);
    glTexCoord2f(width, 0.0f);
    glVertex2f(right, bottom);
    glEnd();
}

void RendererOpenGL::DropFrameTexture()
{
    if (m_FrameFramebuffer != 0) {
        const GLuint framebuffer = m_FrameFramebuffer;
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (m_FrameTexture != 0) {
        const GLuint texture = m_FrameTexture;
        glDeleteTextures(1, &texture);
    }
    m_FrameFramebuffer = 0;
    m_FrameTexture = 0;
    m_FrameWidth = 0;
    m_FrameHeight = 0;
}

} // namespace Qor2
