/*
 * Checks how two polygons overlap and what outline their intersection has. Fixed tables cover
 * named cases, and random convex outlines are compared with a second, independent calculation of
 * the common area. ExpectSoundIntersection is the core: it runs Intersect, compares the area with
 * ReferenceOverlapArea and tests each corner with IsInsideWithin. These helpers rely on convex
 * outlines that run clockwise on screen, where y points down, because they take the positive side
 * of an edge as the inside. Further tests fix the order of the corners and the attributes they
 * carry.
 */
#include "PolygonTestSupport.h"

#include "engine/graphics/Polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace Qor2;
using PolygonTest::Describe;
using PolygonTest::MakePolygon;
using PolygonTest::SignedArea;

namespace {

const float kPi = 3.14159265f;

// A convex outline through points on a circle, clockwise on screen.
PolygonF RegularPolygon(float cx, float cy, float radius, int corners, float turn)
{
    PolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        // With y pointing down, a growing angle runs clockwise, which is the direction the area
        // and inside checks need. Six corners are 60 degrees apart, and turn shifts them all along
        // the circle.
        const float angle = turn + 2 * kPi * i / corners;
        polygon.AddPoint(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return polygon;
}

// The area both outlines cover, by clipping one against every edge of the
// other in double precision: the yardstick for the walk.
double ReferenceOverlapArea(const PolygonF& clip, const PolygonF& subject)
{
    struct P {
        double x, y;
    };
    // Starts as the whole subject and loses, for each clip edge, the part outside that edge. What
    // is left at the end lies inside all of them, which holds for a convex clip.
    std::vector<P> polygon;
    for (const PolygonPointF& point : subject.GetPoints())
        polygon.push_back({ point.x, point.y });
    const int n = clip.GetPointCount();
    // The loop also ends once nothing is left, as no later edge can bring area back.
    for (int i = 0; i < n && !polygon.empty(); ++i) {
        const P a { clip.GetPoint(i).x, clip.GetPoint(i).y };
        const P b { clip.GetPoint((i + 1) % n).x, clip.GetPoint((i + 1) % n).y };
        // Positive on the inner side of the edge from a to b, zero on its line, negative outside.
        // For the edge (0, 0) to (10, 0) and the point (5, 5) it gives 10 * 5 - 0 * 5 = 50.
        auto side = [&](const P& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        std::vector<P> kept;
        for (size_t k = 0; k < polygon.size(); ++k) {
            const P& from = polygon[k];
            const P& to = polygon[(k + 1) % polygon.size()];
            const double sf = side(from), st = side(to);
            // A point exactly on the edge counts as inside, so outlines that share an edge keep
            // their corners.
            if (sf >= 0)
                kept.push_back(from);
            // The ends lie on different sides, so one value is at least 0 and the other below it,
            // and sf - st cannot be zero. With sf = 50 and st = -50, t is 0.5 and the new corner
            // lies halfway.
            if ((sf >= 0) != (st >= 0)) {
                const double t = sf / (sf - st);
                kept.push_back({ from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t });
            }
        }
        polygon.swap(kept);
    }
    // Sums the cross products of neighbouring corners, which is twice the area and positive for a
    // clockwise outline. A 10 x 10 square at the origin gives 0 + 100 + 100 + 0 = 200, so 100. An
    // empty polygon skips the loop and gives 0.
    double twice = 0.0;
    for (size_t k = 0; k < polygon.size(); ++k) {
        const P& a = polygon[k];
        const P& b = polygon[(k + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

// Holds for convex clockwise outlines, where a point is inside if it is on the inner side of every
// edge. The tolerance is a distance, so a corner that rounding has pushed slightly outside still
// passes.
bool IsInsideWithin(const PolygonF& polygon, const PolygonPointF& point, float tolerance)
{
    const int n = polygon.GetPointCount();
    for (int i = 0; i < n; ++i) {
        const PolygonPointF& a = polygon.GetPoint(i);
        const PolygonPointF& b = polygon.GetPoint((i + 1) % n);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Twice the area of the triangle made by the edge and the point; divided by the edge's
        // length it is the signed distance from the edge.
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        // An edge of no length has no side and would divide by zero, so it is passed over.
        if (length > 0 && cross / length < -tolerance)
            return false;
    }
    return true;
}

// The result must cover the reference area, stay inside both outlines and
// be a clockwise convex outline without repeated corners.
void ExpectSoundIntersection(const PolygonF& clip, const PolygonF& subject, const std::string& what)
{
    PolygonF result;
    PolygonF::Intersect(result, clip, subject, POINT_POSITION);
    const double expected = ReferenceOverlapArea(clip, subject);
    // The fixed part covers small areas and the relative part the float rounding of large ones:
    // for an area of 1000 the tolerance is 0.01 + 0.1 = 0.11.
    const double tolerance = 0.01 + 1e-4 * std::fabs(expected);
    const std::string context
        = what + "\n  clip " + Describe(clip) + "\n  subject " + Describe(subject) + "\n  result " + Describe(result);
    EXPECT_NEAR(SignedArea(result), expected, tolerance) << context;
    // An empty result has already passed the area check, so the common area is at most a sliver
    // within the tolerance, and there are no corners to test.
    if (result.GetPointCount() == 0)
        return;
    EXPECT_GE(result.GetPointCount(), 3) << context;
    // Each side of the common outline lies on an edge of one of the two, and a convex outline has
    // at most one side on each, so the corner counts add up to the limit.
    EXPECT_LE(result.GetPointCount(), clip.GetPointCount() + subject.GetPointCount()) << context;
    EXPECT_TRUE(result.IsConvex()) << context;
    for (int i = 0; i < result.GetPointCount(); ++i) {
        const PolygonPointF& point = result.GetPoint(i);
        EXPECT_TRUE(IsInsideWithin(clip, point, 0.01f)) << context << "\n  corner " << i << " outside the clip";
        EXPECT_TRUE(IsInsideWithin(subject, point, 0.01f)) << context << "\n  corner " << i << " outside the subject";
        // The modulo compares the last corner with the first too, so an outline closed by
        // repeating its start is caught.
        const PolygonPointF& next = result.GetPoint((i + 1) % result.GetPointCount());
        EXPECT_FALSE(PolygonPointF::EqualsMasked(POINT_POSITION, point, next)) << context << "\n  corner " << i;
    }
}

} // namespace

TEST(PolygonOverlaps, CaseTable)
{
    // RectF takes a position and a size, so small covers 2 to 5 and shifted 5 to 15 in both
    // directions.
    const PolygonF square(RectF(0, 0, 10, 10));
    const PolygonF small(RectF(2, 2, 3, 3));
    const PolygonF shifted(RectF(5, 5, 10, 10));
    const PolygonF beside(RectF(10, 0, 10, 10));
    const PolygonF far(RectF(50, 50, 5, 5));
    const PolygonF triangle = MakePolygon({ { 0, 0 }, { 10, 0 }, { 0, 10 } });
    const PolygonF crossingTriangle = MakePolygon({ { 4, -5 }, { 12, 6 }, { 2, 8 } });
    const PolygonF innerTriangle = MakePolygon({ { 3, 3 }, { 6, 4 }, { 4, 6 } });
    const PolygonF hexagon = RegularPolygon(5, 5, 4, 6, 0);
    // Holds the points with |x - 5| + |y - 5| up to 8. The hexagon's corners reach at most 2 +
    // 3.46 = 5.46, so it lies wholly inside, while the square's corners come to 10 and stick out.
    const PolygonF diamond = MakePolygon({ { 5, -3 }, { 13, 5 }, { 5, 13 }, { -3, 5 } });
    const PolygonF arrow = MakePolygon({ { 0, 0 }, { 10, 5 }, { 0, 10 }, { 3, 5 } });
    const PolygonF line = MakePolygon({ { 0, 0 }, { 10, 10 } });
    struct Case {
        const char* what;
        // The table holds references. The temporaries written inside its braces live as long as
        // the array, so they are still valid in the loop below.
        const PolygonF& a;
        const PolygonF& b;
        eOverlap expected;
    };
    // The answer is given from the side of the first polygon: OVERLAP_INSIDE means a lies in b.
    // Swapping a pair therefore changes the expected value, and between two rectangles the outer
    // one does not answer OVERLAP_CONTAINS.
    const Case cases[] = {
        { "rectangles overlapping partly", square, shifted, OVERLAP_CROSSING },
        { "rectangle inside a rectangle", small, square, OVERLAP_INSIDE },
        { "rectangle holding a rectangle: the shortcut answers first", square, small, OVERLAP_CROSSING },
        { "rectangles side by side", square, beside, OVERLAP_DISJOINT },
        { "far apart", triangle, far, OVERLAP_DISJOINT },
        { "triangle inside a rectangle", innerTriangle, square, OVERLAP_INSIDE },
        { "rectangle holding a triangle", square, innerTriangle, OVERLAP_CONTAINS },
        { "crossing triangles", triangle, crossingTriangle, OVERLAP_CROSSING },
        { "crossing triangles, other way", crossingTriangle, triangle, OVERLAP_CROSSING },
        { "triangle inside a hexagon", innerTriangle, hexagon, OVERLAP_INSIDE },
        { "hexagon holding a triangle", hexagon, innerTriangle, OVERLAP_CONTAINS },
        { "diamond around a hexagon", diamond, hexagon, OVERLAP_CONTAINS },
        { "diamond crossing a rectangle", diamond, square, OVERLAP_CROSSING },
        { "non-convex arrow crossing a triangle", arrow, crossingTriangle, OVERLAP_CROSSING },
        { "two points", line, square, OVERLAP_DISJOINT },
        { "triangles touching at a corner", triangle, MakePolygon({ { 10, 0 }, { 20, -5 }, { 20, 5 } }),
            OVERLAP_DISJOINT },
        // The crossing test takes the start of an edge in, so a shared
        // corner counts as a crossing; the intersection is then empty.
        { "triangles sharing an edge", triangle, MakePolygon({ { 10, 0 }, { 10, 10 }, { 0, 10 } }), OVERLAP_CROSSING },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.Overlaps(c.b), c.expected) << c.what;
}

// Also covers corners that neither have a matching corner in the subject nor take their u and v
// from the clip.
TEST(PolygonIntersect, RectanglesGiveTheirOverlapWithInterpolatedCorners)
{
    const PolygonF subject(RectF(0, 0, 100, 50));
    // The clip reaches from (20, 10) past the subject's right and bottom edges, so the overlap
    // runs to the subject's corner (100, 50) and measures 80 x 40.
    const PolygonF clip(RectF(20, 10, 200, 100));
    PolygonF result;
    PolygonF::Intersect(result, clip, subject, POINT_ALL);
    ASSERT_EQ(result.GetPointCount(), 4);
    EXPECT_TRUE(result.IsRectangle());
    EXPECT_EQ(result.GetBounds(), RectF(20, 10, 80, 40));
    // Fractions of the subject's 100 x 50: the left edge is at 20 / 100 = 0.2 and the top at 10 /
    // 50 = 0.2, while the right and bottom edges stay at 1.
    const float uv[4][2] = { { 0.2f, 0.2f }, { 1, 0.2f }, { 1, 1 }, { 0.2f, 1 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(result.GetPoint(i).u, uv[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(result.GetPoint(i).v, uv[i][1]) << "corner " << i;
    }

    PolygonF apart;
    PolygonF::Intersect(apart, PolygonF(RectF(200, 200, 5, 5)), subject, POINT_ALL);
    EXPECT_EQ(apart.GetPointCount(), 0) << "rectangles with nothing in common";
}

TEST(PolygonIntersect, ConvexCaseTable)
{
    const PolygonF square(RectF(0, 0, 10, 10));
    struct Case {
        const char* what;
        PolygonF clip;
        PolygonF subject;
    };
    // The pairs that merely touch or share an outer edge have a common area of 0. The last two
    // pairs have coinciding edges all round; in the very last the corners are shifted by one step
    // of 60 degrees, so they also differ by rounding.
    const Case cases[] = {
        { "triangle across a square", square, MakePolygon({ { 4, -5 }, { 12, 6 }, { 2, 8 } }) },
        { "square across a triangle", MakePolygon({ { 4, -5 }, { 12, 6 }, { 2, 8 } }), square },
        { "two crossing triangles make a hexagon", MakePolygon({ { 0, 0 }, { 12, 0 }, { 6, 10 } }),
            MakePolygon({ { 6, -3 }, { 12, 7 }, { 0, 7 } }) },
        { "diamond over a square: octagon", MakePolygon({ { 5, -2 }, { 12, 5 }, { 5, 12 }, { -2, 5 } }), square },
        { "hexagon poking out of a pentagon", RegularPolygon(0, 0, 10, 5, 0.3f), RegularPolygon(8, 3, 7, 6, 0.1f) },
        { "subject inside the clip", RegularPolygon(0, 0, 10, 7, 0), RegularPolygon(1, 1, 3, 5, 0.2f) },
        { "clip inside the subject", RegularPolygon(1, 1, 3, 5, 0.2f), RegularPolygon(0, 0, 10, 7, 0) },
        { "apart", RegularPolygon(0, 0, 3, 5, 0), RegularPolygon(20, 0, 3, 5, 0) },
        { "touching at a corner", MakePolygon({ { 0, 0 }, { 10, 0 }, { 0, 10 } }),
            MakePolygon({ { 10, 0 }, { 20, -5 }, { 20, 5 } }) },
        { "sharing an edge", MakePolygon({ { 0, 0 }, { 10, 0 }, { 0, 10 } }),
            MakePolygon({ { 10, 0 }, { 10, 10 }, { 0, 10 } }) },
        { "sharing a corner from inside", square, MakePolygon({ { 0, 0 }, { 6, 2 }, { 2, 6 } }) },
        { "sharing part of an edge", square, MakePolygon({ { 2, 0 }, { 8, 0 }, { 5, 5 } }) },
        { "a corner on an edge", square, MakePolygon({ { 10, 5 }, { 15, 0 }, { 15, 10 } }) },
        { "identical", RegularPolygon(0, 0, 10, 6, 0), RegularPolygon(0, 0, 10, 6, 0) },
        { "same outline, other starting corner", RegularPolygon(0, 0, 10, 6, 0),
            RegularPolygon(0, 0, 10, 6, 2 * kPi / 6) },
    };
    for (const Case& c : cases)
        ExpectSoundIntersection(c.clip, c.subject, c.what);
}

// The walk starts at the first crossing (scanning the subject's edges, and
// for each the clip's) and goes round clockwise, alternating between the
// outlines at every crossing.
TEST(PolygonIntersect, WalkStartsAtTheFirstCrossing)
{
    const PolygonF clip = MakePolygon({ { 0, 0 }, { 12, 0 }, { 6, 10 } });
    const PolygonF subject = MakePolygon({ { 6, -3 }, { 12, 7 }, { 0, 7 } });
    PolygonF result;
    PolygonF::Intersect(result, clip, subject, POINT_POSITION);
    // The subject's first edge, (6, -3) to (12, 7), meets the clip's top edge at (7.8, 0) and its
    // right edge at (9.9, 3.5). The result lists the second of these first and closes with the
    // other. No original corner survives; all six are crossings.
    const float expected[6][2] = { { 9.9f, 3.5f }, { 7.8f, 7 }, { 4.2f, 7 }, { 2.1f, 3.5f }, { 4.2f, 0 }, { 7.8f, 0 } };
    // Has to stop the test on a wrong count, because the loop reads six corners.
    ASSERT_EQ(result.GetPointCount(), 6) << Describe(result);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(result.GetPoint(i).x, expected[i][0], 1e-4f) << "corner " << i << ": " << Describe(result);
        EXPECT_NEAR(result.GetPoint(i).y, expected[i][1], 1e-4f) << "corner " << i << ": " << Describe(result);
    }
}

TEST(PolygonIntersect, RandomConvexOutlinesMatchTheReference)
{
    // The fixed seed gives the same outlines in each run with the same standard library, so the
    // case number in a failure message finds the outlines again.
    std::mt19937 random(122);
    std::uniform_real_distribution<float> centre(-20.0f, 20.0f);
    std::uniform_real_distribution<float> radius(5.0f, 30.0f);
    std::uniform_real_distribution<float> angle(0.0f, 2 * kPi);
    std::uniform_int_distribution<int> corners(3, 9);
    for (int i = 0; i < 400; ++i) {
        auto makeConvex = [&] {
            const float cx = centre(random), cy = centre(random), r = radius(random);
            // The vector gets 3 to 9 entries, which the loop then fills with random angles.
            std::vector<float> angles(corners(random));
            for (float& a : angles)
                a = angle(random);
            // Taken in rising order, points on one circle form a convex clockwise outline;
            // unsorted, the edges would cross each other.
            std::sort(angles.begin(), angles.end());
            PolygonF polygon;
            for (float a : angles)
                polygon.AddPoint(cx + r * std::cos(a), cy + r * std::sin(a));
            return polygon;
        };
        const PolygonF clip = makeConvex();
        const PolygonF subject = makeConvex();
        // Both inputs must be convex, as the reference area and the inside check are valid for
        // nothing else. Skipped pairs are not replaced, so 400 is the upper limit of the pairs
        // tested.
        if (!clip.IsConvex() || !subject.IsConvex())
            continue; // two angles too close together
        ExpectSoundIntersection(clip, subject, "random case " + std::to_string(i));
    }
}

TEST(PolygonIntersect, AttributesComeFromTheSubject)
{
    // A textured, shaded square: u, v and red follow the position, so every
    // corner of the result must carry the values of its own position.
    PolygonF subject;
    // The values rise linearly from 0 to 1 over the 10 units of the square, so correct
    // interpolation gives x / 10 and y / 10 at any point, whichever edge the corner came from.
    const float corners[4][2] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    for (const auto& corner : corners) {
        PolygonPointF point(corner[0], corner[1], corner[0] / 10, corner[1] / 10);
        point.color = Color(1, corner[0] / 10, 0, 1);
        subject.AddPoint(point);
    }
    const PolygonF triangle = MakePolygon({ { 4, -5 }, { 12, 6 }, { 2, 8 } });
    const PolygonF diamond = MakePolygon({ { 5, -2 }, { 12, 5 }, { 5, 12 }, { -2, 5 } });
    // Lies wholly inside the square, at most 3 from its centre. None of its corners is on a
    // subject edge, so their values have to be worked out from the subject's interior.
    const PolygonF inner = RegularPolygon(5, 5, 3, 5, 0.4f);
    for (const PolygonF* clip : { &triangle, &diamond, &inner }) {
        PolygonF result;
        PolygonF::Intersect(result, *clip, subject, POINT_ALL);
        // The triangle gives the smallest count along with the inner pentagon: its corner (2, 8)
        // is inside the square, and its edges cross the square's border four times, which makes 5.
        // The diamond gives 8.
        ASSERT_GE(result.GetPointCount(), 5) << Describe(result);
        for (const PolygonPointF& point : result.GetPoints()) {
            EXPECT_NEAR(point.u, point.x / 10, 1e-4f) << "at " << point.x << ", " << point.y;
            EXPECT_NEAR(point.v, point.y / 10, 1e-4f) << "at " << point.x << ", " << point.y;
            EXPECT_NEAR(point.color.red, point.x / 10, 1e-4f) << "at " << point.x << ", " << point.y;
        }
        // The mask must not change the outline, just what the corners carry, so the same clip has
        // to give the same number of corners.
        PolygonF positionsOnly;
        PolygonF::Intersect(positionsOnly, *clip, subject, POINT_POSITION);
        ASSERT_EQ(positionsOnly.GetPointCount(), result.GetPointCount());
        for (const PolygonPointF& point : positionsOnly.GetPoints())
            EXPECT_EQ(point.u, 0.0f) << "mask 3 carries no attributes";
    }
}

// Intersect answers with an empty polygon when either outline is not convex, whatever they share;
// callers cannot read an empty result as "no overlap" unless both are convex.
TEST(PolygonIntersect, NonConvexGivesNothing)
{
    // The corner (3, 5) is a notch pointing inwards. The point (5, 3) lies both in the arrow and
    // in the rectangle, so the empty results do not come from a lack of common area.
    const PolygonF arrow = MakePolygon({ { 0, 0 }, { 10, 5 }, { 0, 10 }, { 3, 5 } });
    PolygonF result;
    PolygonF::Intersect(result, PolygonF(RectF(2, 2, 20, 2)), arrow, POINT_POSITION);
    EXPECT_EQ(result.GetPointCount(), 0);
    PolygonF::Intersect(result, arrow, PolygonF(RectF(2, 2, 20, 2)), POINT_POSITION);
    EXPECT_EQ(result.GetPointCount(), 0);
}
