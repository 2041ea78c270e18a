// Where the OpenGL back end keeps its frame between frames, and how the
// frame reaches the window: the back buffer itself, whose changed parts are
// copied into the window, or a texture of the game's own size, copied whole
// into the window or, in full screen, scaled once into its place between the
// bars.
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/ImageDataOpenGL.h"
#include "engine/graphics/RendererOpenGL.h"
#include "platform/GLContext.h"
#include "platform/SoftRects.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>

namespace Qor2 {
namespace {

bool Contains(const Platform::Rect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

} // namespace

bool RendererOpenGL::KeepsFramePixels() const
{
    return m_Context && (m_FrameTextureWorks || m_CopyToWindow);
}

bool RendererOpenGL::MayLeaveOutHiddenClears() const
{
    return m_FrameTextureWorks || FillsWindowOneToOne();
}

bool RendererOpenGL::FillsWindowOneToOne() const
{
    return m_Fit.scale.x == 1.0f && m_Fit.scale.y == 1.0f && m_Fit.offset.x == 0.0f && m_Fit.offset.y == 0.0f
        && m_ClientWidth == m_GameWidth && m_ClientHeight == m_GameHeight;
}

// The back buffer keeps the frame only while swaps would not wait for the
// display, since copies into the window never do.
RendererOpenGL::FrameKeeping RendererOpenGL::KeepFrame(bool& fresh)
{
    FrameKeeping keeping = FrameKeeping::Nowhere;
    if (m_CopyToWindow && FillsWindowOneToOne() && !SwapsKeepPace()) {
        keeping = FrameKeeping::Window;
        if (GLEW_ARB_framebuffer_object)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // A back buffer of another size holds nothing of the last frame.
        if (m_ClientWidth != m_KeptWidth || m_ClientHeight != m_KeptHeight)
            fresh = true;
        m_KeptWidth = m_ClientWidth;
        m_KeptHeight = m_ClientHeight;
    } else if (BindFrameTexture(fresh)) {
        keeping = FrameKeeping::Texture;
    } else if (GLEW_ARB_framebuffer_object) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (keeping != m_Keeping)
        fresh = true;
    if (keeping != FrameKeeping::Window) {
        m_CursorInBackBuffer.reset();
        m_ExtraChange.reset();
    }
    return keeping;
}

bool RendererOpenGL::BindFrameTexture(bool& fresh)
{
    if (!m_FrameTextureWorks || m_GameWidth <= 0 || m_GameHeight <= 0)
        return false;
    if (m_FrameFramebuffer == 0 || m_FrameWidth != m_GameWidth || m_FrameHeight != m_GameHeight) {
        DropFrameTexture();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        DefineTargetTexture(m_GameWidth, m_GameHeight, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        m_FrameTexture = texture;
        m_FrameFramebuffer = framebuffer;
        m_FrameWidth = m_GameWidth;
        m_FrameHeight = m_GameHeight;
        fresh = true;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            DropFrameTexture();
            m_FrameTextureWorks = false;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_FrameFramebuffer);
    return true;
}

// Unscaled, at a whole pixel, every window pixel takes its texel as it is
// (nearest sampling gives the same at a fraction of filtering's cost).
void RendererOpenGL::ShowFrameInWindow()
{
    glBindTexture(GL_TEXTURE_2D, m_FrameTexture);
    SampleBoundTexture(PutsPixelsOneToOne(m_Fit));
    ScaleFrameToWindow();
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
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_FrameTexture);
    SetTextureEnvironment(TextureEnvironment::Replace);
    glBegin(GL_TRIANGLE_STRIP);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(left, top);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(right, top);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, bottom);
    glTexCoord2f(1.0f, 0.0f);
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

// The limit's parts are whole tiles, so a tile is either in the limit or
// not; a tile added is its own part, so no pixel is drawn twice.
void RendererOpenGL::DrawOverCursorTiles()
{
    if (!m_CursorInBackBuffer)
        return;
    const Platform::Rect cursor = *m_CursorInBackBuffer;
    m_CursorInBackBuffer.reset();
    constexpr int32_t kTile = FrameDamage::kTile;
    for (int32_t top = std::max(cursor.top, 0) / kTile * kTile; top < std::min(cursor.bottom, m_GameHeight);
         top += kTile) {
        for (int32_t left = std::max(cursor.left, 0) / kTile * kTile; left < std::min(cursor.right, m_GameWidth);
             left += kTile) {
            if (std::any_of(m_LimitRects.begin(), m_LimitRects.end(),
                    [&](const Platform::Rect& rect) { return Contains(rect, left, top); }))
                continue;
            const Platform::Rect tile { left, top, std::min(left + kTile, m_GameWidth),
                std::min(top + kTile, m_GameHeight) };
            m_LimitRects.push_back(tile);
            AddExtraChange(tile);
        }
    }
}

void RendererOpenGL::AddExtraChange(const Platform::Rect& rect)
{
    m_ExtraChange = m_ExtraChange ? Platform::Union(*m_ExtraChange, rect) : rect;
}

} // namespace Qor2
