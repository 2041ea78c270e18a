#pragma once
#include "engine/graphics/Color.h"
#include "engine/graphics/Point.h"

#include <cstdint>

namespace Qor2 {

// Which fields of a polygon point a comparison or an interpolation uses.
// Colour and texture coordinates are interpolated only when both of their
// bits are set; alone, 8 compares alpha, 16 compares u and 32 compares v.
enum ePointAttributes : int32_t {
    POINT_X = 1,
    POINT_Y = 2,
    POINT_POSITION = 3,
    POINT_RGB = 4,
    POINT_ALPHA = 8,
    POINT_COLOR = 12,
    POINT_U = 16,
    POINT_V = 32,
    POINT_TEXTURE = 48,
    POINT_ALL = 60,
};

// A corner of a polygon: a position that carries a colour and texture
// coordinates, so that clipping a textured shape yields a textured shape.
class PolygonPointF : public Point_t<float> {
public:
    PolygonPointF() = default;
    PolygonPointF(float x, float y)
        : Point_t<float>(x, y)
    {
    }
    PolygonPointF(float x, float y, float u, float v)
        : Point_t<float>(x, y)
        , u(u)
        , v(v)
    {
    }
    // Takes the position; colour white and texture coordinates 0, 0.
    explicit PolygonPointF(const Point_t<float>& point)
        : Point_t<float>(point)
    {
    }
    PolygonPointF(const PolygonPointF&) = default;
    virtual PolygonPointF& operator=(const PolygonPointF& other) = default;
    ~PolygonPointF() override = default;

    // Every field the mask chooses is equal: positions and texture
    // coordinates within 0.001, red, green and blue within half a byte
    // step, alpha exactly.
    static bool EqualsMasked(int32_t mask, const PolygonPointF& a, const PolygonPointF& b);

    Color color;
    float u = 0.0f;
    float v = 0.0f;
};

} // namespace Qor2
