#pragma once
// How the device splits a draw: into the rectangles of a draw region or of
// the parts a present scales again, and into bands of rows for its drawing
// threads. Only the device's own files include this.
#include "platform/SoftDevice.h"
#include "platform/SoftRects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Qor2::Platform {

// Below this many pixels (by bounding boxes) a draw stays on one thread; bands
// are at least this many rows high.
inline constexpr double kParallelArea = 64 * 1024;
inline constexpr int kMinBandRows = 16;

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

} // namespace Qor2::Platform
