#include "engine/graphics/ImageDataOpenGL.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RendererOpenGL.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

namespace Qor2 {
namespace {

// Memory rows top to bottom become bottom to top and back.
void SwapRows(PixelMemoryBlock& pixels, int32_t pitch, int32_t rows)
{
    std::vector<uint8_t> row(static_cast<size_t>(pitch));
    for (int32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = pixels.data() + static_cast<size_t>(top) * pitch;
        uint8_t* lower = pixels.data() + static_cast<size_t>(bottom) * pitch;
        std::memcpy(row.data(), upper, row.size());
        std::memcpy(upper, lower, row.size());
        std::memcpy(lower, row.data(), row.size());
    }
}

} // namespace

ImageDataOpenGL::ImageDataOpenGL(const std::string& name, int32_t width, int32_t height, int32_t textureWidth,
    int32_t textureHeight, int32_t writtenRows, int32_t deviceWidth, int32_t deviceHeight,
    const boost::shared_ptr<ImageManager>& imageManager)
    : ImageData(name, width, height, textureWidth, textureHeight, imageManager)
    , m_DeviceWidth(deviceWidth)
    , m_DeviceHeight(deviceHeight)
    , m_Pixels(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4,
          PixelMemoryBlock::allocator_type(static_cast<size_t>(textureWidth) * static_cast<size_t>(writtenRows) * 4))
{
    SetPitch(textureWidth * 4);
}

ImageDataOpenGL::~ImageDataOpenGL()
{
    DeletePictureTexture(m_TextureName, m_Context);
}

void DeletePictureTexture(uint32_t name, const boost::weak_ptr<void>& context)
{
    if (name != 0 && !context.expired()) {
        const GLuint texture = name;
        glDeleteTextures(1, &texture);
    }
}

void ImageDataOpenGL::MakeTexture(const boost::weak_ptr<void>& context)
{
    SetTextureName(NewPictureTexture(), context);
    m_SampledNearest = false;
}

uint32_t NewPictureTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SampleBoundTexture(false);
    return name;
}

void SampleBoundTexture(bool nearest)
{
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void ImageDataOpenGL::SampleNearest(bool nearest)
{
    SampleBoundTexture(nearest, m_SampledNearest);
}

void SampleBoundTexture(bool nearest, bool& sampledNearest)
{
    if (nearest != sampledNearest) {
        SampleBoundTexture(nearest);
        sampledNearest = nearest;
    }
}

// Draws with one fade, one after the other, that make a picture's fade
// steady.
constexpr int32_t kSteadyFadeDraws = 8;

bool ImageDataOpenGL::BindFadedCopy(
    uint8_t fade, bool nearest, const boost::weak_ptr<void>& context, PictureAtlasOpenGL* atlas, TexelFrame& frame)
{
    if (!m_FadedCopy) {
        m_SameFadeDraws = fade == m_LastFadeAsked ? m_SameFadeDraws + 1 : 1;
        m_LastFadeAsked = fade;
        if (m_SameFadeDraws < kSteadyFadeDraws)
            return false;
        m_FadedCopy = std::make_unique<FadedCopyOpenGL>();
    }
    frame = m_FadedCopy->Bind(*this, fade, nearest, context, atlas);
    return true;
}

void DefinePictureTexture(int32_t width, int32_t height, const void* pixels)
{
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

void DefineTargetTexture(int32_t width, int32_t height, const void* pixels)
{
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

bool ImageDataOpenGL::DoLock(bool readOnly)
{
    if (!readOnly) {
        m_Dirty = true;
        ++m_Version;
    }
    return true;
}

BufferOpenGL::BufferOpenGL(const boost::weak_ptr<RendererOpenGL>& renderer, int32_t width, int32_t height)
    : iRenderTarget(width, height)
    , m_Renderer(renderer)
{
}

boost::shared_ptr<Graphics> BufferOpenGL::CreateGraphics()
{
    const boost::shared_ptr<iRenderTarget> self(shared_from_this());
    return boost::shared_ptr<Graphics>(new Graphics(m_Renderer.lock(), self));
}

// A pass draws into, and a fetch reads back, every row of the texture.
ImageDataBufferOpenGL::ImageDataBufferOpenGL(const boost::weak_ptr<RendererOpenGL>& renderer, const std::string& name,
    int32_t width, int32_t height, int32_t textureWidth, int32_t textureHeight,
    const boost::shared_ptr<ImageManager>& imageManager)
    : BufferOpenGL(renderer, textureWidth, textureHeight)
    , ImageDataOpenGL(
          name, width, height, textureWidth, textureHeight, textureHeight, textureWidth, textureHeight, imageManager)
{
}

bool ImageDataBufferOpenGL::DoLock(bool readOnly)
{
    FetchTexture();
    return ImageDataOpenGL::DoLock(readOnly);
}

// A picture that lives only in the texture comes into memory, so that a lock
// shows the current content and a pass draws over it.
void ImageDataBufferOpenGL::FetchTexture()
{
    if (m_PixelsValid || GetTextureName() == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, GetTextureName());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, GetData());
    if (IsFlipped())
        SwapRows(PixelMemory(), GetPitch(), GetTextureHeight());
    SetFlipped(false);
    SetDirty(true);
    m_PixelsValid = true;
}

bool ImageDataBufferOpenGL::DoUnlock()
{
    m_PixelsValid = true;
    return true;
}

// A corner pass uses the window's back buffer even when it comes while the
// frame texture is bound, which must not lose its pixels; a back buffer that
// kept the frame has lost it after the pass.
void ImageDataBufferOpenGL::BeginRender()
{
    glGetIntegerv(GL_VIEWPORT, m_SavedViewport);
    glViewport(0, 0, GetTextureWidth(), GetTextureHeight());
    const boost::shared_ptr<RendererOpenGL> renderer = m_Renderer.lock();
    m_Framebuffer = renderer ? renderer->GetFramebuffer() : 0;
    if (GLEW_ARB_framebuffer_object)
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_SavedFramebuffer);
    if (m_Framebuffer != 0) {
        BeginTexturePass(*renderer);
    } else {
        if (GLEW_ARB_framebuffer_object)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        BeginCornerPass();
    }
}

void ImageDataBufferOpenGL::EndRender()
{
    if (m_Framebuffer != 0) {
        // The texture holds the picture now, bottom row first.
        m_PixelsValid = false;
        SetDirty(false);
        SetFlipped(true);
    } else {
        EndCornerPass();
        if (const boost::shared_ptr<RendererOpenGL> renderer = m_Renderer.lock())
            renderer->ForgetFramePixels();
    }
    if (GLEW_ARB_framebuffer_object)
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_SavedFramebuffer));
    glViewport(m_SavedViewport[0], m_SavedViewport[1], m_SavedViewport[2], m_SavedViewport[3]);
}

// The pass draws straight into the texture. Its first row lands at the
// top, the texture's last, so the texture holds the picture bottom-up; a
// newer picture in memory goes in that way first.
void ImageDataBufferOpenGL::BeginTexturePass(RendererOpenGL& renderer)
{
    const int32_t width = GetTextureWidth();
    const int32_t height = GetTextureHeight();
    const bool created = GetTextureName() == 0;
    if (created)
        MakeTexture(renderer.GetContextToken());
    else
        glBindTexture(GL_TEXTURE_2D, GetTextureName());
    if (m_PixelsValid && (created || IsDirty() || !IsFlipped())) {
        PixelMemoryBlock rows = PixelMemory();
        SwapRows(rows, GetPitch(), height);
        DefineTargetTexture(width, height, rows.data());
        SetDirty(false);
        SetFlipped(true);
    } else if (created) {
        DefineTargetTexture(width, height, PixelMemory().data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureName(), 0);
}

// Without framebuffer objects the pass draws into the bottom-left corner of
// the back buffer, which must then be as large as the texture.
void ImageDataBufferOpenGL::BeginCornerPass()
{
    FetchTexture();
    if (!m_PixelsValid)
        return;
    // The memory is top-down; the pass's first row is at the top of the
    // corner, so the picture goes in from there, downwards, untouched by
    // blending or texturing.
    const int32_t width = GetTextureWidth();
    const int32_t height = GetTextureHeight();
    if (const boost::shared_ptr<RendererOpenGL> renderer = m_Renderer.lock())
        renderer->UseFixedPipeline();
    glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glWindowPos2i(0, height);
    glPixelZoom(1.0f, -1.0f);
    glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, GetData());
    glPopAttrib();
}

void ImageDataBufferOpenGL::EndCornerPass()
{
    const int32_t width = GetTextureWidth();
    const int32_t height = GetTextureHeight();
    if (m_PixelsValid) {
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, GetData());
        SwapRows(PixelMemory(), GetPitch(), height);
        SetFlipped(false);
        SetDirty(true);
    } else {
        if (GetTextureName() == 0) {
            const boost::shared_ptr<RendererOpenGL> renderer = m_Renderer.lock();
            MakeTexture(renderer ? renderer->GetContextToken() : boost::weak_ptr<void>());
        } else {
            glBindTexture(GL_TEXTURE_2D, GetTextureName());
        }
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, width, height, 0);
        SetDirty(false);
        SetFlipped(true);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace Qor2
