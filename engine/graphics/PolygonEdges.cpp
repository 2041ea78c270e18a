/*
 * Geometry and blending steps under the polygon clipping. One signed area decides which side of an
 * edge a point lies on, and the crossing test uses that side to accept only crossings that enter
 * p's inside. The positions along the edges that it yields can then serve as weights for mixing
 * point attributes. Nothing here keeps state between calls.
 */
#include "engine/graphics/PolygonEdges.h"

#include "engine/graphics/GeometryMath.h"

#include <cmath>

namespace Qor2 {

float EdgeSideValue(const Point_t<float>& p, const Point_t<float>& a, const Point_t<float>& b)
{
    return (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
}

eEdgeSide SideOfEdge(const Point_t<float>& p, const Point_t<float>& a, const Point_t<float>& b)
{
    const float c = EdgeSideValue(p, a, b);
    // The tolerance applies to the double area, not to a distance: along an edge 10 long, the band
    // reaches only 0.0001 to either side.
    if (c > kGeometryTolerance)
        return EDGE_SIDE_INSIDE;
    if (c < -kGeometryTolerance)
        return EDGE_SIDE_OUTSIDE;
    return EDGE_SIDE_ON;
}

bool FindEdgeCrossing(const Point_t<float>& p0, const Point_t<float>& p1, const Point_t<float>& q0,
    const Point_t<float>& q1, EdgeCrossing& crossing)
{
    using P = Point_t<float>;
    const P dp = P::Difference(p1, p0);
    const P dq = P::Difference(q1, q0);
    const float e = CrossProduct(dp, dq);
    if (std::fabs(e) <= kGeometryTolerance)
        return false;
    const P toQ = P::Difference(q0, p0);
    // For p (0,0) to (10,0) and q (4,-5) to (4,5), e is 100, s is 0.4 and t is 0.5, giving the
    // point (4,0).
    const float s = CrossProduct(toQ, dq) / e;
    const float t = CrossProduct(toQ, dp) / e;
    const float low = -kGeometryTolerance;
    const float high = 1.0f - kGeometryTolerance;
    if (s < low || s >= high || t < low || t >= high)
        return false;
    // Makes the test directional, so swapping p and q can change the answer.
    if (SideOfEdge(q1, p0, p1) == EDGE_SIDE_OUTSIDE)
        return false;
    crossing.s = s;
    crossing.t = t;
    crossing.point = std::fabs(s) <= kGeometryTolerance ? p0 : P(p0.x + s * dp.x, p0.y + s * dp.y);
    return true;
}

void MixAttributes(
    PolygonPointF& out, const PolygonPointF* const* points, const float* weights, int32_t count, int32_t mask)
{
    if ((mask & POINT_COLOR) == POINT_COLOR) {
        // The sums start from zero, since a default colour is white, and reach out only after the
        // loop, so out may be one of the points.
        Color mixed(0.0f, 0.0f, 0.0f, 0.0f);
        for (int32_t i = 0; i < count; ++i) {
            mixed.alpha += points[i]->color.alpha * weights[i];
            mixed.red += points[i]->color.red * weights[i];
            mixed.green += points[i]->color.green * weights[i];
            mixed.blue += points[i]->color.blue * weights[i];
        }
        out.color = mixed;
    }
    if ((mask & POINT_TEXTURE) == POINT_TEXTURE) {
        float u = 0.0f;
        float v = 0.0f;
        for (int32_t i = 0; i < count; ++i) {
            u += points[i]->u * weights[i];
            v += points[i]->v * weights[i];
        }
        out.u = u;
        out.v = v;
    }
}

} // namespace Qor2
