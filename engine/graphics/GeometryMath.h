#pragma once
#include "engine/graphics/Point.h"

#include <vector>

// Small numeric helpers of the geometry code. Placement values count as
// different or non-zero only beyond 0.001.
namespace Qor2 {

inline constexpr float kGeometryTolerance = 0.001f;
inline constexpr float kTwoPi = 6.2831855f;

// |x| > 0.001.
bool IsNonZero(float x);
// |x| <= 0.001.
bool FloatIsZero(float x);
// |a - b| > 0.001.
bool FloatDiffers(float a, float b);

float Floor(float x);
// a modulo m with the sign of m: in [0, m) for m > 0, in (m, 0] for m < 0.
float Wrap(float a, float m);

// Scales the vector to length 1; a zero vector stays (0, 0).
void Normalize(Point_t<float>& vector);
float DotProduct(const Point_t<float>& a, const Point_t<float>& b);
float CrossProduct(const Point_t<float>& a, const Point_t<float>& b);

// The point of segment a-b closest to p goes to out. The result tells where
// it lies: negative before a (out = a), positive past b (out = b), 0 between.
float ClosestPointOnSegment(
    const Point_t<float>& a, const Point_t<float>& b, Point_t<float>& out, const Point_t<float>& p);

// Appends the cubic Hermite curve from p0 to p1 with tangents m0 and m1 at
// t = k / steps for k = 0..steps (only p0 when steps is below 1).
void HermiteSample(float p0, float p1, float m0, float m1, int steps, std::vector<float>& out);

} // namespace Qor2
