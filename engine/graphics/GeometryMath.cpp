/*
 * Compares, wraps and interpolates single floats and does 2D vector work on points, without
 * keeping any state. The three tolerance tests put a value exactly on the bound on the zero side,
 * while the vector code tests for exact zero, just to avoid dividing by it.
 */
#include "engine/graphics/GeometryMath.h"

#include <cmath>

namespace Qor2 {

bool IsNonZero(float x)
{
    return std::fabs(x) > kGeometryTolerance;
}

bool FloatIsZero(float x)
{
    return std::fabs(x) <= kGeometryTolerance;
}

bool FloatDiffers(float a, float b)
{
    return std::fabs(a - b) > kGeometryTolerance;
}

float Floor(float x)
{
    return std::floor(x);
}

float Wrap(float a, float m)
{
    // fmod takes the sign of a, so a remainder of the other sign is shifted by one m: a = -1, m =
    // 5 gives -1, then 4; a = 7, m = -5 gives 2, then -3.
    float r = std::fmod(a, m);
    if (r != 0.0f && ((r < 0.0f) != (m < 0.0f)))
        r += m;
    // Adding m to a tiny remainder of the other sign can round to m itself.
    if (r == m)
        r = 0.0f;
    return r;
}

void Normalize(Point_t<float>& vector)
{
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y);
    if (length == 0.0f)
        return;
    vector.x /= length;
    vector.y /= length;
}

float DotProduct(const Point_t<float>& a, const Point_t<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

float CrossProduct(const Point_t<float>& a, const Point_t<float>& b)
{
    return a.x * b.y - a.y * b.x;
}

float ClosestPointOnSegment(
    const Point_t<float>& a, const Point_t<float>& b, Point_t<float>& out, const Point_t<float>& p)
{
    using P = Point_t<float>;
    const float d1 = DotProduct(P::Difference(b, a), P::Difference(p, a));
    if (d1 < 0.0f) {
        out = a;
        return d1;
    }
    const float d2 = DotProduct(P::Difference(p, b), P::Difference(a, b));
    if (d2 < 0.0f) {
        out = b;
        return -d2;
    }
    if (d1 + d2 == 0.0f) {
        out = a; // a segment of zero length
        return 0.0f;
    }
    // Neither product is negative here and their sum is the squared length of a-b, so t stays
    // within 0 to 1. With a = (0, 0), b = (4, 0), p = (1, 3) they are 4 and 12, t is 0.25 and out
    // is (1, 0).
    const float t = d1 / (d1 + d2);
    out = P(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    return 0.0f;
}

void HermiteSample(float p0, float p1, float m0, float m1, int steps, std::vector<float>& out)
{
    if (steps < 1) {
        out.push_back(p0);
        return;
    }
    // Cubic and square coefficients of the curve, evaluated below by Horner's scheme: p0 = 0, p1 =
    // 1 and zero tangents give a = -2, b = 3, and t = 0.5 yields 0.5.
    const float a = 2.0f * p0 - 2.0f * p1 + m0 + m1;
    const float b = -3.0f * p0 + 3.0f * p1 - 2.0f * m0 - m1;
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        out.push_back(((a * t + b) * t + m0) * t + p0);
    }
}

} // namespace Qor2
