#pragma once
#include "platform/SoftDeviceTypes.h"
#include "platform/SoftSurface.h"

#include <algorithm>
#include <cstdint>

namespace Qor2::Platform {

// Rectangles of a surface's pixels, right and bottom excluded.

inline bool IsEmpty(const Rect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// Pixels in the rectangle; none in an empty one.
inline int64_t Area(const Rect& r)
{
    return IsEmpty(r) ? 0 : static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

// The overlap of two rectangles; an empty rectangle when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b)
{
    const Rect r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    return IsEmpty(r) ? Rect {} : r;
}

// The smallest rectangle holding both.
inline Rect Union(const Rect& a, const Rect& b)
{
    return Rect { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

inline bool SameRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Fills the rectangle, which lies within the surface, with the colour made
// opaque when the surface keeps no alpha.
void FillRect(SoftSurface& surface, const Rect& rect, uint32_t color);
// Copies the rectangle of the source to the destination's pixels at
// (destX, destY); both areas lie within their surfaces.
void CopyRect(const SoftSurface& source, const Rect& rect, SoftSurface& dest, int destX, int destY);

} // namespace Qor2::Platform
