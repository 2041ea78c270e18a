/*
 * Holds the state of a software drawing device, creates its resources and copies or fills surfaces
 * in plain memory. Setters check their arguments and store values for later drawing.
 * ApplyParameters, run by the constructor and by Reset, builds the back buffer and then puts all
 * state back to defaults, in that order because the defaults take their sizes from the back
 * buffer. One shared SoftDeviceStatus goes to the surfaces, textures and buffers made here, so a
 * simulated loss reaches them without the device keeping a list.
 */
#include "platform/SoftDevice.h"
#include "platform/SoftDeviceBands.h"
#include "platform/SoftRects.h"
#include "platform/SoftSdl.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace Qor2::Platform {
namespace {

// The two 32-bit formats accepted for back buffers, textures and plain surfaces alike.
bool IsTextureFormat(Format format)
{
    return format == Format::A8R8G8B8 || format == Format::X8R8G8B8;
}

// hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1 and
// also stops at 4 on larger processors.
int DefaultDrawingThreads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

} // namespace

SoftDevice::SoftDevice(const Capabilities& caps, const DisplayMode& desktop, PresentParameters& parameters)
    : m_Caps(caps)
    , m_Desktop(desktop)
    , m_Status(std::make_shared<SoftDeviceStatus>())
{
    // m_Status must exist by now, since the back buffer made in here takes a share of it. The
    // caller's parameters are filled in with the sizes and format settled on.
    ApplyParameters(parameters);
    SetDrawingThreads(DefaultDrawingThreads());
}

SoftDevice::~SoftDevice() = default;

void SoftDevice::SetDrawingThreads(int threads)
{
    // The old workers are let go before new ones are made, so the two sets do not exist side by
    // side. The count includes the calling thread: 4 asks for 3 workers, and 1 or less leaves
    // none.
    m_Workers.reset();
    if (threads > 1)
        m_Workers = std::make_unique<SoftWorkers>(threads - 1);
}

int SoftDevice::GetDrawingThreads() const
{
    return m_Workers ? m_Workers->Bands() : 1;
}

Result SoftDevice::GetDeviceCaps(Capabilities& caps) const
{
    caps = m_Caps;
    return Result::Ok;
}

// Fills in what the caller left open, in the caller's own structure. Width and height are settled
// separately, so a given width of 640 with height 0 keeps 640 and takes just the height from the
// window or desktop.
void SoftDevice::ResolveBackBufferSize(PresentParameters& parameters) const
{
    int width = m_Desktop.width;
    int height = m_Desktop.height;
    if (parameters.windowed)
        SoftSdl::GetWindowClientSize(parameters.deviceWindow, width, height);
    // A client area of no size would give an empty back buffer, hence the lower bound of 1.
    if (parameters.backBufferWidth <= 0)
        parameters.backBufferWidth = std::max(1, width);
    if (parameters.backBufferHeight <= 0)
        parameters.backBufferHeight = std::max(1, height);
    if (!IsTextureFormat(parameters.backBufferFormat))
        parameters.backBufferFormat = Format::X8R8G8B8;
    parameters.backBufferCount = std::max(1, parameters.backBufferCount);
}

// The order matters: sizes are resolved before the parameters are kept, CreateBackBuffer reads the
// kept copy, and SetDefaultStates needs the new back buffer for its render target, viewport and
// scissor.
void SoftDevice::ApplyParameters(PresentParameters& parameters)
{
    ClearDrawRegion();
    m_Shown.reset();
    ResolveBackBufferSize(parameters);
    m_Parameters = parameters;
    CreateBackBuffer();
    SetDefaultStates();
}

void SoftDevice::CreateBackBuffer()
{
    SurfaceDescription description;
    description.format = m_Parameters.backBufferFormat;
    description.pool = Pool::Default;
    description.usage = Usage::RenderTarget;
    description.width = m_Parameters.backBufferWidth;
    description.height = m_Parameters.backBufferHeight;
    // Drawn where SDL presents from, a windowed frame needs no copy.
    SoftSdl::WindowPixels window;
    // The window's own pixels serve only when their size equals the back buffer's exactly; full
    // screen or any difference in size gets memory of its own.
    if (m_Parameters.windowed && SoftSdl::GetWindowPixels(m_Parameters.deviceWindow, window)
        && window.width == description.width && window.height == description.height) {
        m_BackBuffer = std::make_shared<SoftSurface>(description, m_Status, window.pixels);
        // The window side is given a share of the surface that now draws into its pixels.
        SoftSdl::LendWindowPixels(m_Parameters.deviceWindow, m_BackBuffer);
    } else {
        m_BackBuffer = std::make_shared<SoftSurface>(description, m_Status);
    }
    m_RenderTarget = m_BackBuffer;
    // Opaque black, so that the first frame does not show what the memory held before.
    FillRect(*m_BackBuffer, Rect { 0, 0, description.width, description.height }, 0xFF000000);
}

// Also drops the bound texture, declaration, buffers and render target, so after a Reset the
// caller must bind everything again.
void SoftDevice::SetDefaultStates()
{
    auto render = [this](RenderState state, uint32_t value) { m_RenderStates[size_t(state)] = value; };
    render(RenderState::Lighting, 1);
    render(RenderState::CullMode, uint32_t(CullMode::None));
    render(RenderState::AlphaBlendEnable, 0);
    // One and Zero with Add amount to a plain copy, so turning on AlphaBlendEnable alone does not
    // change the picture until other factors are set.
    render(RenderState::SrcBlend, uint32_t(BlendFactor::One));
    render(RenderState::DestBlend, uint32_t(BlendFactor::Zero));
    render(RenderState::BlendOp, uint32_t(BlendOp::Add));
    render(RenderState::SeparateAlphaBlendEnable, 0);
    render(RenderState::SrcBlendAlpha, uint32_t(BlendFactor::One));
    render(RenderState::DestBlendAlpha, uint32_t(BlendFactor::Zero));
    render(RenderState::BlendOpAlpha, uint32_t(BlendOp::Add));
    render(RenderState::ScissorTestEnable, 0);

    m_SamplerStates[size_t(SamplerState::AddressU)] = uint32_t(TextureAddress::Clamp);
    m_SamplerStates[size_t(SamplerState::AddressV)] = uint32_t(TextureAddress::Clamp);
    m_SamplerStates[size_t(SamplerState::MagFilter)] = uint32_t(TextureFilter::Point);
    m_SamplerStates[size_t(SamplerState::MinFilter)] = uint32_t(TextureFilter::Point);
    m_SamplerStates[size_t(SamplerState::MipFilter)] = uint32_t(TextureFilter::None);

    m_StageStates[size_t(TextureStageState::ColorOp)] = uint32_t(TextureOp::Modulate);
    m_StageStates[size_t(TextureStageState::ColorArg1)] = uint32_t(TextureArg::Texture);
    m_StageStates[size_t(TextureStageState::ColorArg2)] = uint32_t(TextureArg::Current);
    // By default alpha comes from the texture alone, while ColorOp above multiplies the texture
    // with the current colour.
    m_StageStates[size_t(TextureStageState::AlphaOp)] = uint32_t(TextureOp::SelectArg1);
    m_StageStates[size_t(TextureStageState::AlphaArg1)] = uint32_t(TextureArg::Texture);
    m_StageStates[size_t(TextureStageState::AlphaArg2)] = uint32_t(TextureArg::Current);

    m_Transforms.fill(Matrix::Identity());
    m_Texture.reset();
    m_Declaration.reset();
    m_VertexFormat = 0;
    m_Stream.reset();
    m_StreamOffset = 0;
    m_StreamStride = 0;
    m_Indices.reset();
    // Must come after the back buffer is made. Viewport and scissor cover all of it, and the
    // scissor test is off.
    m_RenderTarget = m_BackBuffer;
    m_Viewport = Viewport { 0, 0, m_BackBuffer->Width(), m_BackBuffer->Height() };
    m_Scissor = Rect { 0, 0, m_BackBuffer->Width(), m_BackBuffer->Height() };
    m_InScene = false;
}

Result SoftDevice::TestCooperativeLevel() const
{
    return m_Status->state.load();
}

// While the device is lost the call fails before anything is touched, parameters included. From
// DeviceNotReset it goes through, and the state turns Ok only after the back buffer and states are
// rebuilt.
Result SoftDevice::Reset(PresentParameters& parameters)
{
    if (m_Status->state.load() == Result::DeviceLost)
        return Result::DeviceLost;
    ApplyParameters(parameters);
    m_Status->state.store(Result::Ok);
    return Result::Ok;
}

// With resetPossible the device goes straight to DeviceNotReset, where Reset works; otherwise it
// stays lost until SimulateDeviceReturn.
void SoftDevice::SimulateDeviceLoss(bool resetPossible)
{
    m_Status->state.store(resetPossible ? Result::DeviceNotReset : Result::DeviceLost);
}

void SoftDevice::SimulateDeviceReturn()
{
    Result expected = Result::DeviceLost;
    // Exchanges the state only if it is DeviceLost, so calling this on a working device does not
    // make it ask for a reset.
    m_Status->state.compare_exchange_strong(expected, Result::DeviceNotReset);
}

void SoftDevice::SetDrawRegion(std::vector<Rect> rects)
{
    m_Region = std::move(rects);
    // The flag keeps a region set to an empty list apart from no region at all.
    m_RegionSet = true;
}

void SoftDevice::ClearDrawRegion()
{
    m_Region.clear();
    m_RegionSet = false;
}

// Scenes do not nest: a second BeginScene without an EndScene is refused, as is an EndScene
// without a scene.
Result SoftDevice::BeginScene()
{
    if (m_InScene)
        return Result::InvalidCall;
    m_InScene = true;
    return Result::Ok;
}

Result SoftDevice::EndScene()
{
    if (!m_InScene)
        return Result::InvalidCall;
    m_InScene = false;
    return Result::Ok;
}

Result SoftDevice::Clear(int rectCount, const Rect* rects, uint32_t flags, uint32_t color, float, uint32_t)
{
    if (rectCount > 0 && !rects)
        return Result::InvalidCall;
    // On a lost device clearing reports Ok and writes nothing, unlike ColorFill, which reports the
    // loss. Depth and stencil values are ignored.
    if (!(flags & ClearFlags::Target) || m_Status->IsLost())
        return Result::Ok;
    const Raster::Target target = MakeTarget();
    const Rect whole = target.clip;
    DrawWithinRegion(target, whole, [&](const Raster::Target& part) {
        // No rectangles means the whole clip of the part. Given rectangles are cut to that clip,
        // so they may reach beyond the target.
        if (rectCount == 0) {
            FillRect(*m_RenderTarget, part.clip, color);
            return;
        }
        for (int i = 0; i < rectCount; ++i) {
            const Rect piece = Intersect(part.clip, rects[i]);
            if (!IsEmpty(piece))
                FillRect(*m_RenderTarget, piece, color);
        }
    });
    return Result::Ok;
}

// A rectangle reaching outside the surface is refused and not cut to fit; one that is empty but
// inside succeeds and fills nothing. Arguments are checked before loss, so a bad call gives
// InvalidCall even on a lost device.
Result SoftDevice::ColorFill(SoftSurface& surface, const Rect* rect, uint32_t color)
{
    if (surface.GetDescription().pool != Pool::Default)
        return Result::InvalidCall;
    Rect whole { 0, 0, surface.Width(), surface.Height() };
    Rect area = rect ? Intersect(whole, *rect) : whole;
    if (rect && (rect->left < 0 || rect->top < 0 || rect->right > whole.right || rect->bottom > whole.bottom))
        return Result::InvalidCall;
    if (m_Status->IsLost())
        return Result::DeviceLost;
    if (!IsEmpty(area))
        FillRect(surface, area, color);
    return Result::Ok;
}

// The out pointer is cleared first, so a failed call leaves it null and lets go of whatever it
// held. A level count of 0 is accepted and passed on to SoftTexture.
Result SoftDevice::CreateTexture(
    int width, int height, int levels, uint32_t usage, Format format, Pool pool, std::shared_ptr<SoftTexture>& texture)
{
    texture.reset();
    if (width <= 0 || height <= 0 || levels < 0 || !IsTextureFormat(format))
        return Result::InvalidCall;
    if (width > m_Caps.maxTextureWidth || height > m_Caps.maxTextureHeight)
        return Result::InvalidCall;
    if ((usage & Usage::RenderTarget) && pool != Pool::Default)
        return Result::InvalidCall;
    SurfaceDescription description { format, pool, usage, width, height };
    texture = std::make_shared<SoftTexture>(description, levels, m_Status);
    return Result::Ok;
}

// Made with usage 0, so the surface is not marked as a render target. The texture size limits are
// not applied here.
Result SoftDevice::CreateOffscreenPlainSurface(
    int width, int height, Format format, Pool pool, std::shared_ptr<SoftSurface>& surface)
{
    surface.reset();
    if (width <= 0 || height <= 0 || !IsTextureFormat(format) || pool == Pool::Managed)
        return Result::InvalidCall;
    surface = std::make_shared<SoftSurface>(SurfaceDescription { format, pool, 0, width, height }, m_Status);
    return Result::Ok;
}

Result SoftDevice::CreateVertexBuffer(
    int lengthBytes, uint32_t usage, uint32_t vertexFormat, Pool pool, std::shared_ptr<SoftVertexBuffer>& buffer)
{
    buffer.reset();
    if (lengthBytes <= 0)
        return Result::InvalidCall;
    buffer = std::make_shared<SoftVertexBuffer>(lengthBytes, usage, vertexFormat, pool, m_Status);
    return Result::Ok;
}

Result SoftDevice::CreateIndexBuffer(
    int lengthBytes, uint32_t usage, Format format, Pool pool, std::shared_ptr<SoftIndexBuffer>& buffer)
{
    buffer.reset();
    if (lengthBytes <= 0 || (format != Format::Index16 && format != Format::Index32))
        return Result::InvalidCall;
    buffer = std::make_shared<SoftIndexBuffer>(lengthBytes, usage, format, pool, m_Status);
    return Result::Ok;
}

// The declaration is built first and then asked whether it found a readable position, since its
// constructor has no other way to report failure.
Result SoftDevice::CreateVertexDeclaration(
    const std::vector<VertexElement>& elements, std::shared_ptr<SoftVertexDeclaration>& declaration)
{
    auto made = std::make_shared<SoftVertexDeclaration>(elements);
    if (!made->IsValid()) {
        declaration.reset();
        return Result::InvalidCall;
    }
    declaration = std::move(made);
    return Result::Ok;
}

// Copies one way, from SystemMemory to Default, between equal formats and without scaling.
Result SoftDevice::UpdateSurface(
    const SoftSurface& source, const Rect* sourceRect, SoftSurface& dest, const Point* destPoint)
{
    if (source.GetDescription().pool != Pool::SystemMemory || dest.GetDescription().pool != Pool::Default
        || source.GetDescription().format != dest.GetDescription().format)
        return Result::InvalidCall;
    Rect rect = sourceRect ? *sourceRect : Rect { 0, 0, source.Width(), source.Height() };
    Point at = destPoint ? *destPoint : Point {};
    // The whole source rectangle must fit at the destination point: 64 pixels wide at x 200 needs
    // a destination at least 264 wide. An empty rectangle is refused here, not treated as nothing
    // to do.
    if (rect.left < 0 || rect.top < 0 || rect.right > source.Width() || rect.bottom > source.Height() || IsEmpty(rect)
        || at.x < 0 || at.y < 0 || at.x + rect.right - rect.left > dest.Width()
        || at.y + rect.bottom - rect.top > dest.Height())
        return Result::InvalidCall;
    if (m_Status->IsLost())
        return Result::DeviceLost;
    CopyRect(source, rect, dest, at.x, at.y);
    return Result::Ok;
}

Result SoftDevice::UpdateTexture(const SoftTexture& source, SoftTexture& dest)
{
    SurfaceDescription from, to;
    source.GetLevelDescription(0, from);
    dest.GetLevelDescription(0, to);
    if (from.pool != Pool::SystemMemory || to.pool != Pool::Default || from.format != to.format
        || from.width != to.width || from.height != to.height)
        return Result::InvalidCall;
    if (m_Status->IsLost())
        return Result::DeviceLost;
    // Copies the levels both textures have; with 5 in the source and 3 in the destination, the 3
    // largest are copied. Further levels of the destination keep their contents.
    int levels = std::min(source.GetLevelCount(), dest.GetLevelCount());
    for (int level = 0; level < levels; ++level) {
        std::shared_ptr<SoftSurface> a, b;
        source.GetSurfaceLevel(level, a);
        dest.GetSurfaceLevel(level, b);
        CopyRect(*a, Rect { 0, 0, a->Width(), a->Height() }, *b, 0, 0);
    }
    return Result::Ok;
}

// The way back from drawn pixels to SystemMemory. Size and format must match exactly, as the whole
// surface is copied without conversion.
Result SoftDevice::GetRenderTargetData(const SoftSurface& renderTarget, SoftSurface& dest)
{
    if (!renderTarget.IsRenderTarget() || dest.GetDescription().pool != Pool::SystemMemory
        || renderTarget.Width() != dest.Width() || renderTarget.Height() != dest.Height()
        || renderTarget.GetDescription().format != dest.GetDescription().format)
        return Result::InvalidCall;
    if (m_Status->IsLost())
        return Result::DeviceLost;
    CopyRect(renderTarget, Rect { 0, 0, dest.Width(), dest.Height() }, dest, 0, 0);
    return Result::Ok;
}

Result SoftDevice::GetRenderTarget(int index, std::shared_ptr<SoftSurface>& surface) const
{
    surface.reset();
    if (index != 0)
        return Result::InvalidCall;
    surface = m_RenderTarget;
    return Result::Ok;
}

// Null is refused, so m_RenderTarget always has a surface, which SetViewport depends on.
Result SoftDevice::SetRenderTarget(int index, std::shared_ptr<SoftSurface> surface)
{
    if (index != 0 || !surface || !surface->IsRenderTarget())
        return Result::InvalidCall;
    m_RenderTarget = std::move(surface);
    // A new target resets viewport and scissor to its full size, so a caller wanting smaller ones
    // must set them after this call.
    m_Viewport = Viewport { 0, 0, m_RenderTarget->Width(), m_RenderTarget->Height() };
    m_Scissor = Rect { 0, 0, m_RenderTarget->Width(), m_RenderTarget->Height() };
    return Result::Ok;
}

// Count bounds the array index. The value itself is stored unchecked, so a meaningless one is not
// reported here.
Result SoftDevice::SetRenderState(RenderState state, uint32_t value)
{
    if (state >= RenderState::Count)
        return Result::InvalidCall;
    m_RenderStates[size_t(state)] = value;
    return Result::Ok;
}

Result SoftDevice::GetRenderState(RenderState state, uint32_t& value) const
{
    if (state >= RenderState::Count)
        return Result::InvalidCall;
    value = m_RenderStates[size_t(state)];
    return Result::Ok;
}

// There is one sampler and one texture stage, so any index but 0 is refused; the getters and
// SetTexture do the same.
Result SoftDevice::SetSamplerState(int sampler, SamplerState state, uint32_t value)
{
    if (sampler != 0 || state >= SamplerState::Count)
        return Result::InvalidCall;
    m_SamplerStates[size_t(state)] = value;
    return Result::Ok;
}

Result SoftDevice::GetSamplerState(int sampler, SamplerState state, uint32_t& value) const
{
    if (sampler != 0 || state >= SamplerState::Count)
        return Result::InvalidCall;
    value = m_SamplerStates[size_t(state)];
    return Result::Ok;
}

Result SoftDevice::SetTextureStageState(int stage, TextureStageState state, uint32_t value)
{
    if (stage != 0 || state >= TextureStageState::Count)
        return Result::InvalidCall;
    m_StageStates[size_t(state)] = value;
    return Result::Ok;
}

Result SoftDevice::GetTextureStageState(int stage, TextureStageState state, uint32_t& value) const
{
    if (stage != 0 || state >= TextureStageState::Count)
        return Result::InvalidCall;
    value = m_StageStates[size_t(state)];
    return Result::Ok;
}

// Null is accepted and unbinds the texture. The device holds a share, so the caller may drop its
// own while the texture stays bound.
Result SoftDevice::SetTexture(int stage, std::shared_ptr<SoftTexture> texture)
{
    if (stage != 0)
        return Result::InvalidCall;
    m_Texture = std::move(texture);
    return Result::Ok;
}

Result SoftDevice::SetTransform(TransformState state, const Matrix& matrix)
{
    if (state >= TransformState::Count)
        return Result::InvalidCall;
    m_Transforms[size_t(state)] = matrix;
    return Result::Ok;
}

Result SoftDevice::GetTransform(TransformState state, Matrix& matrix) const
{
    if (state >= TransformState::Count)
        return Result::InvalidCall;
    matrix = m_Transforms[size_t(state)];
    return Result::Ok;
}

// Checked against the current render target: on one 800 wide, x 700 with width 100 passes and
// width 101 is refused. A refused viewport leaves the old one in force.
Result SoftDevice::SetViewport(const Viewport& viewport)
{
    if (viewport.x < 0 || viewport.y < 0 || viewport.width <= 0 || viewport.height <= 0
        || viewport.x + viewport.width > m_RenderTarget->Width()
        || viewport.y + viewport.height > m_RenderTarget->Height())
        return Result::InvalidCall;
    m_Viewport = viewport;
    return Result::Ok;
}

Result SoftDevice::GetViewport(Viewport& viewport) const
{
    viewport = m_Viewport;
    return Result::Ok;
}

// Stored as given, without a check against the target, so the rectangle may be empty or reach
// outside it.
Result SoftDevice::SetScissorRect(const Rect& rect)
{
    m_Scissor = rect;
    return Result::Ok;
}

// A declaration and a vertex format exclude each other: setting either clears the other, so the
// last one set describes the vertices.
Result SoftDevice::SetVertexDeclaration(std::shared_ptr<SoftVertexDeclaration> declaration)
{
    m_Declaration = std::move(declaration);
    m_VertexFormat = 0;
    return Result::Ok;
}

Result SoftDevice::SetFVF(uint32_t vertexFormat)
{
    // A format without a position is refused, and the declaration set earlier then stays in force.
    if (!(vertexFormat & (VertexFormat::Xyz | VertexFormat::XyzRhw)))
        return Result::InvalidCall;
    m_VertexFormat = vertexFormat;
    m_Declaration.reset();
    return Result::Ok;
}

// Offset and stride are not compared with the buffer's length here, and a null buffer is accepted
// and unbinds the stream.
Result SoftDevice::SetStreamSource(
    int stream, std::shared_ptr<SoftVertexBuffer> buffer, int offsetBytes, int strideBytes)
{
    if (stream != 0 || offsetBytes < 0 || strideBytes < 0)
        return Result::InvalidCall;
    m_Stream = std::move(buffer);
    m_StreamOffset = offsetBytes;
    m_StreamStride = strideBytes;
    return Result::Ok;
}

// Null unbinds the indices. As with the vertex stream, the device shares ownership until another
// buffer is set or the defaults are restored.
Result SoftDevice::SetIndices(std::shared_ptr<SoftIndexBuffer> buffer)
{
    m_Indices = std::move(buffer);
    return Result::Ok;
}

} // namespace Qor2::Platform
