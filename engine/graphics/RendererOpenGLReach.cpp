#include "engine/graphics/RendererOpenGLReach.h"

#include "platform/SoftRects.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qor2 {
namespace {

// Far beyond any target, and far from overflowing when a pixel is added.
constexpr int32_t kFar = 1 << 28;

int32_t PixelOf(float value)
{
    return static_cast<int32_t>(std::clamp(value, static_cast<float>(-kFar), static_cast<float>(kFar)));
}

// Two disjoint rectangles make one when they share a whole edge.
bool JoinInto(Platform::Rect& into, const Platform::Rect& other)
{
    const bool sideBySide = into.top == other.top && into.bottom == other.bottom
        && (into.right == other.left || other.right == into.left);
    const bool stacked = into.left == other.left && into.right == other.right
        && (into.bottom == other.top || other.bottom == into.top);
    if (!sideBySide && !stacked)
        return false;
    into = Platform::Union(into, other);
    return true;
}

} // namespace

Platform::Rect ReachEverywhere()
{
    return Platform::Rect { -kFar, -kFar, kFar, kFar };
}

Platform::Rect ReachOf(
    const VertexBufferSlice& slice, const BatchVertex* vertices, const uint16_t* indices, int32_t capacity)
{
    const int32_t first = slice.firstVertex;
    const int32_t last = std::min(first + slice.vertexCount, capacity);
    if (!vertices || first < 0 || last <= first)
        return ReachEverywhere();
    if (indices) {
        for (int32_t i = 0; i < slice.indexCount; ++i) {
            if (indices[i] < first || indices[i] >= last)
                return ReachEverywhere();
        }
    }
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (int32_t i = first; i < last; ++i) {
        const BatchVertex& vertex = vertices[i];
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
            return ReachEverywhere();
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    // A triangle covers the pixels whose centres it holds and a line the
    // pixels it passes through: all within a pixel of its vertices.
    return Platform::Rect { PixelOf(std::floor(left)) - 1, PixelOf(std::floor(top)) - 1, PixelOf(std::ceil(right)) + 1,
        PixelOf(std::ceil(bottom)) + 1 };
}

bool Reaches(const Platform::Rect& reach, const Platform::Rect& part)
{
    return reach.left < part.right && reach.right >= part.left && reach.top < part.bottom && reach.bottom >= part.top;
}

void ScissorsFor(
    const Platform::Rect& reach, const std::vector<Platform::Rect>& parts, std::vector<Platform::Rect>& scissors)
{
    scissors.clear();
    const Platform::Rect within { reach.left, reach.top, reach.right + 1, reach.bottom + 1 };
    for (const Platform::Rect& part : parts) {
        if (!Reaches(reach, part))
            continue;
        Platform::Rect cut = Platform::Intersect(part, within);
        // A join can make a rectangle that joins one taken before.
        for (auto joined = scissors.begin(); joined != scissors.end();) {
            if (JoinInto(cut, *joined)) {
                scissors.erase(joined);
                joined = scissors.begin();
            } else {
                ++joined;
            }
        }
        scissors.push_back(cut);
    }
}

// Scissors are disjoint pieces of the reach, so they hold all of it when
// their areas in the target add up to its own.
bool ScissorsHoldReach(
    const Platform::Rect& reach, const Platform::Rect& target, const std::vector<Platform::Rect>& scissors)
{
    const Platform::Rect within { reach.left, reach.top, reach.right + 1, reach.bottom + 1 };
    int64_t held = 0;
    for (const Platform::Rect& scissor : scissors)
        held += Platform::Area(Platform::Intersect(Platform::Intersect(scissor, within), target));
    return held == Platform::Area(Platform::Intersect(within, target));
}

} // namespace Qor2
