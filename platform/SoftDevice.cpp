#include "platform/SoftDevice.h"
#include "platform/SoftSdl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

namespace Qor2::Platform {
namespace {

bool IsTextureFormat(Format format)
{
    return format == Format::A8R8G8B8 || format == Format::X8R8G8B8;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    if (r.left >= r.right || r.top >= r.bottom)
        return Rect {};
    return r;
}

bool IsEmpty(const Rect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// The pixels the vertices could cover, with a pixel to spare; everything when
// one of them lies nowhere.
Rect BoundsOf(const std::vector<Raster::ScreenVertex>& vertices)
{
    static constexpr float kFar = 1.0e9f;
    float left = kFar, top = kFar, right = -kFar, bottom = -kFar;
    for (const Raster::ScreenVertex& vertex : vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
            return Rect { INT_MIN, INT_MIN, INT_MAX, INT_MAX };
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    auto pixel = [](float value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); };
    return Rect { pixel(std::floor(left) - 1.0f), pixel(std::floor(top) - 1.0f), pixel(std::ceil(right) + 2.0f),
        pixel(std::ceil(bottom) + 2.0f) };
}

void FillRect(SoftSurface& surface, const Rect& rect, uint32_t color)
{
    if (!surface.HasAlpha())
        color |= 0xFF000000;
    for (int y = rect.top; y < rect.bottom; ++y)
        std::fill(surface.Row(y) + rect.left, surface.Row(y) + rect.right, color);
}

bool SameRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The window pixels that a part of a back buffer of width x height pixels
// reaches when it is scaled into the frame. A window pixel mixes the two
// texels either side of where its centre falls, so the part grows by a texel
// each way before it is mapped, and by a pixel each way after, for rounding.
Rect WindowAreaOf(const Rect& part, const Rect& frame, int width, int height)
{
    const double across = double(frame.right - frame.left) / width;
    const double down = double(frame.bottom - frame.top) / height;
    return Rect { frame.left + int(std::floor((part.left - 1) * across)) - 1,
        frame.top + int(std::floor((part.top - 1) * down)) - 1,
        frame.left + int(std::ceil((part.right + 1) * across)) + 1,
        frame.top + int(std::ceil((part.bottom + 1) * down)) + 1 };
}

// Draws the parts of the target's clip that meet the bounds, one by one,
// each row worked out from the whole clip's left edge, so that a pixel comes
// out as the whole draw gives it.
template <typename Draw>
void DrawInParts(const Raster::Target& target, const std::vector<Rect>& parts, const Rect& bounds, Draw draw)
{
    for (const Rect& rect : parts) {
        Raster::Target part = target;
        part.clip = Intersect(target.clip, rect);
        if (IsEmpty(part.clip) || IsEmpty(Intersect(part.clip, bounds)))
            continue;
        part.wholeLeft = target.clip.left;
        draw(part);
    }
}

void CopyRect(const SoftSurface& source, const Rect& rect, SoftSurface& dest, int destX, int destY)
{
    size_t bytes = static_cast<size_t>(rect.right - rect.left) * sizeof(uint32_t);
    for (int y = rect.top; y < rect.bottom; ++y)
        std::memcpy(dest.Row(destY + y - rect.top) + destX, source.Row(y) + rect.left, bytes);
}

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

float ReadFloat(const unsigned char* bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

Raster::Combine StageCombine(uint32_t op, uint32_t arg1, uint32_t arg2)
{
    // On the only stage there is, "current" is the diffuse colour.
    auto from = [](uint32_t arg) {
        return arg == uint32_t(TextureArg::Texture) ? Raster::Combine::Texture : Raster::Combine::Diffuse;
    };
    switch (TextureOp(op)) {
    case TextureOp::SelectArg1:
        return from(arg1);
    case TextureOp::SelectArg2:
        return from(arg2);
    case TextureOp::Modulate:
        return from(arg1) != from(arg2) ? Raster::Combine::Modulate : from(arg1);
    case TextureOp::Disable:
        break;
    }
    return Raster::Combine::Diffuse;
}

// Vertices each primitive type needs for a number of primitives.
int VerticesFor(PrimitiveType type, int primitives)
{
    switch (type) {
    case PrimitiveType::TriangleList:
        return primitives * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primitives + 2;
    case PrimitiveType::LineList:
        return primitives * 2;
    case PrimitiveType::LineStrip:
        return primitives + 1;
    }
    return 0;
}

bool IsLineType(PrimitiveType type)
{
    return type == PrimitiveType::LineList || type == PrimitiveType::LineStrip;
}

bool IsFinite(const Raster::ScreenVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Below this many pixels (by bounding boxes) a draw stays on one thread; bands
// are at least this many rows high.
constexpr double kParallelArea = 64 * 1024;
constexpr int kMinBandRows = 16;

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
    ApplyParameters(parameters);
    SetDrawingThreads(DefaultDrawingThreads());
}

SoftDevice::~SoftDevice() = default;

void SoftDevice::SetDrawingThreads(int threads)
{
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

void SoftDevice::ResolveBackBufferSize(PresentParameters& parameters) const
{
    int width = m_Desktop.width;
    int height = m_Desktop.height;
    if (parameters.windowed)
        SoftSdl::GetWindowClientSize(parameters.deviceWindow, width, height);
    if (parameters.backBufferWidth <= 0)
        parameters.backBufferWidth = std::max(1, width);
    if (parameters.backBufferHeight <= 0)
        parameters.backBufferHeight = std::max(1, height);
    if (!IsTextureFormat(parameters.backBufferFormat))
        parameters.backBufferFormat = Format::X8R8G8B8;
    parameters.backBufferCount = std::max(1, parameters.backBufferCount);
}

void SoftDevice::ApplyParameters(PresentParameters& parameters)
{
    ClearDrawRegion();
    m_Shown = ScaledPresent {};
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
    if (m_Parameters.windowed && SoftSdl::GetWindowPixels(m_Parameters.deviceWindow, window)
        && window.width == description.width && window.height == description.height) {
        m_BackBuffer = std::make_shared<SoftSurface>(description, m_Status, window.pixels);
        SoftSdl::LendWindowPixels(m_Parameters.deviceWindow, m_BackBuffer);
    } else {
        m_BackBuffer = std::make_shared<SoftSurface>(description, m_Status);
    }
    m_RenderTarget = m_BackBuffer;
    FillRect(*m_BackBuffer, Rect { 0, 0, description.width, description.height }, 0xFF000000);
}

void SoftDevice::SetDefaultStates()
{
    auto render = [this](RenderState state, uint32_t value) { m_RenderStates[size_t(state)] = value; };
    render(RenderState::Lighting, 1);
    render(RenderState::CullMode, uint32_t(CullMode::None));
    render(RenderState::AlphaBlendEnable, 0);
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
    m_RenderTarget = m_BackBuffer;
    m_Viewport = Viewport { 0, 0, m_BackBuffer->Width(), m_BackBuffer->Height() };
    m_Scissor = Rect { 0, 0, m_BackBuffer->Width(), m_BackBuffer->Height() };
    m_InScene = false;
}

Result SoftDevice::TestCooperativeLevel() const
{
    return m_Status->state.load();
}

Result SoftDevice::Reset(PresentParameters& parameters)
{
    if (m_Status->state.load() == Result::DeviceLost)
        return Result::DeviceLost;
    ApplyParameters(parameters);
    m_Status->state.store(Result::Ok);
    return Result::Ok;
}

void SoftDevice::SimulateDeviceLoss(bool resetPossible)
{
    m_Status->state.store(resetPossible ? Result::DeviceNotReset : Result::DeviceLost);
}

void SoftDevice::SimulateDeviceReturn()
{
    Result expected = Result::DeviceLost;
    m_Status->state.compare_exchange_strong(expected, Result::DeviceNotReset);
}

template <typename Draw> void SoftDevice::DrawInBands(const Raster::Target& target, double area, Draw draw)
{
    int rows = target.clip.bottom - target.clip.top;
    int bands = 1;
    if (m_Workers && std::isfinite(area) && area >= kParallelArea)
        bands = std::min(m_Workers->Bands(), rows / kMinBandRows);
    if (bands <= 1) {
        draw(target);
        return;
    }
    m_Workers->Run(bands, [&](int band) {
        Raster::Target part = target;
        part.clip.top = target.clip.top + rows * band / bands;
        part.clip.bottom = target.clip.top + rows * (band + 1) / bands;
        draw(part);
    });
}

template <typename Draw> void SoftDevice::DrawWithinRegion(const Raster::Target& target, const Rect& bounds, Draw draw)
{
    if (IsRegionLimited())
        DrawInParts(target, m_Region, bounds, draw);
    else
        draw(target);
}

void SoftDevice::SetDrawRegion(std::vector<Rect> rects)
{
    m_Region = std::move(rects);
    m_RegionSet = true;
}

void SoftDevice::ClearDrawRegion()
{
    m_Region.clear();
    m_RegionSet = false;
}

Result SoftDevice::Present(const PresentPlacement* placement, const std::vector<Rect>* changed)
{
    if (m_Status->IsLost())
        return Result::DeviceLost;
    const uint32_t window = m_Parameters.deviceWindow;
    ScaledPresent shown = std::exchange(m_Shown, ScaledPresent {});
    if (m_BackBuffer->IsBorrowed() && !placement) {
        const UnderCursor under = DrawCursor(*m_BackBuffer);
        const bool updated = SoftSdl::UpdateWindow(window);
        PutBackUnderCursor(*m_BackBuffer, under);
        if (updated) {
            m_PresentedFrame.clear();
            return Result::Ok;
        }
        // The window changed its size, and SDL makes its surface anew.
        m_BackBuffer->KeepOwnCopy();
    }
    SoftSdl::WindowPixels pixels;
    if (SoftSdl::GetWindowPixels(window, pixels)) {
        SurfaceDescription description { Format::X8R8G8B8, Pool::Default, Usage::RenderTarget, pixels.width,
            pixels.height };
        SoftSurface screen(description, m_Status, pixels.pixels);
        const bool scaled
            = placement || pixels.width != m_BackBuffer->Width() || pixels.height != m_BackBuffer->Height();
        const Rect frame = ScaledFrame(pixels.width, pixels.height, placement);
        if (!scaled) {
            CopyRect(*m_BackBuffer, Rect { 0, 0, pixels.width, pixels.height }, screen, 0, 0);
        } else if (changed && shown.valid && pixels.seenBefore && SameRect(shown.frame, frame)
            && shown.windowWidth == pixels.width && shown.windowHeight == pixels.height) {
            // The window still shows the last frame: the cursor's pixels go
            // back, and only what changed is scaled again.
            PutBackUnderCursor(screen, shown.cursor);
            ScaleToWindow(screen, frame, changed);
        } else {
            ScaleToWindow(screen, frame, nullptr);
        }
        UnderCursor cursor = DrawCursor(screen);
        if (SoftSdl::UpdateWindow(window)) {
            if (scaled)
                m_Shown = ScaledPresent { true, frame, pixels.width, pixels.height, std::move(cursor) };
            m_PresentedFrame.clear();
            return Result::Ok;
        }
    }
    SoftSdl::CursorOverlay cursor;
    const bool drawCursor = m_CursorShown && !m_CursorPixels.empty();
    if (drawCursor)
        cursor = { m_CursorPixels.data(), m_CursorWidth, m_CursorHeight, m_CursorHotSpot.x, m_CursorHotSpot.y };
    if (SoftSdl::PresentFrame(window, *m_BackBuffer, drawCursor ? &cursor : nullptr)) {
        m_PresentedFrame.clear();
    } else {
        m_PresentedFrame.assign(
            m_BackBuffer->Pixels(), m_BackBuffer->Pixels() + size_t(m_BackBuffer->Width()) * m_BackBuffer->Height());
    }
    return Result::Ok;
}

Rect SoftDevice::ScaledFrame(int windowWidth, int windowHeight, const PresentPlacement* placement)
{
    const Rect window { 0, 0, windowWidth, windowHeight };
    if (!placement || placement->screenWidth <= 0 || placement->screenHeight <= 0)
        return window;
    // A screen of another size than the window's is scaled to it as a whole.
    auto across = [&](int x) { return int(int64_t(x) * windowWidth / placement->screenWidth); };
    auto down = [&](int y) { return int(int64_t(y) * windowHeight / placement->screenHeight); };
    return Intersect(Rect { across(placement->frame.left), down(placement->frame.top), across(placement->frame.right),
                         down(placement->frame.bottom) },
        window);
}

void SoftDevice::ScaleToWindow(SoftSurface& window, const Rect& frame, const std::vector<Rect>* changed)
{
    const int width = window.Width();
    const int height = window.Height();
    if (!changed) {
        for (const Rect& bar : { Rect { 0, 0, width, frame.top }, Rect { 0, frame.bottom, width, height },
                 Rect { 0, frame.top, frame.left, frame.bottom },
                 Rect { frame.right, frame.top, width, frame.bottom } }) {
            if (!IsEmpty(bar))
                FillRect(window, bar, 0xFF000000);
        }
    }
    if (IsEmpty(frame))
        return;
    // A quad whose edges lie half a pixel outside the frame's outer pixel
    // centres covers the frame exactly; its texels are sampled as any
    // magnified picture's.
    Raster::PixelSetup setup;
    setup.texture = m_BackBuffer.get();
    setup.magFilter = setup.minFilter = TextureFilter::Linear;
    setup.color = setup.alpha = Raster::Combine::Texture;
    const float left = float(frame.left) - 0.5f;
    const float top = float(frame.top) - 0.5f;
    const float right = float(frame.right) - 0.5f;
    const float bottom = float(frame.bottom) - 0.5f;
    const Raster::ScreenVertex corners[4]
        = { { left, top, 0xFFFFFFFF, 0.0f, 0.0f }, { right, top, 0xFFFFFFFF, 1.0f, 0.0f },
              { right, bottom, 0xFFFFFFFF, 1.0f, 1.0f }, { left, bottom, 0xFFFFFFFF, 0.0f, 1.0f } };
    const Raster::ScreenVertex* first[3] = { &corners[0], &corners[1], &corners[2] };
    const Raster::ScreenVertex* second[3] = { &corners[0], &corners[2], &corners[3] };
    const auto scale = [&](const Raster::Target& target) {
        DrawInBands(target, double(target.clip.right - target.clip.left) * double(target.clip.bottom - target.clip.top),
            [&](const Raster::Target& band) { Raster::DrawAxisAlignedQuad(band, setup, first, second); });
    };
    const Raster::Target whole { &window, frame, std::nullopt };
    if (!changed) {
        scale(whole);
        return;
    }
    // A pixel or two scaled twice where parts meet comes out the same.
    std::vector<Rect> parts;
    parts.reserve(changed->size());
    for (const Rect& part : *changed)
        parts.push_back(WindowAreaOf(part, frame, m_BackBuffer->Width(), m_BackBuffer->Height()));
    DrawInParts(whole, parts, frame, scale);
}

SoftDevice::UnderCursor SoftDevice::DrawCursor(SoftSurface& frame) const
{
    UnderCursor under;
    if (!m_CursorShown || m_CursorPixels.empty())
        return under;
    int pointerX = 0;
    int pointerY = 0;
    SoftSdl::GetPointerPosition(pointerX, pointerY);
    const int left = pointerX - m_CursorHotSpot.x;
    const int top = pointerY - m_CursorHotSpot.y;
    under.area = Intersect(
        Rect { left, top, left + m_CursorWidth, top + m_CursorHeight }, Rect { 0, 0, frame.Width(), frame.Height() });
    if (IsEmpty(under.area))
        return under;
    Raster::BlendSetup blend;
    blend.enabled = true;
    blend.source = BlendFactor::SourceAlpha;
    blend.dest = BlendFactor::InvSourceAlpha;
    const int count = under.area.right - under.area.left;
    for (int y = under.area.top; y < under.area.bottom; ++y) {
        uint32_t* row = frame.Row(y) + under.area.left;
        under.pixels.insert(under.pixels.end(), row, row + count);
        const uint32_t* cursor = &m_CursorPixels[size_t(y - top) * m_CursorWidth + (under.area.left - left)];
        Raster::BlendSpan(row, cursor, count, blend, frame.HasAlpha());
    }
    return under;
}

void SoftDevice::PutBackUnderCursor(SoftSurface& frame, const UnderCursor& under)
{
    const int count = under.area.right - under.area.left;
    for (int y = under.area.top; y < under.area.bottom && count > 0; ++y)
        std::memcpy(frame.Row(y) + under.area.left, &under.pixels[size_t(y - under.area.top) * count],
            size_t(count) * sizeof(uint32_t));
}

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
    if (!(flags & ClearFlags::Target) || m_Status->IsLost())
        return Result::Ok;
    const Raster::Target target = MakeTarget();
    const Rect whole = target.clip;
    DrawWithinRegion(target, whole, [&](const Raster::Target& part) {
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

Result SoftDevice::UpdateSurface(
    const SoftSurface& source, const Rect* sourceRect, SoftSurface& dest, const Point* destPoint)
{
    if (source.GetDescription().pool != Pool::SystemMemory || dest.GetDescription().pool != Pool::Default
        || source.GetDescription().format != dest.GetDescription().format)
        return Result::InvalidCall;
    Rect rect = sourceRect ? *sourceRect : Rect { 0, 0, source.Width(), source.Height() };
    Point at = destPoint ? *destPoint : Point {};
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
    int levels = std::min(source.GetLevelCount(), dest.GetLevelCount());
    for (int level = 0; level < levels; ++level) {
        std::shared_ptr<SoftSurface> a, b;
        source.GetSurfaceLevel(level, a);
        dest.GetSurfaceLevel(level, b);
        CopyRect(*a, Rect { 0, 0, a->Width(), a->Height() }, *b, 0, 0);
    }
    return Result::Ok;
}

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

Result SoftDevice::SetRenderTarget(int index, std::shared_ptr<SoftSurface> surface)
{
    if (index != 0 || !surface || !surface->IsRenderTarget())
        return Result::InvalidCall;
    m_RenderTarget = std::move(surface);
    m_Viewport = Viewport { 0, 0, m_RenderTarget->Width(), m_RenderTarget->Height() };
    m_Scissor = Rect { 0, 0, m_RenderTarget->Width(), m_RenderTarget->Height() };
    return Result::Ok;
}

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

Result SoftDevice::SetScissorRect(const Rect& rect)
{
    m_Scissor = rect;
    return Result::Ok;
}

Result SoftDevice::SetVertexDeclaration(std::shared_ptr<SoftVertexDeclaration> declaration)
{
    m_Declaration = std::move(declaration);
    m_VertexFormat = 0;
    return Result::Ok;
}

Result SoftDevice::SetFVF(uint32_t vertexFormat)
{
    if (!(vertexFormat & (VertexFormat::Xyz | VertexFormat::XyzRhw)))
        return Result::InvalidCall;
    m_VertexFormat = vertexFormat;
    m_Declaration.reset();
    return Result::Ok;
}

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

Result SoftDevice::SetIndices(std::shared_ptr<SoftIndexBuffer> buffer)
{
    m_Indices = std::move(buffer);
    return Result::Ok;
}

Raster::Target SoftDevice::MakeTarget() const
{
    Raster::Target target;
    target.surface = m_RenderTarget.get();
    Rect whole { 0, 0, m_RenderTarget->Width(), m_RenderTarget->Height() };
    Rect viewport { m_Viewport.x, m_Viewport.y, m_Viewport.x + m_Viewport.width, m_Viewport.y + m_Viewport.height };
    target.clip = Intersect(whole, viewport);
    if (m_RenderStates[size_t(RenderState::ScissorTestEnable)])
        target.clip = Intersect(target.clip, m_Scissor);
    return target;
}

Raster::PixelSetup SoftDevice::MakePixelSetup() const
{
    Raster::PixelSetup setup;
    if (m_Texture)
        setup.texture = &m_Texture->Level0();
    setup.magFilter = TextureFilter(m_SamplerStates[size_t(SamplerState::MagFilter)]);
    setup.minFilter = TextureFilter(m_SamplerStates[size_t(SamplerState::MinFilter)]);
    setup.addressU = TextureAddress(m_SamplerStates[size_t(SamplerState::AddressU)]);
    setup.addressV = TextureAddress(m_SamplerStates[size_t(SamplerState::AddressV)]);
    auto stage = [this](TextureStageState state) { return m_StageStates[size_t(state)]; };
    setup.color = StageCombine(
        stage(TextureStageState::ColorOp), stage(TextureStageState::ColorArg1), stage(TextureStageState::ColorArg2));
    if (stage(TextureStageState::ColorOp) == uint32_t(TextureOp::Disable))
        setup.alpha = Raster::Combine::Diffuse;
    else
        setup.alpha = StageCombine(stage(TextureStageState::AlphaOp), stage(TextureStageState::AlphaArg1),
            stage(TextureStageState::AlphaArg2));
    auto render = [this](RenderState state) { return m_RenderStates[size_t(state)]; };
    Raster::BlendSetup& blend = setup.blend;
    blend.enabled = render(RenderState::AlphaBlendEnable) != 0;
    blend.source = BlendFactor(render(RenderState::SrcBlend));
    blend.dest = BlendFactor(render(RenderState::DestBlend));
    blend.op = BlendOp(render(RenderState::BlendOp));
    blend.separateAlpha
        = render(RenderState::SeparateAlphaBlendEnable) != 0 && (m_Caps.miscCaps & MiscCaps::SeparateAlphaBlend) != 0;
    blend.sourceAlpha = BlendFactor(render(RenderState::SrcBlendAlpha));
    blend.destAlpha = BlendFactor(render(RenderState::DestBlendAlpha));
    blend.opAlpha = BlendOp(render(RenderState::BlendOpAlpha));
    return setup;
}

Result SoftDevice::TransformVertices(int first, int count)
{
    VertexLayout layout = m_Declaration ? m_Declaration->GetLayout() : LayoutOfVertexFormat(m_VertexFormat);
    if (!m_Stream || layout.positionOffset < 0 || m_StreamStride <= 0 || first < 0 || count < 0)
        return Result::InvalidCall;
    int needed = layout.positionOffset + layout.positionBytes;
    if (layout.colorOffset >= 0)
        needed = std::max(needed, layout.colorOffset + 4);
    if (layout.texCoordOffset >= 0)
        needed = std::max(needed, layout.texCoordOffset + 8);
    int64_t lastVertex = int64_t(m_StreamOffset) + (int64_t(first) + count - 1) * m_StreamStride;
    if (count > 0 && lastVertex + needed > m_Stream->LengthBytes())
        return Result::InvalidCall;

    Matrix combined
        = Multiply(Multiply(m_Transforms[size_t(TransformState::World)], m_Transforms[size_t(TransformState::View)]),
            m_Transforms[size_t(TransformState::Projection)]);
    float halfWidth = m_Viewport.width * 0.5f;
    float halfHeight = m_Viewport.height * 0.5f;
    m_Transformed.resize(size_t(count));
    const unsigned char* base = m_Stream->Bytes() + m_StreamOffset + size_t(first) * m_StreamStride;
    for (int i = 0; i < count; ++i) {
        const unsigned char* vertex = base + size_t(i) * m_StreamStride;
        Raster::ScreenVertex& out = m_Transformed[size_t(i)];
        float x = ReadFloat(vertex + layout.positionOffset);
        float y = ReadFloat(vertex + layout.positionOffset + 4);
        if (layout.pretransformed) {
            out.x = x;
            out.y = y;
        } else {
            float z = layout.positionBytes >= 12 ? ReadFloat(vertex + layout.positionOffset + 8) : 0.0f;
            const auto& m = combined.m;
            float cx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
            float cy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
            float cw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
            if (cw <= 0) {
                out.x = out.y = NAN;
            } else {
                // Clip space -1 lands on the centre of the viewport's first pixel.
                out.x = m_Viewport.x + (cx / cw + 1.0f) * halfWidth;
                out.y = m_Viewport.y + (1.0f - cy / cw) * halfHeight;
            }
        }
        out.color = 0xFFFFFFFF;
        if (layout.colorOffset >= 0)
            std::memcpy(&out.color, vertex + layout.colorOffset, 4);
        out.u = out.v = 0;
        if (layout.texCoordOffset >= 0) {
            out.u = ReadFloat(vertex + layout.texCoordOffset);
            out.v = ReadFloat(vertex + layout.texCoordOffset + 4);
        }
    }
    return Result::Ok;
}

bool SoftDevice::IsCulled(
    const Raster::ScreenVertex& a, const Raster::ScreenVertex& b, const Raster::ScreenVertex& c) const
{
    CullMode mode = CullMode(m_RenderStates[size_t(RenderState::CullMode)]);
    if (mode == CullMode::None)
        return false;
    // Positive: clockwise as seen on the screen (y grows downwards).
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return mode == CullMode::Clockwise ? area > 0 : area < 0;
}

void SoftDevice::DrawTransformed(PrimitiveType type, const std::vector<uint32_t>& indices)
{
    Raster::Target target = MakeTarget();
    if (IsEmpty(target.clip))
        return;
    Raster::PixelSetup setup = MakePixelSetup();
    if (setup.texture)
        setup.texture->FindRowExtents();
    const auto& v = m_Transformed;
    // Only a draw limited to a region needs its bounds.
    const Rect bounds = IsRegionLimited() ? BoundsOf(v) : Rect {};
    if (IsLineType(type)) {
        size_t step = type == PrimitiveType::LineList ? 2 : 1;
        DrawWithinRegion(target, bounds, [&](const Raster::Target& part) {
            for (size_t i = 0; i + 1 < indices.size(); i += step) {
                const auto& a = v[indices[i]];
                const auto& b = v[indices[i + 1]];
                if (IsFinite(a) && IsFinite(b))
                    Raster::DrawLine(part, setup, a, b);
            }
        });
        return;
    }
    // Triangles as vertex triples, strips turned so that they all wind alike.
    m_Assembled.clear();
    size_t n = indices.size();
    for (size_t i = 0; i + 2 < n;) {
        if (type == PrimitiveType::TriangleList) {
            m_Assembled.insert(m_Assembled.end(), { indices[i], indices[i + 1], indices[i + 2] });
            i += 3;
        } else if (type == PrimitiveType::TriangleStrip) {
            if (i % 2 == 0)
                m_Assembled.insert(m_Assembled.end(), { indices[i], indices[i + 1], indices[i + 2] });
            else
                m_Assembled.insert(m_Assembled.end(), { indices[i + 1], indices[i], indices[i + 2] });
            i += 1;
        } else {
            m_Assembled.insert(m_Assembled.end(), { indices[0], indices[i + 1], indices[i + 2] });
            i += 1;
        }
    }
    // Large draws are split into bands of rows drawn side by side.
    double area = 0;
    for (size_t t = 0; t + 2 < m_Assembled.size(); t += 3) {
        const auto& a = v[m_Assembled[t]];
        const auto& b = v[m_Assembled[t + 1]];
        const auto& c = v[m_Assembled[t + 2]];
        area += double(std::max({ a.x, b.x, c.x }) - std::min({ a.x, b.x, c.x }))
            * double(std::max({ a.y, b.y, c.y }) - std::min({ a.y, b.y, c.y }));
    }
    DrawWithinRegion(target, bounds, [&](const Raster::Target& part) {
        const double partArea = double(part.clip.right - part.clip.left) * double(part.clip.bottom - part.clip.top);
        DrawInBands(part, std::min(area, partArea), [&](const Raster::Target& band) { DrawTriangles(band, setup); });
    });
}

void SoftDevice::DrawTriangles(const Raster::Target& target, const Raster::PixelSetup& setup) const
{
    const auto& v = m_Transformed;
    size_t triangles = m_Assembled.size() / 3;
    auto vertexOf = [&](size_t triangle, int corner) { return &v[m_Assembled[triangle * 3 + corner]]; };
    auto drawable = [&](size_t t) {
        const Raster::ScreenVertex* a = vertexOf(t, 0);
        const Raster::ScreenVertex* b = vertexOf(t, 1);
        const Raster::ScreenVertex* c = vertexOf(t, 2);
        return IsFinite(*a) && IsFinite(*b) && IsFinite(*c) && !IsCulled(*a, *b, *c);
    };
    // Drawing a part of the clip, triangles that stay clear of it are passed
    // over before any work. The two halves of a rectangle reach as far as
    // each other, so both are passed over, and the pairs drawn as rectangles
    // stay those of the whole draw.
    auto meetsClip = [&](size_t t) {
        const Raster::ScreenVertex* a = vertexOf(t, 0);
        const Raster::ScreenVertex* b = vertexOf(t, 1);
        const Raster::ScreenVertex* c = vertexOf(t, 2);
        return !(std::max({ a->x, b->x, c->x }) + 1.0f < float(target.clip.left)
            || std::min({ a->x, b->x, c->x }) - 1.0f >= float(target.clip.right)
            || std::max({ a->y, b->y, c->y }) + 1.0f < float(target.clip.top)
            || std::min({ a->y, b->y, c->y }) - 1.0f >= float(target.clip.bottom));
    };
    const bool partOnly = target.wholeLeft.has_value();
    for (size_t t = 0; t < triangles;) {
        if (partOnly && !meetsClip(t)) {
            ++t;
            continue;
        }
        bool canDraw = drawable(t);
        if (canDraw && t + 1 < triangles && drawable(t + 1)) {
            const Raster::ScreenVertex* first[3] = { vertexOf(t, 0), vertexOf(t, 1), vertexOf(t, 2) };
            const Raster::ScreenVertex* second[3] = { vertexOf(t + 1, 0), vertexOf(t + 1, 1), vertexOf(t + 1, 2) };
            if (Raster::DrawAxisAlignedQuad(target, setup, first, second)) {
                t += 2;
                continue;
            }
        }
        if (canDraw)
            Raster::DrawTriangle(target, setup, *vertexOf(t, 0), *vertexOf(t, 1), *vertexOf(t, 2));
        ++t;
    }
}

Result SoftDevice::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount)
{
    int count = VerticesFor(type, primitiveCount);
    if (primitiveCount <= 0 || count <= 0)
        return Result::InvalidCall;
    if (m_Status->IsLost())
        return Result::Ok;
    Result result = TransformVertices(startVertex, count);
    if (!Succeeded(result))
        return result;
    std::vector<uint32_t>& indices = m_IndexScratch;
    indices.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        indices[size_t(i)] = uint32_t(i);
    DrawTransformed(type, indices);
    return Result::Ok;
}

Result SoftDevice::DrawIndexedPrimitive(
    PrimitiveType type, int baseVertexIndex, int minIndex, int vertexCount, int startIndex, int primitiveCount)
{
    int count = VerticesFor(type, primitiveCount);
    if (primitiveCount <= 0 || count <= 0 || !m_Indices || startIndex < 0 || minIndex < 0 || vertexCount <= 0
        || int64_t(startIndex) + count > m_Indices->IndexCount())
        return Result::InvalidCall;
    if (m_Status->IsLost())
        return Result::Ok;
    Result result = TransformVertices(baseVertexIndex + minIndex, vertexCount);
    if (!Succeeded(result))
        return result;
    std::vector<uint32_t>& indices = m_IndexScratch;
    indices.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        int64_t local = int64_t(m_Indices->IndexAt(startIndex + i)) - minIndex;
        // An index outside the announced range would read past what was
        // transformed: the call is refused as a whole.
        if (local < 0 || local >= vertexCount)
            return Result::InvalidCall;
        indices[size_t(i)] = uint32_t(local);
    }
    DrawTransformed(type, indices);
    return Result::Ok;
}

Result SoftDevice::SetCursorProperties(int hotSpotX, int hotSpotY, const SoftSurface& image)
{
    if (image.GetDescription().format != Format::A8R8G8B8 || hotSpotX < 0 || hotSpotY < 0 || hotSpotX >= image.Width()
        || hotSpotY >= image.Height())
        return Result::InvalidCall;
    m_CursorHotSpot = Point { hotSpotX, hotSpotY };
    m_CursorWidth = image.Width();
    m_CursorHeight = image.Height();
    m_CursorPixels.assign(image.Pixels(), image.Pixels() + size_t(image.Width()) * image.Height());
    return Result::Ok;
}

bool SoftDevice::ShowCursor(bool show)
{
    bool was = m_CursorShown;
    m_CursorShown = show;
    return was;
}

} // namespace Qor2::Platform
