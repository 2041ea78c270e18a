/*
 * Fills and copies pixel rectangles row by row, without clipping.
 */
#include "platform/SoftRects.h"

#include <cstring>

namespace Qor2::Platform {

void FillRect(SoftSurface& surface, const Rect& rect, uint32_t color)
{
    // Without alpha the top byte is forced on: 0x00112233 is stored as 0xFF112233.
    if (!surface.HasAlpha())
        color |= 0xFF000000;
    for (int y = rect.top; y < rect.bottom; ++y)
        std::fill(surface.Row(y) + rect.left, surface.Row(y) + rect.right, color);
}

void CopyRect(const SoftSurface& source, const Rect& rect, SoftSurface& dest, int destX, int destY)
{
    // Each row goes through memcpy, so source and destination pixels must not overlap.
    size_t bytes = static_cast<size_t>(rect.right - rect.left) * sizeof(uint32_t);
    for (int y = rect.top; y < rect.bottom; ++y)
        std::memcpy(dest.Row(destY + y - rect.top) + destX, source.Row(y) + rect.left, bytes);
}

} // namespace Qor2::Platform
