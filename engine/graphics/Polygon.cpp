/*
 * Keeps a polygon's points with their colours and texture coordinates, and answers questions about
 * its shape. Bounds, convexity and the rectangle test are worked out when first asked for and
 * cached behind dirty flags, so even const calls may write to the polygon, and code that moves,
 * adds or reorders points must set the flags. The side tests depend on the winding of the points,
 * which Transform restores after a mirroring. Overlaps goes from cheap to costly: bounds and
 * rectangles, then containment of convex shapes, then edge against edge.
 */
#include "engine/graphics/Polygon.h"

#include "engine/graphics/GeometryMath.h"
#include "engine/graphics/PolygonEdges.h"

#include <algorithm>
#include <cmath>

namespace Qor2 {

namespace {

const int32_t kInitialPointRoom = 8;

} // namespace

PolygonF::PolygonF()
{
    m_Points.Reserve(kInitialPointRoom);
}

PolygonF::PolygonF(const RectF& rect)
    : PolygonF()
{
    SetRect(rect);
}

PolygonF::PolygonF(const PolygonF& other)
    : iRefCountImpl<PolygonF>(other)
    , m_BoundsDirty(other.m_BoundsDirty)
    , m_ConvexityDirty(other.m_ConvexityDirty)
    , m_RectangleDirty(other.m_RectangleDirty)
    , m_IsRectangle(other.m_IsRectangle)
    , m_Convex(other.m_Convex)
    , m_Closed(other.m_Closed)
    , m_Points(other.m_Points)
    , m_Bounds(other.m_Bounds)
{
}

PolygonF& PolygonF::operator=(const PolygonF& other)
{
    // Assigning a polygon to itself would otherwise clear the points before copying them.
    if (this == &other)
        return *this;
    m_BoundsDirty = other.m_BoundsDirty;
    m_ConvexityDirty = other.m_ConvexityDirty;
    m_RectangleDirty = other.m_RectangleDirty;
    m_IsRectangle = other.m_IsRectangle;
    m_Convex = other.m_Convex;
    m_Closed = other.m_Closed;
    // Reuses the block: scratch polygons are assigned every frame.
    m_Points.Clear();
    for (const PolygonPointF& point : other.m_Points)
        m_Points.PushBack(point);
    m_Bounds = other.m_Bounds;
    return *this;
}

void PolygonF::MarkShapeChanged()
{
    m_BoundsDirty = true;
    m_ConvexityDirty = true;
    m_RectangleDirty = true;
}

void PolygonF::AddPoint(const PolygonPointF& point)
{
    m_Points.PushBack(point);
    MarkShapeChanged();
}

void PolygonF::Clear()
{
    m_Points.Clear();
    MarkShapeChanged();
}

void PolygonF::Reverse()
{
    std::reverse(m_Points.begin(), m_Points.end());
    // The bounds stay valid, as no point moves; convexity and the rectangle test depend on the
    // order.
    m_ConvexityDirty = true;
    m_RectangleDirty = true;
}

void PolygonF::SetRect(const RectF& rect)
{
    // The width and height of edges are used here as the right and bottom edges, not as sizes.
    const RectF edges = rect.GetEdges();
    const PolygonPointF corners[4] = {
        PolygonPointF(edges.x, edges.y, 0.0f, 0.0f),
        PolygonPointF(edges.width, edges.y, 1.0f, 0.0f),
        PolygonPointF(edges.width, edges.height, 1.0f, 1.0f),
        PolygonPointF(edges.x, edges.height, 0.0f, 1.0f),
    };
    while (m_Points.Size() > 4)
        m_Points.PopBack();
    for (int32_t i = 0; i < 4; ++i) {
        if (i < m_Points.Size()) {
            // Points that already exist keep their colour, so a coloured polygon can be given a
            // new rectangle without being coloured again.
            const Color kept = m_Points[i].color;
            m_Points[i] = corners[i];
            m_Points[i].color = kept;
        } else {
            m_Points.PushBack(corners[i]);
        }
    }
    // Kept in normal form so that the half-open bounds tests work whatever
    // the sign of the rectangle's size.
    m_Bounds = RectF(edges.x, edges.y, edges.width - edges.x, edges.height - edges.y);
    // The answers are known for a rectangle in this corner order, so the flags are cleared instead
    // of set.
    m_BoundsDirty = false;
    m_ConvexityDirty = false;
    m_RectangleDirty = false;
    m_IsRectangle = true;
    m_Convex = true;
}

void PolygonF::SetColor(const Color& color)
{
    for (PolygonPointF& point : m_Points)
        point.color = color;
}

void PolygonF::MultiplyColor(const Color& color)
{
    if (color.IsOpaqueWhite())
        return;
    for (PolygonPointF& point : m_Points) {
        point.color.alpha *= color.alpha;
        point.color.red *= color.red;
        point.color.green *= color.green;
        point.color.blue *= color.blue;
        point.color.dirty = true;
    }
}

void PolygonF::Transform(const Matrix3x3& m)
{
    // Asked before the points move, while the old shape can still be judged.
    const bool wasConvex = IsConvex();
    for (PolygonPointF& point : m_Points) {
        const float x = point.x;
        const float y = point.y;
        point.x = m.m00 * x + m.m01 * y + m.m02;
        point.y = m.m10 * x + m.m11 * y + m.m12;
    }
    // Must be set before IsConvex is asked again, or that would return the cached answer for the
    // old points.
    m_ConvexityDirty = true;
    // A mirroring, such as a scale of -1 in x, turns the winding round, and a convex polygon then
    // fails the test. Reversing the points brings the winding back for the side tests.
    if (wasConvex && !IsConvex())
        Reverse();
    m_BoundsDirty = true;
    m_RectangleDirty = true;
}

void PolygonF::MapTextureCoordinates(bool flipHorizontal, bool flipVertical, const RectF& textureRect)
{
    // Expects coordinates from 0 to 1, and a second call would map the mapped ones again. With u =
    // 0.25, a horizontal flip and a texture rectangle at x = 0.5 of width 0.25, u becomes 0.75 and
    // then 0.5 + 0.25 * 0.75 = 0.6875.
    for (PolygonPointF& point : m_Points) {
        if (flipHorizontal)
            point.u = 1.0f - point.u;
        if (flipVertical)
            point.v = 1.0f - point.v;
        point.u = textureRect.x + textureRect.width * point.u;
        point.v = textureRect.y + textureRect.height * point.v;
    }
}

void PolygonF::OffsetOutline()
{
    const int32_t count = m_Points.Size();
    if (count < 2)
        return;
    using P = Point_t<float>;
    // The moves are gathered first, since each one is worked out from neighbours that must not
    // have moved yet.
    QorVector<P> moves;
    moves.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        const PolygonPointF& previous = m_Points[(i + count - 1) % count];
        const PolygonPointF& current = m_Points[i];
        const PolygonPointF& next = m_Points[(i + 1) % count];
        P move(0.0f, 0.0f);
        for (P direction : { P::Difference(current, previous), P::Difference(next, current) }) {
            Normalize(direction);
            const bool runsLeft = direction.x < -kGeometryTolerance;
            const bool runsDown = FloatIsZero(direction.x) && direction.y > kGeometryTolerance;
            // Edges running left move up by one and edges running straight down move left by one;
            // a corner adds the moves of both its edges. The square from 0, 0 to 10, 10, in the
            // corner order of SetRect, so becomes 0, 0 to 9, 9: its last corner gets both moves,
            // its first none.
            if (runsLeft || runsDown) {
                move.x -= direction.y;
                move.y += direction.x;
            }
        }
        moves.PushBack(move);
    }
    for (int32_t i = 0; i < count; ++i) {
        m_Points[i].x += moves[i].x;
        m_Points[i].y += moves[i].y;
    }
    MarkShapeChanged();
}

const RectF& PolygonF::GetBounds() const
{
    UpdateBounds();
    return m_Bounds;
}

bool PolygonF::IsConvex() const
{
    UpdateConvexity();
    return m_Convex;
}

void PolygonF::UpdateBounds() const
{
    if (!m_BoundsDirty)
        return;
    m_BoundsDirty = false;
    // Without points there is no first point to start from, so the bounds are empty at the origin.
    if (m_Points.IsEmpty()) {
        m_Bounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    float left = m_Points[0].x;
    float top = m_Points[0].y;
    float right = left;
    float bottom = top;
    for (const PolygonPointF& point : m_Points) {
        left = std::min(left, point.x);
        top = std::min(top, point.y);
        right = std::max(right, point.x);
        bottom = std::max(bottom, point.y);
    }
    m_Bounds = RectF(left, top, right - left, bottom - top);
}

void PolygonF::UpdateConvexity() const
{
    if (!m_ConvexityDirty)
        return;
    m_ConvexityDirty = false;
    const int32_t count = m_Points.Size();
    m_Convex = true;
    // Fewer than three points count as convex.
    if (count < 3)
        return;
    using P = Point_t<float>;
    for (int32_t i = 0; i < count; ++i) {
        const P& a = m_Points[i];
        const P& b = m_Points[(i + 1) % count];
        const P& c = m_Points[(i + 2) % count];
        // Only one winding passes: corners in the order of SetRect do, the same corners reversed
        // do not. Three points in a line give zero and are accepted.
        if (CrossProduct(P::Difference(a, c), P::Difference(b, c)) < 0.0f) {
            m_Convex = false;
            return;
        }
    }
}

bool PolygonF::IsRectangle() const
{
    if (m_RectangleDirty) {
        m_RectangleDirty = false;
        m_IsRectangle = false;
        if (m_Points.Size() == 4) {
            const PolygonPointF& p0 = m_Points[0];
            const PolygonPointF& p1 = m_Points[1];
            const PolygonPointF& p2 = m_Points[2];
            const PolygonPointF& p3 = m_Points[3];
            // Exact comparison, with the points running from the top left corner to the top right,
            // bottom right and bottom left. The same rectangle starting at another corner answers
            // false and takes the general paths.
            m_IsRectangle
                = p3.x == p0.x && p1.y == p0.y && p1.x == p2.x && p3.y == p2.y && p0.x <= p1.x && p0.y <= p3.y;
        }
    }
    return m_IsRectangle;
}

bool PolygonF::Contains(float x, float y) const
{
    if (!GetBounds().Contains(x, y))
        return false;
    // The bounds of a rectangle are the shape itself, so the test above has settled it.
    if (IsRectangle())
        return true;
    const Point_t<float> point(x, y);
    const int32_t count = m_Points.Size();
    // Being on no edge's outer side means inside only for a convex polygon, here with its closing
    // edge whether it is closed or not.
    for (int32_t i = 0; i < count; ++i) {
        if (SideOfEdge(point, m_Points[i], m_Points[(i + 1) % count]) == EDGE_SIDE_OUTSIDE)
            return false;
    }
    return true;
}

bool PolygonF::ContainsAll(const PolygonF& other) const
{
    // Checked before this polygon's own count, so of two shapes with at most two points each
    // contains the other.
    if (other.m_Points.Size() <= 2)
        return true;
    const int32_t count = m_Points.Size();
    if (count <= 2)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const PolygonPointF& a = m_Points[i];
        const PolygonPointF& b = m_Points[(i + 1) % count];
        for (const PolygonPointF& point : other.m_Points) {
            if (SideOfEdge(point, a, b) == EDGE_SIDE_OUTSIDE)
                return false;
        }
    }
    return true;
}

int32_t PolygonF::GetSegmentCount() const
{
    const int32_t count = m_Points.Size();
    // Four open points have three segments, four closed ones four. The test for 0 keeps an empty
    // open polygon from giving -1.
    if (m_Closed || count == 0)
        return count;
    return count - 1;
}

float PolygonF::GetLength() const
{
    const int32_t count = m_Points.Size();
    const int32_t segments = GetSegmentCount();
    float length = 0.0f;
    for (int32_t i = 0; i < segments; ++i) {
        const PolygonPointF& a = m_Points[i];
        // The index wraps only on the closing segment of a closed polygon.
        const PolygonPointF& b = m_Points[(i + 1) % count];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

eOverlap PolygonF::Overlaps(const PolygonF& b) const
{
    const PolygonF& a = *this;
    if (a.m_Points.Size() <= 2 || b.m_Points.Size() <= 2)
        return OVERLAP_DISJOINT;
    if (!a.GetBounds().Intersects(b.GetBounds()))
        return OVERLAP_DISJOINT;
    if (b.IsRectangle()) {
        // The answer is told from this polygon's side: inside means that it lies within b.
        if (b.GetBounds().Contains(a.GetBounds()))
            return OVERLAP_INSIDE;
        if (a.IsRectangle())
            return OVERLAP_CROSSING;
    } else if (a.IsRectangle() && a.GetBounds().Contains(b.GetBounds())) {
        return OVERLAP_CONTAINS;
    }
    // ContainsAll tests against the container's edges as half-planes, so it is asked only when
    // both shapes are convex.
    if (a.IsConvex() && b.IsConvex()) {
        if (b.ContainsAll(a))
            return OVERLAP_INSIDE;
        if (a.ContainsAll(b))
            return OVERLAP_CONTAINS;
    }
    const int32_t aCount = a.m_Points.Size();
    const int32_t bCount = b.m_Points.Size();
    const int32_t aSegments = a.GetSegmentCount();
    const int32_t bSegments = b.GetSegmentCount();
    EdgeCrossing crossing;
    // Tries the segments pair by pair and stops at the first crossing; an open polygon takes part
    // without its closing segment.
    for (int32_t i = 0; i < aSegments; ++i) {
        for (int32_t j = 0; j < bSegments; ++j) {
            if (FindEdgeCrossing(
                    a.m_Points[i], a.m_Points[(i + 1) % aCount], b.m_Points[j], b.m_Points[(j + 1) % bCount], crossing))
                return OVERLAP_CROSSING;
        }
    }
    return OVERLAP_DISJOINT;
}

void PolygonF::InterpolateAllFrom(const PolygonF& subject, int32_t mask)
{
    for (PolygonPointF& point : m_Points)
        InterpolateFrom(subject, point, mask);
}

} // namespace Qor2
