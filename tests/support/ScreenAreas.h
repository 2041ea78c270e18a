#pragma once
// Rectangles of what a screen shows, for tests that check what stands over
// what.
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <ostream>

namespace ScreenAreas {

struct Box {
    float left;
    float top;
    float right;
    float bottom;

    bool Holds(float x, float y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool Meets(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    Box Joined(float x, float y) const
    {
        return { std::min(left, x), std::min(top, y), std::max(right, x), std::max(bottom, y) };
    }
    Box Joined(const Box& other) const { return Joined(other.left, other.top).Joined(other.right, other.bottom); }
};

// Joined with any point, it becomes that point.
constexpr Box kNothing { 1e9f, 1e9f, -1e9f, -1e9f };

inline std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
}

// A part of a node's own picture or text, in its own pixels: it turns and
// scales with the node.
struct Area {
    const Qor2::Sprite* node;
    Box inNode;

    bool Holds(float screenX, float screenY) const
    {
        const Qor2::Point_t<float> at = node->ScreenToLocal(screenX, screenY);
        return inNode.Holds(at.x, at.y);
    }
    Box OnScreen() const
    {
        Box box = kNothing;
        for (float x : { inNode.left, inNode.right }) {
            for (float y : { inNode.top, inNode.bottom }) {
                const Qor2::Point_t<float> at = node->LocalToScreen(x, y);
                box = box.Joined(at.x, at.y);
            }
        }
        return box;
    }
};

inline Area Whole(const Qor2::Sprite& node)
{
    return { &node, { 0.0f, 0.0f, node.GetWidth(), node.GetHeight() } };
}

} // namespace ScreenAreas
