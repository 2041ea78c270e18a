#include "engine/graphics/RendererOpenGL.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/DisplayMode.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/graphics/ImageDataOpenGL.h"
#include "platform/GLContext.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <boost/make_shared.hpp>

#include <algorithm>

namespace Qor2 {

RendererOpenGL::RendererOpenGL(
    const boost::shared_ptr<ImageManager>& imageManager, const boost::weak_ptr<GameWindow>& window)
    : Renderer(imageManager, window)
{
}

RendererOpenGL::~RendererOpenGL()
{
    Release();
    if (m_Context && m_Context->MakeCurrent()) {
        m_Atlas.reset();
        DropFramebuffer();
        DropFrameTexture();
        DropPlainPictureShader();
    }
    // Textures that outlive the context no longer own names in any; nor does
    // the atlas where the context could not be made current.
    m_ContextToken.reset();
    m_Context.reset();
}

boost::shared_ptr<RendererOpenGL> RendererOpenGL::GetSelf()
{
    return boost::static_pointer_cast<RendererOpenGL>(shared_from_this());
}

int32_t RendererOpenGL::Initialize()
{
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    auto* sdlWindow = dynamic_cast<GameWindowDesktop*>(window.get());
    if (!sdlWindow || !sdlWindow->HasNativeWindow())
        return RENDERER_ERROR_NO_WINDOW;
    // A desktop that cannot give the window OpenGL has no context for it.
    Platform::Window* native = sdlWindow->GetOpenGLWindow();
    if (native)
        m_Context = Platform::GLContext::Create(*native);
    if (!m_Context || !m_Context->MakeCurrent()) {
        DebugPrintf("OpenGL: no context could be made current for the game window.\n");
        m_Context.reset();
        return RENDERER_ERROR_DEVICE_CREATION;
    }
    m_ContextToken = boost::make_shared<int>(0);
    // GLEW looks up the entry points of the extensions the driver names only
    // (each look-up goes through the window system); a compatibility context
    // names all it has. The window system's own extensions are not used: a
    // context whose display GLEW cannot see (SDL may make it through EGL) is
    // good enough.
    const GLenum glew = glewInit();
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        DebugPrintf("OpenGL: GLEW could not start: %s\n", reinterpret_cast<const char*>(glewGetErrorString(glew)));
        m_Context.reset();
        return RENDERER_ERROR_DEVICE_CREATION;
    }
    // Pictures are 2D textures of any size; without them nothing could be
    // drawn.
    if (!(GLEW_VERSION_2_0 || GLEW_ARB_texture_non_power_of_two)) {
        DebugPrintf("OpenGL: the driver has no textures of any size.\n");
        m_Context.reset();
        return RENDERER_ERROR_DEVICE_CREATION;
    }
    BuildPlainPictureShader();
    m_Atlas = boost::make_shared<PictureAtlasOpenGL>(m_ContextToken);
    // Render images larger than the window need a framebuffer object, and
    // so does a frame kept in a texture.
    if (GLEW_ARB_framebuffer_object) {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        m_Framebuffer = framebuffer;
        m_FrameTextureWorks = true;
    }
    m_CopyToWindow = m_Context->CanCopyToWindow();
    SetTextureCapabilities(false, glewIsSupported("GL_EXT_texture_rectangle") != 0);
    SetSeparateAlphaBlending(glewIsSupported("GL_EXT_blend_equation_separate") != 0);

    SetDefaultRenderTarget(
        boost::shared_ptr<BufferOpenGL>(new BufferOpenGL(GetSelf(), window->GetWidth(), window->GetHeight())));
    const int32_t capacity = GetVertexCapacity();
    SetBatchBuffers(
        boost::make_shared<MemoryVertexBuffer>(capacity), boost::make_shared<MemoryIndexBuffer>(capacity * 3 / 2));
    m_VertexArray.reset(new GLArrayVertex[static_cast<size_t>(capacity)]);
    UpdateProjection();
    SetInitialized(true);
    return RENDERER_ERROR_NONE;
}

void RendererOpenGL::DropFramebuffer()
{
    if (m_Framebuffer == 0)
        return;
    const GLuint framebuffer = m_Framebuffer;
    glDeleteFramebuffers(1, &framebuffer);
    m_Framebuffer = 0;
}

std::string RendererOpenGL::GetErrorMessage(int32_t code) const
{
    if (code == RENDERER_ERROR_DEVICE_CREATION)
        return "Failed to create an OpenGL context.\nPlease make sure the graphics driver supports OpenGL.";
    return GetErrorText(code);
}

int32_t RendererOpenGL::ResetDevice()
{
    MarkScreenChanged();
    ForgetFramePixels();
    UpdateProjection();
    return RENDERER_ERROR_NONE;
}

void RendererOpenGL::UpdateProjection()
{
    m_FixedProjection = false;
    const boost::shared_ptr<GameWindow> window = GetGameWindow();
    if (!window)
        return;
    const WindowRect client = window->GetClientRect();
    m_Fit = DisplayFit();
    m_GameWidth = m_ClientWidth = window->GetWidth();
    m_GameHeight = m_ClientHeight = window->GetHeight();
    if (window->IsFullscreen() && client.width > 0 && client.height > 0) {
        m_ClientWidth = client.width;
        m_ClientHeight = client.height;
        m_Fit = FitGameToMode(DisplayMode(DisplayMode::kAnyFormat, client.width, client.height, 0),
            DisplayMode(DisplayMode::kAnyFormat, window->GetWidth(), window->GetHeight(), 0));
    }
    window->SetScale(m_Fit.scale);
    window->SetOffset(m_Fit.offset);
}

void RendererOpenGL::SetProjectionSize(float width, float height)
{
    m_FixedProjection = true;
    m_FixedProjectionSize = Point_t<float>(width, height);
}

void RendererOpenGL::ResetProjection()
{
    m_FixedProjection = false;
}

void RendererOpenGL::SetRenderTarget(const boost::shared_ptr<iRenderTarget>& target)
{
    if (target == GetCurrentRenderTarget())
        return;
    Renderer::SetRenderTarget(target);
}

void RendererOpenGL::BeginFrame()
{
    if (!m_Context)
        return;
    m_Context->MakeCurrent();
    m_TextureEnvironment = TextureEnvironment::Unknown;
    glShadeModel(GL_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    // The drawing context promises no winding (a mirrored picture turns its
    // quad over), so nothing is culled.
    glDisable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    DisplayFit fit;
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    m_Limited = false;
    if (m_FixedProjection) {
        m_ProjectionSize = m_FixedProjectionSize;
        viewportWidth = static_cast<int32_t>(m_ProjectionSize.x);
        viewportHeight = static_cast<int32_t>(m_ProjectionSize.y);
    } else {
        UpdateProjection();
        bool fresh = false;
        m_Keeping = KeepFrame(fresh);
        if (m_Keeping == FrameKeeping::Texture) {
            viewportWidth = m_GameWidth;
            viewportHeight = m_GameHeight;
        } else {
            // Without the frame texture the fit scales every picture.
            fit = m_Fit;
            viewportWidth = m_ClientWidth;
            viewportHeight = m_ClientHeight;
        }
        // A place that does not hold the last frame gets this one whole.
        if (m_Keeping == FrameKeeping::Nowhere)
            ForgetFramePixels();
        else
            m_Limited = m_LimitAsked && !fresh;
        if (m_Keeping == FrameKeeping::Window && !m_Limited)
            m_ShowWholeWindow = true;
        m_ProjectionSize = Point_t<float>(static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    }
    if (m_Limited)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    m_ScissorInUse.reset();
    m_PixelsOneToOne = PutsPixelsOneToOne(fit);
    ProjectGame(fit, viewportWidth, viewportHeight);
}

// The offset puts the game's origin inside the bars.
void RendererOpenGL::ProjectGame(const DisplayFit& fit, int32_t viewportWidth, int32_t viewportHeight)
{
    const float width = static_cast<float>(viewportWidth) * fit.scale.x;
    const float height = static_cast<float>(viewportHeight) * fit.scale.y;
    glViewport(0, 0, viewportWidth, viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-fit.offset.x, width - fit.offset.x, 0.0, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    // y grows downwards from the top edge; pixel centres fall on the half
    // positions that the drawing context's -0.5 shift makes up for.
    glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(0.5f, 0.5f - (height - fit.offset.y), 0.0f);
}

bool RendererOpenGL::EndFrame()
{
    if (!m_Context)
        return false;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    if (m_Limited)
        glDisable(GL_SCISSOR_TEST);
    m_Limited = false;
    if (m_FixedProjection || IsFrameContinuing())
        return true;
    if (m_Keeping == FrameKeeping::Texture)
        ShowFrameInWindow();
    const std::optional<Platform::Rect> cursor = DrawCustomCursor();
    if (m_Keeping == FrameKeeping::Window) {
        m_CursorInBackBuffer = cursor;
        if (cursor)
            AddExtraChange(*cursor);
    }
    if (m_Fit.offset.x > 0.0f || m_Fit.offset.y > 0.0f)
        FillLetterboxBars();
    return true;
}

void RendererOpenGL::LimitDrawing(const std::vector<Platform::Rect>* rects)
{
    m_LimitAsked = rects != nullptr;
    if (!rects)
        return;
    m_LimitRects = *rects;
    DrawOverCursorTiles();
}

void RendererOpenGL::FillLetterboxBars()
{
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const Platform::Rect& bar : LetterboxBars(m_Fit, m_ClientWidth, m_ClientHeight)) {
        glScissor(bar.left, m_ClientHeight - bar.bottom, bar.right - bar.left, bar.bottom - bar.top);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// A window that keeps the frame is given the part that holds what changed
// since the last present, in one copy (each is a round trip to the display,
// which costs more than the pixels between the changes); any other window
// gets the whole back buffer.
void RendererOpenGL::Present()
{
    if (!m_Context)
        return;
    SwapsKeepPace();
    if (m_Keeping != FrameKeeping::Window) {
        m_Context->SwapBuffers();
        return;
    }
    const std::vector<Platform::Rect>* changed = GetChangedSincePresent();
    if (m_ShowWholeWindow || !changed) {
        m_Context->CopyToWindow(Platform::Rect { 0, 0, m_ClientWidth, m_ClientHeight });
    } else {
        for (const Platform::Rect& rect : *changed)
            AddExtraChange(rect);
        if (m_ExtraChange)
            m_Context->CopyToWindow(*m_ExtraChange);
    }
    m_ExtraChange.reset();
    m_ShowWholeWindow = false;
    CountChangesFromPresent();
}

bool RendererOpenGL::SwapsKeepPace()
{
    const int32_t interval = IsVerticalSync() ? 1 : 0;
    if (interval != m_AskedSwapInterval) {
        m_AskedSwapInterval = interval;
        m_SwapInterval = m_Context->SetSwapInterval(interval) ? interval : -1;
    }
    return m_SwapInterval == 1;
}

void RendererOpenGL::Clear(const Color& color)
{
    glClearColor(color.red, color.green, color.blue, color.alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RendererOpenGL::ApplyBlendMode(int32_t mode)
{
    if (!m_BlendingEnabled) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (mode) {
    case 0:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case 1:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case 2:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case 3:
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    case 4:
    case 5:
        glBlendFunc(GL_ONE, GL_ZERO);
        break;
    case 6:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Colour is blended; alpha keeps the larger of the two.
        if (HasSeparateAlphaBlending()) {
            glBlendEquationSeparateEXT(GL_FUNC_ADD, GL_MAX);
            return;
        }
        break;
    case 7:
        // Colour kept, alpha replaced by the source's.
        glBlendFunc(GL_ZERO, GL_ZERO);
        glBlendFuncSeparate(GL_ZERO, GL_ONE, GL_ONE, GL_ZERO);
        break;
    default:
        return;
    }
    glBlendEquation(GL_FUNC_ADD);
}

boost::shared_ptr<ImageData> RendererOpenGL::CreateImageData(
    const std::string& name, int32_t width, int32_t height, bool clear)
{
    if (width < 1 || height < 1 || !FitsMaxTextureSize(width, height))
        return {};
    int32_t textureWidth = width;
    int32_t textureHeight = height;
    AdjustTextureSize(textureWidth, textureHeight);
    const int32_t writtenRows = std::min(height + 1, textureHeight);
    // The driver keeps its own copy of every texel of a texture object, so a
    // wide picture's object ends below it, where the square texture holds
    // only zeros: past the transparent rim that filtering reads, one more
    // zero column and row, to which sampling further out clamps, as it would
    // to the zeros of the whole texture.
    const int32_t deviceWidth = std::min(width + 2, textureWidth);
    const int32_t deviceHeight = std::min(height + 2, textureHeight);
    const boost::shared_ptr<ImageDataOpenGL> image = boost::make_shared<ImageDataOpenGL>(
        name, width, height, textureWidth, textureHeight, writtenRows, deviceWidth, deviceHeight, GetImageManager());
    if (clear)
        ClearPicture(*image);
    return image;
}

boost::shared_ptr<ImageData> RendererOpenGL::CreateRenderImageData(
    const std::string& name, int32_t width, int32_t height, bool hasAlpha, bool clear)
{
    if (width < 1 || height < 1 || !FitsMaxTextureSize(width, height))
        return {};
    int32_t textureWidth = width;
    int32_t textureHeight = height;
    AdjustTextureSize(textureWidth, textureHeight);
    const boost::shared_ptr<ImageDataBufferOpenGL> image(
        new ImageDataBufferOpenGL(GetSelf(), name, width, height, textureWidth, textureHeight, GetImageManager()));
    image->SetHasAlpha(hasAlpha);
    if (clear)
        ClearPicture(*image);
    return image;
}

// Transparent white over the picture and one more column and row where the
// texture has them, so that filtering at the edges fades to nothing.
void RendererOpenGL::ClearPicture(ImageDataOpenGL& image)
{
    if (!image.Lock(false))
        return;
    const int32_t columns = std::min(image.GetWidth() + 1, image.GetTextureWidth());
    const int32_t rows = std::min(image.GetHeight() + 1, image.GetTextureHeight());
    for (int32_t y = 0; y < rows; ++y) {
        uint32_t* row = image.GetPixelPointer(0, y);
        for (int32_t x = 0; x < columns; ++x)
            row[x] = 0x00FFFFFFu;
    }
    image.Unlock();
}

std::vector<uint32_t> RendererOpenGL::ReadPixels(int32_t width, int32_t height) const
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!m_Context || pixels.empty())
        return pixels;
    m_Context->MakeCurrent();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    // OpenGL's rows run bottom-up from the bottom-left corner of the window.
    const int32_t bottom = m_ClientHeight - height;
    std::vector<uint32_t> rows(pixels.size());
    glReadPixels(0, bottom, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width, width,
            pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    return pixels;
}

} // namespace Qor2
