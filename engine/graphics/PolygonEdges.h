#pragma once
#include "engine/graphics/PolygonPoint.h"

#include <cstdint>

// Edge tests shared by the polygon code.
namespace Qor2 {

enum eEdgeSide : int32_t {
    EDGE_SIDE_INSIDE = 0,
    EDGE_SIDE_ON = 1,
    EDGE_SIDE_OUTSIDE = 2,
};

// Where p lies against the edge a -> b of a clockwise outline, with 0.001
// of tolerance for the edge's own line.
eEdgeSide SideOfEdge(const Point_t<float>& p, const Point_t<float>& a, const Point_t<float>& b);
// The same test without the tolerance band: the signed double area of a, b, p
// (positive on the inside).
float EdgeSideValue(const Point_t<float>& p, const Point_t<float>& a, const Point_t<float>& b);

// Where edge p0 -> p1 meets edge q0 -> q1 on its way into p's inside.
struct EdgeCrossing {
    float s = 0.0f; // along p
    float t = 0.0f; // along q
    Point_t<float> point;
};

// True when the edges cross: both parameters in [-0.001, 0.999) (a meeting
// at an edge's far end belongs to the next edge) and q1 not more than 0.001
// outside p's edge. Parallel edges never cross.
bool FindEdgeCrossing(const Point_t<float>& p0, const Point_t<float>& p1, const Point_t<float>& q0,
    const Point_t<float>& q1, EdgeCrossing& crossing);

// Sets the colour and texture coordinates that the mask chooses to the
// weighted mix of the given points.
void MixAttributes(
    PolygonPointF& out, const PolygonPointF* const* points, const float* weights, int32_t count, int32_t mask);

} // namespace Qor2
