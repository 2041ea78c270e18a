/*
 * Builds polygons from short coordinate lists in the order given, so the caller decides the
 * winding, and measures or prints them for the tests.
 */
#pragma once
#include "engine/graphics/Polygon.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace PolygonTest {

inline Qor2::PolygonF MakePolygon(std::initializer_list<std::pair<float, float>> points)
{
    Qor2::PolygonF polygon;
    for (const auto& point : points)
        polygon.AddPoint(point.first, point.second);
    return polygon;
}

// Positive for outlines wound clockwise on screen (y down).
inline double SignedArea(const Qor2::PolygonF& polygon)
{
    // Each edge adds a cross product equal to twice a triangle's area. For (0, 0), (10, 0), (0,
    // 10) the sum is 100 and the area 50; the reversed order gives -50.
    double twice = 0.0;
    const int n = polygon.GetPointCount();
    for (int i = 0; i < n; ++i) {
        const Qor2::PolygonPointF& a = polygon.GetPoint(i);
        const Qor2::PolygonPointF& b = polygon.GetPoint((i + 1) % n);
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice / 2.0;
}

inline std::string Describe(const Qor2::PolygonF& polygon)
{
    std::string text;
    for (const Qor2::PolygonPointF& point : polygon.GetPoints())
        text += "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") ";
    return text;
}

} // namespace PolygonTest
