/*
 * Holds what the back ends share: current target and texture, texture size rules, error texts and
 * the bookkeeping that avoids redrawing an unchanged screen. For a frame of the default target,
 * IsFrameUnchanged compares it with the last one and may plan the damaged parts,
 * BeginDefaultTargetFrame limits drawing to that plan, and EndDefaultTargetFrame lifts the limit
 * and adds those parts to the ones awaiting a present. The three belong in this order, as
 * m_FramePlanned carries the decision from the first to the last. Window messages feed in by
 * marking the screen changed or resetting the device.
 */
#include "engine/graphics/Renderer.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/graphics/ImageManager.h"
#include "platform/SoftRects.h"
#include "platform/Window.h"

namespace Qor2 {
namespace {

// More rectangles than a frame of the largest screen has tiles: the whole
// frame changed.
constexpr size_t kMostChangedRects = 4096;

// Doubles from 1, so 600 gives 1024, 512 stays 512, and zero or a negative side gives 1. The side
// may be at most 2^30, the largest power of two an int32_t holds.
int32_t PowerOfTwoAtLeast(int32_t side)
{
    int32_t power = 1;
    while (power < side)
        power *= 2;
    return power;
}

} // namespace

Renderer::Renderer(const boost::shared_ptr<ImageManager>& imageManager, const boost::weak_ptr<GameWindow>& window)
    : m_ImageManager(imageManager)
    , m_Window(window)
{
}

Renderer::~Renderer() = default;

void Renderer::SetDefaultRenderTarget(const boost::shared_ptr<iRenderTarget>& target)
{
    if (!target) {
        m_DefaultRenderTarget.reset();
        m_DefaultGraphics.reset();
        return;
    }
    m_DefaultRenderTarget = target;
    m_DefaultGraphics = target->CreateGraphics();
}

void Renderer::SetRenderTarget(const boost::shared_ptr<iRenderTarget>& target)
{
    m_CurrentRenderTarget = target;
    // An empty target equals an empty default one, so clearing the target then still resets the
    // projection. An empty target beside a live default one leaves the projection alone.
    if (target == m_DefaultRenderTarget)
        ResetProjection();
    else if (target)
        SetProjectionSize(static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight()));
}

void Renderer::SetTexture(const boost::shared_ptr<ImageData>& texture)
{
    m_CurrentTexture = texture;
    KeepInUse(texture);
}

void Renderer::KeepInUse(const boost::shared_ptr<ImageData>& texture) const
{
    if (texture && m_ImageManager)
        texture->SetLastUse(m_ImageManager->GetFrameTime());
}

void Renderer::SetSkippingUnchangedFrames(bool on)
{
    m_SkippingUnchangedFrames = on;
    // Frames are not recorded while skipping is off, so an older record says nothing about what
    // the screen shows now.
    m_LastFrame.Forget();
    ForgetFramePixels();
}

// A device that was lost or reset, and a desktop that lost the window's
// picture, need the whole frame again.
bool Renderer::IsFrameUnchanged(
    const VertexBufferSlice* slices, int32_t count, const BatchVertex* vertices, const uint16_t* indices)
{
    if (!m_SkippingUnchangedFrames)
        return false;
    // Input changes the screen too, but leaves the window's picture; a
    // repaint leaves the back buffer's.
    const bool repaint = Platform::TakeRepaintRequest();
    const bool deviceLost = IsDeviceLost();
    // A lost device takes the back buffer with it, so the damage history goes too. After a repaint
    // request the back buffer is still good, and only the next present has to cover everything.
    if (deviceLost)
        ForgetFramePixels();
    else if (repaint)
        CountAllChanged();
    const bool changed = m_ScreenChanged || repaint || deviceLost;
    m_ScreenChanged = false;
    // Recorded even when the frame is sure to be drawn, so that the next one is compared with this
    // frame and not with an older one.
    const bool same = m_LastFrame.RecordAndCompare(slices, count, vertices, indices, ImageData::GetPictureChanges());
    if (same && !changed)
        return true;
    // A plan draws only the differences, which works only on top of the last frame's pixels; other
    // back ends go on to draw the whole target.
    if (KeepsFramePixels() && m_DefaultRenderTarget) {
        m_Damage.Plan(
            m_DefaultRenderTarget->GetWidth(), m_DefaultRenderTarget->GetHeight(), slices, count, vertices, indices);
        m_FramePlanned = true;
    }
    return false;
}

void Renderer::BeginDefaultTargetFrame()
{
    if (m_FramePlanned) {
        LimitDrawing(&m_Damage.GetRects());
        for (const Platform::Rect& rect : m_Damage.GetRects())
            m_DrawnPixels += static_cast<uint64_t>(Platform::Area(rect));
    } else {
        m_Damage.Forget();
        if (m_DefaultRenderTarget)
            m_DrawnPixels += static_cast<uint64_t>(m_DefaultRenderTarget->GetWidth())
                * static_cast<uint64_t>(m_DefaultRenderTarget->GetHeight());
    }
}

// A frame that failed may have left the target anyhow.
void Renderer::EndDefaultTargetFrame(bool drawn)
{
    if (m_FramePlanned)
        LimitDrawing(nullptr);
    if (!drawn || !m_FramePlanned) {
        // The next plan cannot build on these pixels, so it starts afresh, and the next present
        // covers the whole target.
        ForgetFramePixels();
    } else if (!m_AllChangedSincePresent) {
        const std::vector<Platform::Rect>& rects = m_Damage.GetRects();
        m_ChangedSincePresent.insert(m_ChangedSincePresent.end(), rects.begin(), rects.end());
        // Frames drawn and never presented (a minimised window) do not pile up.
        if (m_ChangedSincePresent.size() > kMostChangedRects)
            CountAllChanged();
    }
    // The plan holds for one frame only; left set, it would limit a later frame to stale
    // rectangles.
    m_FramePlanned = false;
}

void Renderer::OnMessage(const Message& message)
{
    // Depends on the order of the message ids: those up to and including this one count as
    // touching the screen.
    if (message.GetId() <= MSG_NONCLIENT_CLICK)
        MarkScreenChanged();
    switch (message.GetId()) {
    case MSG_FULLSCREEN_CHANGED:
    case MSG_RESTORED:
        ResetDevice();
        break;
    case MSG_MINIMIZED_CHANGED:
        // The window is held weakly and may be gone by now, in which case there is nothing to
        // reset for.
        if (const boost::shared_ptr<GameWindow> window = GetGameWindow()) {
            if (window->IsFullscreen())
                ResetDevice();
        }
        break;
    case MSG_CURSOR_CHANGED:
        ApplyCustomCursor();
        break;
    default:
        break;
    }
}

bool Renderer::FitsMaxTextureSize(int32_t width, int32_t height) const
{
    return width <= m_MaxTextureWidth && height <= m_MaxTextureHeight;
}

void Renderer::AdjustTextureSize(int32_t& width, int32_t& height) const
{
    // For 300x200, a device that needs both gets 512x512, one that needs only squares 300x300, and
    // one that needs only powers of two 512x256.
    if (m_SquareTextures) {
        const int32_t side = width > height ? width : height;
        width = height = m_PowerOfTwoTextures ? PowerOfTwoAtLeast(side) : side;
    } else if (m_PowerOfTwoTextures) {
        width = PowerOfTwoAtLeast(width);
        height = PowerOfTwoAtLeast(height);
    }
}

boost::shared_ptr<Image> Renderer::CreateImage(const std::string& name, int32_t width, int32_t height, bool clear)
{
    return Image::MakeShared(new Image(1, 1, CreateImageData(name, width, height, clear)));
}

boost::shared_ptr<Image> Renderer::CreateRenderImage(
    const std::string& name, int32_t width, int32_t height, bool hasAlpha, bool clear)
{
    return Image::MakeShared(new Image(1, 1, CreateRenderImageData(name, width, height, hasAlpha, clear)));
}

std::string Renderer::GetErrorText(int32_t code)
{
    switch (code) {
    case RENDERER_ERROR_NONE:
        return "None.";
    case RENDERER_ERROR_NO_LIBRARY:
        return "DirectX DLL not found.\nPlease make sure DirectX 9 or higher is installed.";
    case RENDERER_ERROR_NO_WINDOW:
        return "No window handle.";
    case RENDERER_ERROR_NO_CREATE_FUNCTION:
        return "No DirectX create function.";
    case RENDERER_ERROR_REINITIALIZATION:
        return "Re-initialization failed.";
    case RENDERER_ERROR_NO_OBJECT:
        return "Failed to create a DirectX object.";
    case RENDERER_ERROR_NO_ADAPTERS:
        return "Couldn't find any adapters.";
    case RENDERER_ERROR_NO_DISPLAY_MODE:
        return "Getting the current adapter's display mode failed.";
    case RENDERER_ERROR_NO_ACCELERATION:
        return "No adapter supports hardware acceleration.\nPlease make DirectX and hardware acceleration are enabled "
               "on your computer.";
    case RENDERER_ERROR_TEXTURE_SIZE:
        return "No adapter supports the minimum required texture size (1024x1024).";
    case RENDERER_ERROR_NO_FITTING_MODE:
        return "No adapter can provide a fitting display mode.";
    case RENDERER_ERROR_NO_ADAPTER_ID:
        return "Could not read the adapter ID.";
    case RENDERER_ERROR_DEVICE_CREATION:
        return "Failed to create a DirectX device.";
    case RENDERER_ERROR_NO_DEVICE:
        return "The DirectX device was NULL.";
    // RENDERER_ERROR_UNKNOWN has no case of its own and ends here with the codes outside the enum.
    default:
        return "Unknown error.";
    }
}

void Renderer::Release()
{
    m_VertexBuffer.reset();
    m_IndexBuffer.reset();
    m_DefaultRenderTarget.reset();
    m_DefaultGraphics.reset();
    m_CurrentTexture.reset();
    m_CurrentRenderTarget.reset();
}

void Renderer::SetVertexCapacity(int32_t capacity)
{
    if (capacity < 4) {
        DebugPrintf(
            "Renderer: a batch of %d vertices cannot hold one quad; it keeps %d.\n", capacity, m_VertexCapacity);
        return;
    }
    if (capacity > kMaxVertexCapacity) {
        DebugPrintf("Renderer: %d vertices are more than 16-bit indices reach; the batch holds %d.\n", capacity,
            kMaxVertexCapacity);
        capacity = kMaxVertexCapacity;
    }
    // Only the number changes here; batch buffers that exist already keep their size.
    m_VertexCapacity = capacity;
}

} // namespace Qor2
