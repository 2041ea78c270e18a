#pragma once
#include "engine/graphics/Point.h"

namespace Qor2 {

// A 2D affine transform stored row by row and applied to column points:
// x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12. The third row stays
// 0, 0, 1 in every matrix the engine builds.
class Matrix3x3 {
public:
    // The identity.
    Matrix3x3();
    // The product a x b: b is applied to points first.
    Matrix3x3(const Matrix3x3& a, const Matrix3x3& b);
    Matrix3x3(const Matrix3x3& other) = default;
    virtual ~Matrix3x3() = default;
    Matrix3x3& operator=(const Matrix3x3& other) = default;

    void SetIdentity();
    // this = this x other.
    void Multiply(const Matrix3x3& other);
    // this = this x translation(dx, dy): the offset is applied to points first.
    void Translate(float dx, float dy);

    // The placement of a drawable: shear by the skews, scale, then rotate
    // (angle in radians, clockwise on screen), all about the pivot, then move
    // by (x, y). The pivot itself lands on pivot + (x, y).
    void SetTransform(const Point_t<float>& pivot, float x, float y, float angle, float scaleX, float scaleY,
        float skewX, float skewY);
    // The inverse of the same placement. A zero scale or skews with
    // skewX * skewY == 1 put 1e20 in place of the infinite factor, so such a
    // matrix maps points far away instead of producing infinities.
    void SetInverseTransform(const Point_t<float>& pivot, float x, float y, float angle, float scaleX, float scaleY,
        float skewX, float skewY);

    Point_t<float> Map(const Point_t<float>& point) const;

    float m00, m01, m02;
    float m10, m11, m12;
    float m20, m21, m22;
};

extern const Matrix3x3 g_IdentityMatrix;

} // namespace Qor2
