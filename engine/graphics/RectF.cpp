/*
 * Edge, hit and overlap arithmetic on rectangles stored as corner and size, where a negative size
 * means a mirrored rectangle that only some of the operations accept.
 */
#include "engine/graphics/RectF.h"

#include <algorithm>
#include <cfloat>

namespace Qor2 {

const RectF g_EmptyBounds(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);

bool RectF::operator==(const RectF& other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height;
}

RectF RectF::GetEdges() const
{
    return RectF(std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height));
}

bool RectF::Contains(float px, float py) const
{
    return px >= x && px < x + width && py >= y && py < y + height;
}

bool RectF::Contains(const RectF& other) const
{
    if (width <= 0.0f || height <= 0.0f || other.width < 0.0f || other.height < 0.0f)
        return false;
    return other.x >= x && other.y >= y && other.x + other.width <= x + width && other.y + other.height <= y + height;
}

bool RectF::Intersects(const RectF& other) const
{
    if (width <= 0.0f || height <= 0.0f || other.width < 0.0f || other.height < 0.0f)
        return false;
    const float dx = other.x - x;
    const float dy = other.y - y;
    // Strict comparisons, so rectangles that only touch do not intersect: with x 0 and width 10,
    // another at x 10 fails dx < width.
    return other.width + dx > 0.0f && other.height + dy > 0.0f && dx < width && dy < height;
}

void RectF::Inflate(float dx, float dy)
{
    // A negative width has x on the right: x 10, width -4 and dx 1 become x 11 and width -6, so
    // the span 6..10 grows to 5..11.
    if (width < 0.0f)
        dx = -dx;
    if (height < 0.0f)
        dy = -dy;
    x -= dx;
    y -= dy;
    width += 2.0f * dx;
    height += 2.0f * dy;
}

} // namespace Qor2
