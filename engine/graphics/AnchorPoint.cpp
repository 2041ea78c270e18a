/*
 * Turns anchor names into kind numbers and anchor kinds into pixel offsets. The kind must be set
 * before ComputeOffset, and a change of size or kind needs another call, since the offset is
 * stored.
 */
#include "engine/graphics/AnchorPoint.h"

#include <cmath>

namespace Qor2 {

int32_t FindAnchorName(const std::string& name)
{
    // The match is exact and case-sensitive, so "Top" gives -1.
    for (int32_t kind = 0; kind < kAnchorNameCount; ++kind) {
        if (name == g_AnchorNames[kind])
            return kind;
    }
    return -1;
}

void AnchorPoint::ComputeOffset(float width, float height)
{
    const float halfWidth = width * 0.5f;
    const float halfHeight = height * 0.5f;
    switch (kind) {
    case ANCHOR_TOPLEFT:
        offset = Point_t<float>(0.0f, 0.0f);
        break;
    case ANCHOR_TOP:
        offset = Point_t<float>(halfWidth, 0.0f);
        break;
    case ANCHOR_TOPRIGHT:
        offset = Point_t<float>(width, 0.0f);
        break;
    case ANCHOR_LEFT:
        offset = Point_t<float>(0.0f, halfHeight);
        break;
    case ANCHOR_CENTER:
        offset = Point_t<float>(halfWidth, halfHeight);
        break;
    case ANCHOR_RIGHT:
        offset = Point_t<float>(width, halfHeight);
        break;
    case ANCHOR_BOTTOMLEFT:
        offset = Point_t<float>(0.0f, height);
        break;
    case ANCHOR_BOTTOM:
        offset = Point_t<float>(halfWidth, height);
        break;
    case ANCHOR_BOTTOMRIGHT:
        offset = Point_t<float>(width, height);
        break;
    default:
        // Custom and unknown kinds keep the offset they have.
        break;
    }
    // Halving an odd size leaves a fraction: the centre of 5 by 3 is (2.5, 1.5), floored to (2,
    // 1). A custom offset may hold a wanted fraction, so it is skipped.
    if (roundToPixels && kind != ANCHOR_CUSTOM) {
        offset.x = std::floor(offset.x);
        offset.y = std::floor(offset.y);
    }
}

} // namespace Qor2
