#pragma once

namespace Qor2 {

// A rectangle of floats: left edge, top edge, width and height. Width and
// height may be negative where a caller built the rectangle that way.
class RectF {
public:
    RectF() = default;
    RectF(float x, float y, float width, float height)
        : x(x)
        , y(y)
        , width(width)
        , height(height)
    {
    }

    bool operator==(const RectF& other) const;
    bool operator!=(const RectF& other) const { return !(*this == other); }

    // The covered area in edge form: the fields hold left, top, right, bottom.
    RectF GetEdges() const;

    // Half-open: the left and top edges are inside, the right and bottom ones not.
    bool Contains(float px, float py) const;
    // Whether the other lies wholly inside, far edges included. Needs a
    // positive size here and a non-negative one there.
    bool Contains(const RectF& other) const;
    // Whether the two share any area. Needs a positive size here and a
    // non-negative one there.
    bool Intersects(const RectF& other) const;
    // Grows by dx on the left and the right and dy at the top and the bottom,
    // outwards whatever the sign of the width and height.
    void Inflate(float dx, float dy);

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// In edge form, the empty area: every point lowers its minimum and raises its
// maximum, so bounds are accumulated from it.
extern const RectF g_EmptyBounds;

} // namespace Qor2
