#pragma once
#include "engine/core/QorVector.h"
#include "engine/core/RefCount.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/PolygonPoint.h"
#include "engine/graphics/RectF.h"

#include <cstdint>

namespace Qor2 {

// How two polygons lie to each other (PolygonF::Overlaps, this against b).
enum eOverlap : int32_t {
    OVERLAP_INSIDE = 0, // this lies inside b
    OVERLAP_DISJOINT = 1,
    OVERLAP_CROSSING = 2,
    OVERLAP_CONTAINS = 3, // b lies inside this
};

// The one shape type of the engine: outlines of drawables, clip areas, hit
// areas and paths. Outlines are wound clockwise on screen (y down): top-left,
// top-right, bottom-right, bottom-left for a rectangle; the inside tests and
// the clipping rely on it. Bounds, convexity and the rectangle flag are
// recomputed lazily when a query needs them.
class PolygonF : public iRefCountImpl<PolygonF> {
public:
    PolygonF();
    explicit PolygonF(const RectF& rect);
    PolygonF(const PolygonF& other);
    PolygonF& operator=(const PolygonF& other);

    void AddPoint(const PolygonPointF& point);
    void AddPoint(float x, float y) { AddPoint(PolygonPointF(x, y)); }
    void Clear();
    void Reverse();
    // Becomes the rectangle as four points with texture coordinates (0, 0),
    // (1, 0), (1, 1), (0, 1); points that existed keep their colours.
    void SetRect(const RectF& rect);
    void SetColor(const Color& color);
    // Multiplies every point's channels by the colour (opaque white changes nothing).
    void MultiplyColor(const Color& color);
    // Maps every point; a mirroring transform reverses the point order so the
    // outline stays clockwise.
    void Transform(const Matrix3x3& matrix);
    // Mirrors u and v as asked, then maps them into a texture rectangle.
    void MapTextureCoordinates(bool flipHorizontal, bool flipVertical, const RectF& textureRect);
    // Moves each vertex one pixel aside for every one of its two edges that
    // runs left or straight down, so outlines of touching shapes do not
    // share pixels.
    void OffsetOutline();

    int32_t GetPointCount() const { return m_Points.Size(); }
    const PolygonPointF& GetPoint(int32_t index) const { return m_Points[index]; }
    const QorVector<PolygonPointF>& GetPoints() const { return m_Points; }
    bool IsClosed() const { return m_Closed; }
    void SetClosed(bool closed) { m_Closed = closed; }

    const RectF& GetBounds() const;
    bool IsConvex() const;
    bool IsRectangle() const;
    void UpdateBounds() const;
    void UpdateConvexity() const;

    // Inside the half-open bounds and on no edge's outer side.
    bool Contains(float x, float y) const;
    bool Contains(const Point_t<float>& point) const { return Contains(point.x, point.y); }
    // No point of the other lies on the outer side of any edge of this one.
    bool ContainsAll(const PolygonF& other) const;
    int32_t GetSegmentCount() const;
    float GetLength() const;
    eOverlap Overlaps(const PolygonF& b) const;

    // Fills the (empty) result with the part of the subject inside the clip;
    // the mask says which point attributes to carry over from the subject.
    // Works for two rectangles and for two convex outlines; anything else
    // gives an empty result.
    static void Intersect(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask);
    // Gives the point the colour and texture coordinates the subject has at
    // its position; false (and white, 0, 0) when the subject does not cover it.
    static bool InterpolateFrom(const PolygonF& subject, PolygonPointF& point, int32_t mask);
    void InterpolateAllFrom(const PolygonF& subject, int32_t mask);

    // The spline through the points (used for walking paths): steps - 1
    // samples between neighbouring points, with zero speed at both ends when
    // clampEnds. The result may be this polygon itself.
    void Smooth(PolygonF& result, int32_t steps, bool clampEnds) const;
    void SmoothRange(PolygonF& result, int32_t lastIndex, int32_t steps, bool clampEnds) const;

private:
    void MarkShapeChanged();
    static void IntersectRectangles(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask);
    static void IntersectConvex(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask);

    mutable bool m_BoundsDirty = false;
    mutable bool m_ConvexityDirty = false;
    mutable bool m_RectangleDirty = false;
    mutable bool m_IsRectangle = false;
    mutable bool m_Convex = true;
    bool m_Closed = true;
    QorVector<PolygonPointF> m_Points;
    mutable RectF m_Bounds;
};

} // namespace Qor2
