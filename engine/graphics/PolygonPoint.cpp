/*
 * Compares two polygon points field by field under a mask, stopping at the first chosen field that
 * differs. An empty mask makes any two points equal, and POINT_ALL (60) lacks the position bits,
 * so positions must be asked for separately.
 */
#include "engine/graphics/PolygonPoint.h"

#include "engine/graphics/GeometryMath.h"

#include <cmath>

namespace Qor2 {

namespace {

// Channels that pack to the same byte count as equal.
const float kChannelTolerance = 0.5f / 255.0f;

bool ChannelEquals(float a, float b)
{
    // The limit is about 0.00196: 0.500 matches 0.501 but not 0.503.
    return std::fabs(a - b) <= kChannelTolerance;
}

} // namespace

bool PolygonPointF::EqualsMasked(int32_t mask, const PolygonPointF& a, const PolygonPointF& b)
{
    if ((mask & POINT_X) && FloatDiffers(a.x, b.x))
        return false;
    if ((mask & POINT_Y) && FloatDiffers(a.y, b.y))
        return false;
    if ((mask & POINT_RGB)
        && !(ChannelEquals(a.color.red, b.color.red) && ChannelEquals(a.color.green, b.color.green)
            && ChannelEquals(a.color.blue, b.color.blue)))
        return false;
    if ((mask & POINT_ALPHA) && a.color.alpha != b.color.alpha)
        return false;
    if ((mask & POINT_U) && FloatDiffers(a.u, b.u))
        return false;
    if ((mask & POINT_V) && FloatDiffers(a.v, b.v))
        return false;
    return true;
}

} // namespace Qor2
