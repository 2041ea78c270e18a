#include "engine/graphics/Polygon.h"

#include "engine/graphics/GeometryMath.h"
#include "engine/graphics/PolygonEdges.h"

#include <cmath>
#include <vector>

namespace Qor2 {

namespace {

const int32_t kMaxWalkTurns = 10000;

enum eAddResult { POINT_ADDED, POINT_REPEATS_LAST, POINT_CLOSES_OUTLINE };

// Appends unless the position repeats the first or the last point: a
// crossing at a vertex is met from both of its edges, and meeting the
// first point again closes the outline.
eAddResult AddUnlessRepeated(PolygonF& result, const PolygonPointF& point)
{
    const int32_t count = result.GetPointCount();
    if (count > 0) {
        if (PolygonPointF::EqualsMasked(POINT_POSITION, point, result.GetPoint(0)))
            return count >= 3 ? POINT_CLOSES_OUTLINE : POINT_REPEATS_LAST;
        if (PolygonPointF::EqualsMasked(POINT_POSITION, point, result.GetPoint(count - 1)))
            return POINT_REPEATS_LAST;
    }
    result.AddPoint(point);
    return POINT_ADDED;
}

// The point at a position with the attributes the subject's edge has
// there (weight is the distance along the edge, 0 at its start).
PolygonPointF PointOnSubjectEdge(
    const Point_t<float>& position, const PolygonF& subject, int32_t edge, float weight, int32_t mask)
{
    const int32_t count = subject.GetPointCount();
    const PolygonPointF* ends[2] = { &subject.GetPoint(edge), &subject.GetPoint((edge + 1) % count) };
    const float weights[2] = { 1.0f - weight, weight };
    PolygonPointF point(position);
    MixAttributes(point, ends, weights, 2, mask);
    return point;
}

} // namespace

void PolygonF::Intersect(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask)
{
    if (clip.GetPointCount() < 3 || subject.GetPointCount() < 3)
        return;
    if (clip.IsRectangle() && subject.IsRectangle())
        IntersectRectangles(result, clip, subject, mask);
    else if (clip.IsConvex() && subject.IsConvex())
        IntersectConvex(result, clip, subject, mask);
}

// Each corner of the overlap starts as the subject's corner and takes the
// clip's coordinate in every axis where the clip's corner lies further in.
void PolygonF::IntersectRectangles(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask)
{
    // Neighbour along x and along y of each corner (top-left, top-right,
    // bottom-right, bottom-left), and the inward direction of each axis.
    static const int32_t kNeighbourX[4] = { 1, 0, 3, 2 };
    static const int32_t kNeighbourY[4] = { 3, 2, 1, 0 };
    static const float kInwardX[4] = { 1.0f, -1.0f, -1.0f, 1.0f };
    static const float kInwardY[4] = { 1.0f, 1.0f, -1.0f, -1.0f };

    const float subjectWidth = subject.GetPoint(1).x - subject.GetPoint(0).x;
    const float subjectHeight = subject.GetPoint(3).y - subject.GetPoint(0).y;
    const float left = std::max(subject.GetPoint(0).x, clip.GetPoint(0).x);
    const float right = std::min(subject.GetPoint(1).x, clip.GetPoint(1).x);
    const float top = std::max(subject.GetPoint(0).y, clip.GetPoint(0).y);
    const float bottom = std::min(subject.GetPoint(3).y, clip.GetPoint(3).y);
    if (right <= left || bottom <= top)
        return; // nothing in common

    for (int32_t k = 0; k < 4; ++k) {
        const PolygonPointF& own = subject.GetPoint(k);
        const PolygonPointF& clipCorner = clip.GetPoint(k);
        PolygonPointF corner = own;
        const float movedX = (clipCorner.x - own.x) * kInwardX[k];
        const float movedY = (clipCorner.y - own.y) * kInwardY[k];
        if (movedX > 0.0f)
            corner.x = clipCorner.x;
        if (movedY > 0.0f)
            corner.y = clipCorner.y;
        const float a = movedX > 0.0f && subjectWidth > 0.0f ? movedX / subjectWidth : 0.0f;
        const float b = movedY > 0.0f && subjectHeight > 0.0f ? movedY / subjectHeight : 0.0f;
        if (a > 0.0f || b > 0.0f) {
            const PolygonPointF* corners[3]
                = { &own, &subject.GetPoint(kNeighbourX[k]), &subject.GetPoint(kNeighbourY[k]) };
            const float weights[3] = { 1.0f - a - b, a, b };
            MixAttributes(corner, corners, weights, 3, mask);
        }
        result.AddPoint(corner);
    }
}

namespace {

enum eWalkRole { CLIP = 0, SUBJECT = 1 };

// How far outside an outline (in pixels) a corner of the walk may lie
// before the walk counts as lost.
const float kOutsideTolerance = 0.05f;

bool IsInsideOutline(const PolygonF& polygon, const Point_t<float>& point)
{
    const int32_t count = polygon.GetPointCount();
    for (int32_t i = 0; i < count; ++i) {
        const PolygonPointF& a = polygon.GetPoint(i);
        const PolygonPointF& b = polygon.GetPoint((i + 1) % count);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length > 0.0f && EdgeSideValue(point, a, b) < -kOutsideTolerance * length)
            return false;
    }
    return true;
}

// Walks both clockwise outlines from a crossing where the clip's edge
// enters the subject. One polygon is followed while the other looks for
// the place where the followed edge leaves it: there the crossing point
// is added and the roles change; when the followed edge does not leave
// it, the edge's end is inside and is added. The walk ends back at the
// starting pair of edges. False when the start was no real crossing
// (outlines that only touch there), which shows as a corner outside.
bool WalkConvexOutlines(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask,
    int32_t startSubjectEdge, int32_t startClipEdge, const EdgeCrossing& start)
{
    const PolygonF* polygons[2] = { &clip, &subject };
    const int32_t counts[2] = { clip.GetPointCount(), subject.GetPointCount() };
    const int32_t maxPoints = counts[CLIP] + counts[SUBJECT];

    AddUnlessRepeated(result, PointOnSubjectEdge(start.point, subject, startSubjectEdge, start.s, mask));
    int32_t edges[2];
    edges[CLIP] = startClipEdge;
    edges[SUBJECT] = startSubjectEdge;
    int32_t followed = CLIP;
    EdgeCrossing crossing;

    for (int32_t turn = 0; turn < kMaxWalkTurns; ++turn) {
        const int32_t other = 1 - followed;
        const PolygonF& f = *polygons[followed];
        const PolygonF& g = *polygons[other];
        const int32_t fEdge = edges[followed];
        const PolygonPointF& f0 = f.GetPoint(fEdge);
        const PolygonPointF& f1 = f.GetPoint((fEdge + 1) % counts[followed]);

        int32_t exitEdge = -1;
        for (int32_t step = 0; step < counts[other]; ++step) {
            const int32_t gEdge = (edges[other] + step) % counts[other];
            if (FindEdgeCrossing(f0, f1, g.GetPoint(gEdge), g.GetPoint((gEdge + 1) % counts[other]), crossing)) {
                exitEdge = gEdge;
                break;
            }
        }

        eAddResult added;
        if (exitEdge >= 0) {
            const int32_t subjectEdge = followed == SUBJECT ? fEdge : exitEdge;
            const int32_t clipEdge = followed == CLIP ? fEdge : exitEdge;
            if (subjectEdge == startSubjectEdge && clipEdge == startClipEdge)
                return true; // back at the first crossing
            const float along = followed == SUBJECT ? crossing.s : crossing.t;
            added = AddUnlessRepeated(result, PointOnSubjectEdge(crossing.point, subject, subjectEdge, along, mask));
            edges[other] = exitEdge;
            followed = other;
        } else {
            const int32_t vertex = (fEdge + 1) % counts[followed];
            if (!IsInsideOutline(g, f.GetPoint(vertex)))
                return false;
            PolygonPointF point = f.GetPoint(vertex);
            if (followed == CLIP) {
                point = PolygonPointF(static_cast<const Point_t<float>&>(point));
                if (mask & (POINT_COLOR | POINT_TEXTURE))
                    PolygonF::InterpolateFrom(subject, point, mask);
            }
            added = AddUnlessRepeated(result, point);
            edges[followed] = vertex;
        }
        if (added == POINT_CLOSES_OUTLINE)
            return true;
        if (result.GetPointCount() > maxPoints)
            return false; // a convex overlap has no more corners than both outlines
    }
    return false;
}

// Cuts the subject by the line of every clip edge in turn. Slower than
// the walk but indifferent to corners that lie on the other outline; the
// attributes come from the subject as in the walk.
void ClipByEdgeLines(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask)
{
    using P = Point_t<float>;
    std::vector<P> polygon;
    for (const PolygonPointF& point : subject.GetPoints())
        polygon.push_back(point);
    std::vector<P> kept;
    const int32_t clipCount = clip.GetPointCount();
    for (int32_t i = 0; i < clipCount && !polygon.empty(); ++i) {
        const P& a = clip.GetPoint(i);
        const P& b = clip.GetPoint((i + 1) % clipCount);
        kept.clear();
        for (size_t k = 0; k < polygon.size(); ++k) {
            const P& from = polygon[k];
            const P& to = polygon[(k + 1) % polygon.size()];
            const float sideFrom = EdgeSideValue(from, a, b);
            const float sideTo = EdgeSideValue(to, a, b);
            if (sideFrom >= 0.0f)
                kept.push_back(from);
            if ((sideFrom >= 0.0f) != (sideTo >= 0.0f)) {
                const float t = sideFrom / (sideFrom - sideTo);
                kept.push_back(P(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            }
        }
        polygon.swap(kept);
    }
    for (const P& position : polygon) {
        PolygonPointF point(position);
        if (mask & (POINT_COLOR | POINT_TEXTURE))
            PolygonF::InterpolateFrom(subject, point, mask);
        AddUnlessRepeated(result, point);
    }
}

} // namespace

// The walk of both outlines from their first crossing; when the outlines do
// not cross, or only touch where the walk would start, the subject is cut
// by the clip's edge lines instead (this also covers one holding the other).
void PolygonF::IntersectConvex(PolygonF& result, const PolygonF& clip, const PolygonF& subject, int32_t mask)
{
    const int32_t subjectCount = subject.GetPointCount();
    const int32_t clipCount = clip.GetPointCount();
    EdgeCrossing crossing;
    for (int32_t i = 0; i < subjectCount; ++i) {
        for (int32_t j = 0; j < clipCount; ++j) {
            if (!FindEdgeCrossing(subject.GetPoint(i), subject.GetPoint((i + 1) % subjectCount), clip.GetPoint(j),
                    clip.GetPoint((j + 1) % clipCount), crossing))
                continue;
            if (WalkConvexOutlines(result, clip, subject, mask, i, j, crossing) && result.GetPointCount() >= 3)
                return;
            i = subjectCount; // only the first crossing starts a walk
            break;
        }
    }
    result.Clear();
    ClipByEdgeLines(result, clip, subject, mask);
    if (result.GetPointCount() < 3)
        result.Clear();
}

bool PolygonF::InterpolateFrom(const PolygonF& subject, PolygonPointF& point, int32_t mask)
{
    const int32_t count = subject.GetPointCount();
    for (int32_t k = 2; k < count; ++k) {
        const PolygonPointF& a = subject.GetPoint(0);
        const PolygonPointF& b = subject.GetPoint(k - 1);
        const PolygonPointF& c = subject.GetPoint(k);
        const float area = EdgeSideValue(c, a, b);
        if (std::fabs(area) < 1e-12f)
            continue; // a fan triangle without area covers nothing
        const float wa = EdgeSideValue(point, b, c);
        const float wb = EdgeSideValue(point, c, a);
        const float wc = EdgeSideValue(point, a, b);
        if (wa < -kGeometryTolerance || wb < -kGeometryTolerance || wc < -kGeometryTolerance)
            continue;
        const PolygonPointF* corners[3] = { &a, &b, &c };
        const float weights[3] = { wa / area, wb / area, wc / area };
        MixAttributes(point, corners, weights, 3, mask);
        return true;
    }
    if ((mask & POINT_COLOR) == POINT_COLOR)
        point.color = Color();
    if ((mask & POINT_TEXTURE) == POINT_TEXTURE) {
        point.u = 0.0f;
        point.v = 0.0f;
    }
    return false;
}

} // namespace Qor2
