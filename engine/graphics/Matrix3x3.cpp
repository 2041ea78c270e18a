/*
 * Builds 2D transforms, combines them and maps points through them. SetTransform and
 * SetInverseTransform write a whole placement directly instead of multiplying matrices, so a
 * change to the order of shear, scale and rotation in one has to be mirrored in the other.
 */
#include "engine/graphics/Matrix3x3.h"

#include <cmath>

namespace Qor2 {

const Matrix3x3 g_IdentityMatrix;

namespace {

const float kInfiniteFactor = 1e20f;

// Only an exact zero is replaced, and the numerator's sign is then lost; 0 / 0 gives the large
// factor as well.
float DivideOrInfinite(float numerator, float divisor)
{
    return divisor == 0.0f ? kInfiniteFactor : numerator / divisor;
}

} // namespace

Matrix3x3::Matrix3x3()
{
    SetIdentity();
}

Matrix3x3::Matrix3x3(const Matrix3x3& a, const Matrix3x3& b)
    : Matrix3x3(a)
{
    Multiply(b);
}

void Matrix3x3::SetIdentity()
{
    m00 = 1.0f, m01 = 0.0f, m02 = 0.0f;
    m10 = 0.0f, m11 = 1.0f, m12 = 0.0f;
    m20 = 0.0f, m21 = 0.0f, m22 = 1.0f;
}

void Matrix3x3::Multiply(const Matrix3x3& o)
{
    // The old values are still needed while the cells are overwritten.
    const Matrix3x3 a(*this);
    m00 = a.m00 * o.m00 + a.m01 * o.m10 + a.m02 * o.m20;
    m01 = a.m00 * o.m01 + a.m01 * o.m11 + a.m02 * o.m21;
    m02 = a.m00 * o.m02 + a.m01 * o.m12 + a.m02 * o.m22;
    m10 = a.m10 * o.m00 + a.m11 * o.m10 + a.m12 * o.m20;
    m11 = a.m10 * o.m01 + a.m11 * o.m11 + a.m12 * o.m21;
    m12 = a.m10 * o.m02 + a.m11 * o.m12 + a.m12 * o.m22;
    m20 = a.m20 * o.m00 + a.m21 * o.m10 + a.m22 * o.m20;
    m21 = a.m20 * o.m01 + a.m21 * o.m11 + a.m22 * o.m21;
    m22 = a.m20 * o.m02 + a.m21 * o.m12 + a.m22 * o.m22;
}

void Matrix3x3::Translate(float dx, float dy)
{
    // Only the third column changes. With m00 = 2, a dx of 3 adds 6 to m02.
    m02 += m00 * dx + m01 * dy;
    m12 += m10 * dx + m11 * dy;
    m22 += m20 * dx + m21 * dy;
}

void Matrix3x3::SetTransform(
    const Point_t<float>& pivot, float x, float y, float angle, float scaleX, float scaleY, float skewX, float skewY)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rotation times scale times the shear (1, skewX; skewY, 1), multiplied out.
    m00 = c * scaleX - s * scaleY * skewY;
    m01 = c * scaleX * skewX - s * scaleY;
    m10 = s * scaleX + c * scaleY * skewY;
    m11 = s * scaleX * skewX + c * scaleY;
    // With scale 2, pivot 10 and x = 5 this gives 10 - 20 + 5 = -5, so the pivot maps to 20 - 5 =
    // 15.
    m02 = pivot.x - (m00 * pivot.x + m01 * pivot.y) + x;
    m12 = pivot.y - (m10 * pivot.x + m11 * pivot.y) + y;
    m20 = 0.0f, m21 = 0.0f, m22 = 1.0f;
}

void Matrix3x3::SetInverseTransform(
    const Point_t<float>& pivot, float x, float y, float angle, float scaleX, float scaleY, float skewX, float skewY)
{
    // One over the determinant of the shear; the four factors below carry it along with the
    // inverse rotation and scale.
    const float w = DivideOrInfinite(1.0f, 1.0f - skewX * skewY);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float a = DivideOrInfinite(c * w, scaleX);
    const float b = DivideOrInfinite(s * w, scaleX);
    const float cc = DivideOrInfinite(-s * w, scaleY);
    const float d = DivideOrInfinite(c * w, scaleY);
    m00 = a - skewX * cc;
    m01 = b - skewX * d;
    m10 = cc - skewY * a;
    m11 = d - skewY * b;
    // Takes off the move and the pivot first. In the example of SetTransform, e = -15, f = -7.5
    // and m02 = 2.5, so 15 maps back to 10.
    const float e = -(pivot.x + x);
    const float dd = -(pivot.y + y);
    const float f = b * dd + a * e;
    const float g = d * dd + cc * e;
    m02 = f - skewX * g + pivot.x;
    m12 = g - skewY * f + pivot.y;
    m20 = 0.0f, m21 = 0.0f, m22 = 1.0f;
}

Point_t<float> Matrix3x3::Map(const Point_t<float>& point) const
{
    return Point_t<float>(m00 * point.x + m01 * point.y + m02, m10 * point.x + m11 * point.y + m12);
}

} // namespace Qor2
