// The device's present: the back buffer into the window, scaled into a frame
// where asked, with the cursor drawn over it.
#include "platform/SoftDevice.h"
#include "platform/SoftDeviceBands.h"
#include "platform/SoftRects.h"
#include "platform/SoftSdl.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace Qor2::Platform {
namespace {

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

// The parts of the window a present puts on screen again: what changed,
// and where the cursor was and is.
std::vector<Rect> WindowParts(std::vector<Rect> changed, const Rect& cursorBefore, const Rect& cursorNow)
{
    for (const Rect& cursor : { cursorBefore, cursorNow }) {
        if (!IsEmpty(cursor))
            changed.push_back(cursor);
    }
    return changed;
}

} // namespace

Result SoftDevice::Present(const PresentPlacement* placement, const std::vector<Rect>* changed)
{
    if (m_Status->IsLost())
        return Result::DeviceLost;
    const uint32_t window = m_Parameters.deviceWindow;
    const std::optional<ShownPresent> shown = std::exchange(m_Shown, std::nullopt);
    if (m_BackBuffer->IsBorrowed() && !placement) {
        UnderCursor under = DrawCursor(*m_BackBuffer);
        // The window still shows the last present one to one: only what
        // changed since, and the cursor's old and new places, go again.
        std::vector<Rect> parts;
        const bool partly = changed && shown && !shown->scaled;
        if (partly)
            parts = WindowParts(*changed, shown->cursor.area, under.area);
        const bool updated = SoftSdl::UpdateWindow(window, partly ? &parts : nullptr);
        PutBackUnderCursor(*m_BackBuffer, under);
        if (updated) {
            under.pixels.clear();
            m_Shown = ShownPresent { false, Rect {}, m_BackBuffer->Width(), m_BackBuffer->Height(), std::move(under) };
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
        std::vector<Rect> parts;
        bool partly = false;
        if (!scaled) {
            CopyRect(*m_BackBuffer, Rect { 0, 0, pixels.width, pixels.height }, screen, 0, 0);
        } else if (changed && shown && shown->scaled && pixels.seenBefore && SameRect(shown->frame, frame)
            && shown->windowWidth == pixels.width && shown->windowHeight == pixels.height) {
            // The window still shows the last frame: the cursor's pixels go
            // back, and only what changed is scaled again.
            PutBackUnderCursor(screen, shown->cursor);
            parts = ScaleToWindow(screen, frame, changed);
            partly = true;
        } else {
            ScaleToWindow(screen, frame, nullptr);
        }
        UnderCursor cursor = DrawCursor(screen);
        if (partly)
            parts = WindowParts(parts, shown->cursor.area, cursor.area);
        if (SoftSdl::UpdateWindow(window, partly ? &parts : nullptr)) {
            if (scaled)
                m_Shown = ShownPresent { true, frame, pixels.width, pixels.height, std::move(cursor) };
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

std::vector<Rect> SoftDevice::ScaleToWindow(SoftSurface& window, const Rect& frame, const std::vector<Rect>* changed)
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
        return {};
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
        DrawInBands(target, double(Area(target.clip)),
            [&](const Raster::Target& band) { Raster::DrawAxisAlignedQuad(band, setup, first, second); });
    };
    const Raster::Target whole { &window, frame, std::nullopt };
    if (!changed) {
        scale(whole);
        return { frame };
    }
    // A pixel or two scaled twice where parts meet comes out the same.
    std::vector<Rect> parts;
    parts.reserve(changed->size());
    for (const Rect& part : *changed) {
        const Rect area = Intersect(WindowAreaOf(part, frame, m_BackBuffer->Width(), m_BackBuffer->Height()), frame);
        if (!IsEmpty(area))
            parts.push_back(area);
    }
    DrawInParts(whole, parts, frame, scale);
    return parts;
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
