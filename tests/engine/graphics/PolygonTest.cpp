/*
 * Checks polygon geometry through its public interface: corner order, bounds, convexity, hit
 * tests, length, transforms, colours, texture coordinates and smoothing. Y runs down, so the
 * outlines listed clockwise on screen are the ones expected to be convex and to contain points.
 * Cases are small hand-made outlines from MakePolygon or a RectF, with coordinates whose results
 * can be worked out on paper. The tests share no state, and several go through a table of named
 * cases whose text is printed when a check fails.
 */
#include "PolygonTestSupport.h"

#include "engine/graphics/Polygon.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qor2;
using PolygonTest::MakePolygon;

TEST(Polygon, RectangleFromAnyRect)
{
    // The negative size is folded back: x runs from 30 - 20 = 10 to 30 and y from 40 - 10 = 30 to
    // 40. The corners must then start at the top left and go clockwise, with u and v running from
    // 0 to 1 along them.
    const PolygonF rect(RectF(30, 40, -20, -10));
    ASSERT_EQ(rect.GetPointCount(), 4);
    EXPECT_TRUE(rect.IsRectangle());
    EXPECT_TRUE(rect.IsConvex());
    EXPECT_EQ(rect.GetBounds(), RectF(10, 30, 20, 10));
    const float expected[4][4] = { { 10, 30, 0, 0 }, { 30, 30, 1, 0 }, { 30, 40, 1, 1 }, { 10, 40, 0, 1 } };
    for (int i = 0; i < 4; ++i) {
        const PolygonPointF& point = rect.GetPoint(i);
        EXPECT_EQ(point.x, expected[i][0]) << "corner " << i;
        EXPECT_EQ(point.y, expected[i][1]) << "corner " << i;
        EXPECT_EQ(point.u, expected[i][2]) << "corner " << i;
        EXPECT_EQ(point.v, expected[i][3]) << "corner " << i;
    }
    EXPECT_TRUE(rect.Contains(10, 30));
    EXPECT_TRUE(rect.Contains(29.9f, 39.9f));
}

TEST(Polygon, SetRectKeepsTheColoursOfExistingPoints)
{
    // Five points shrink to four, so the corners that remain are existing points given new
    // positions, and they must still be red.
    PolygonF polygon = MakePolygon({ { 0, 0 }, { 5, 0 }, { 5, 5 }, { 0, 5 }, { -1, 2 } });
    Color red(1, 1, 0, 0);
    polygon.SetColor(red);
    polygon.SetRect(RectF(0, 0, 2, 2));
    ASSERT_EQ(polygon.GetPointCount(), 4);
    for (const PolygonPointF& point : polygon.GetPoints())
        EXPECT_EQ(point.color, red);
}

TEST(Polygon, BoundsAndFlagsFollowEdits)
{
    PolygonF polygon;
    EXPECT_EQ(polygon.GetBounds(), RectF(0, 0, 0, 0));
    polygon.AddPoint(5, 1);
    polygon.AddPoint(-3, 4);
    polygon.AddPoint(2, 9);
    // The box spans x from -3 to 5 and y from 1 to 9, so both sides are 8. A point added later has
    // to widen the box, and Clear has to bring it back to zero.
    EXPECT_EQ(polygon.GetBounds(), RectF(-3, 1, 8, 8));
    EXPECT_FALSE(polygon.IsRectangle());
    polygon.Clear();
    EXPECT_EQ(polygon.GetBounds(), RectF(0, 0, 0, 0));
}

// Convex means that no corner turns against the clockwise direction. The arrow head fails at its
// notch (3, 5), where the cross product of the two edges is 3 * -5 - (-5 * -3) = -30, while the
// others are positive. Collinear points and a mere two points have no wrong turn and pass. The
// rectangle flag is stricter, as it also depends on which corner comes first.
TEST(Polygon, ConvexityNeedsTheClockwiseWinding)
{
    struct Case {
        const char* what;
        PolygonF polygon;
        bool convex;
        bool rectangle;
    };
    const Case cases[] = {
        { "clockwise triangle", MakePolygon({ { 0, 0 }, { 10, 0 }, { 0, 10 } }), true, false },
        { "counter-clockwise triangle", MakePolygon({ { 0, 0 }, { 0, 10 }, { 10, 0 } }), false, false },
        { "arrow head", MakePolygon({ { 0, 0 }, { 10, 5 }, { 0, 10 }, { 3, 5 } }), false, false },
        { "square in standard order", MakePolygon({ { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } }), true, true },
        { "square from another corner", MakePolygon({ { 4, 0 }, { 4, 4 }, { 0, 4 }, { 0, 0 } }), true, false },
        { "two points", MakePolygon({ { 0, 0 }, { 4, 0 } }), true, false },
        { "collinear", MakePolygon({ { 0, 0 }, { 4, 0 }, { 8, 0 } }), true, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.polygon.IsConvex(), c.convex) << c.what;
        EXPECT_EQ(c.polygon.IsRectangle(), c.rectangle) << c.what;
    }
}

TEST(Polygon, ContainsPoints)
{
    const PolygonF square(RectF(0, 0, 10, 10));
    const PolygonF triangle = MakePolygon({ { 0, 0 }, { 10, 0 }, { 0, 10 } });
    const PolygonF backwards = MakePolygon({ { 0, 0 }, { 0, 10 }, { 10, 0 } });
    struct Case {
        const char* what;
        // A reference, so the three polygons above have to outlive the table.
        const PolygonF& polygon;
        float x, y;
        bool inside;
    };
    // The square is half open: its top-left corner belongs to it, but x = 10 and y = 10 do not, so
    // that adjacent rectangles do not both claim a shared edge. The triangle counts a point on its
    // slant x + y = 10 as inside. Reversed winding makes even an enclosed point count as outside.
    const Case cases[] = {
        { "square centre", square, 5, 5, true },
        { "square top-left corner", square, 0, 0, true },
        { "square right edge", square, 10, 5, false },
        { "square bottom edge", square, 5, 10, false },
        { "triangle inside", triangle, 2, 2, true },
        { "triangle slanted edge", triangle, 5, 5, true },
        { "triangle beyond the slant", triangle, 6, 6, false },
        { "counter-clockwise triangle inside", backwards, 2, 2, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.polygon.Contains(c.x, c.y), c.inside) << c.what;
}

TEST(Polygon, ContainsAll)
{
    const PolygonF square(RectF(0, 0, 10, 10));
    // The point (5, 10) lies on the bottom edge and is accepted here, although Contains rejects
    // that same position for the same square. In the next line x = 11 is really outside.
    EXPECT_TRUE(square.ContainsAll(MakePolygon({ { 1, 1 }, { 9, 1 }, { 5, 10 } })));
    EXPECT_FALSE(square.ContainsAll(MakePolygon({ { 1, 1 }, { 11, 1 }, { 5, 9 } })));
    EXPECT_TRUE(square.ContainsAll(MakePolygon({ { 50, 50 }, { 60, 60 } }))) << "two points are always inside";
    EXPECT_FALSE(MakePolygon({ { 0, 0 }, { 9, 9 } }).ContainsAll(square));
}

TEST(Polygon, LengthCountsTheClosingEdgeOnlyWhenClosed)
{
    PolygonF path = MakePolygon({ { 0, 0 }, { 30, 0 }, { 30, 40 } });
    EXPECT_EQ(path.GetSegmentCount(), 3);
    // The edges are 30, 40 and the closing diagonal 50, which makes 120. Once the path is open the
    // diagonal no longer counts and 70 is left.
    EXPECT_FLOAT_EQ(path.GetLength(), 120.0f);
    path.SetClosed(false);
    EXPECT_EQ(path.GetSegmentCount(), 2);
    EXPECT_FLOAT_EQ(path.GetLength(), 70.0f);
    EXPECT_EQ(PolygonF().GetLength(), 0.0f);
}

TEST(Polygon, MirroringKeepsTheOutlineClockwise)
{
    PolygonF rect(RectF(0, 0, 10, 5));
    Matrix3x3 mirror;
    // The -1 flips x about the origin, so x from 0 to 10 becomes -10 to 0. A flip also reverses
    // the winding, and the outline must be turned clockwise again or Contains would reject its
    // inner points.
    mirror.SetTransform(Point_t<float>(0, 0), 0, 0, 0, -1, 1, 0, 0);
    rect.Transform(mirror);
    EXPECT_TRUE(rect.IsConvex());
    EXPECT_GT(PolygonTest::SignedArea(rect), 0.0);
    EXPECT_TRUE(rect.Contains(-5, 2));
    EXPECT_EQ(rect.GetBounds(), RectF(-10, 0, 10, 5));

    PolygonF turned(RectF(0, 0, 10, 5));
    Matrix3x3 rotation;
    rotation.SetTransform(Point_t<float>(0, 0), 100, 0, 0.5f, 1, 1, 0, 0);
    turned.Transform(rotation);
    EXPECT_TRUE(turned.IsConvex());
    EXPECT_FALSE(turned.IsRectangle());
    // Point 0 lies at the origin and lands exactly on the translation, x = 100. Reversing the
    // order as for a mirror would put another corner here.
    EXPECT_EQ(turned.GetPoint(0).x, 100.0f) << "a rotation keeps the point order";
}

TEST(Polygon, ColoursAndTextureCoordinates)
{
    PolygonF rect(RectF(0, 0, 10, 10));
    Color white;
    white.SetARGB(0xFFFFFFFF);
    rect.SetColor(white);
    // A default colour is the neutral factor, so multiplying by it must leave the dirty flag
    // clear. The next multiplication does change the channels and has to set the flag.
    rect.MultiplyColor(Color());
    EXPECT_FALSE(rect.GetPoint(0).color.dirty) << "opaque white changes nothing, not even the word";
    rect.MultiplyColor(Color(0.5f, 1, 0.25f, 0));
    const Color& color = rect.GetPoint(2).color;
    EXPECT_EQ(color, Color(0.5f, 1, 0.25f, 0));
    EXPECT_TRUE(color.dirty);

    // The target area covers u from 0.5 to 1 and v from 0.25 to 0.75. With only u mirrored, the
    // top-left corner gets the right end u = 1 and the bottom-right corner gets u = 0.5, while v
    // runs as usual.
    rect.MapTextureCoordinates(true, false, RectF(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(rect.GetPoint(0).u, 1.0f) << "mirrored u";
    EXPECT_FLOAT_EQ(rect.GetPoint(0).v, 0.25f);
    EXPECT_FLOAT_EQ(rect.GetPoint(2).u, 0.5f);
    EXPECT_FLOAT_EQ(rect.GetPoint(2).v, 0.75f);
}

TEST(Polygon, OffsetOutlineMovesEdgesThatRunLeftOrDown)
{
    PolygonF rect(RectF(0, 0, 10, 10));
    rect.OffsetOutline();
    // The right edge runs down and moves one unit left; the bottom edge runs left and moves one
    // unit up. Corner 2 lies on both, so (10, 10) becomes (9, 9), while the top and left edges
    // stay.
    const float expected[4][2] = { { 0, 0 }, { 9, 0 }, { 9, 9 }, { 0, 9 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rect.GetPoint(i).x, expected[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(rect.GetPoint(i).y, expected[i][1]) << "corner " << i;
    }
    EXPECT_EQ(rect.GetBounds(), RectF(0, 0, 9, 9));

    PolygonF repeated = MakePolygon({ { 0, 0 }, { 0, 0 }, { 5, 0 } });
    repeated.OffsetOutline();
    EXPECT_EQ(repeated.GetPoint(1), Point_t<float>(0, 0)) << "an edge of no length moves nothing";
    EXPECT_EQ(repeated.GetPoint(0), Point_t<float>(0, -1)) << "the closing edge runs left";
}

TEST(Polygon, InterpolateFromTheFanOfTheSubject)
{
    PolygonF quad = MakePolygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    const float uvs[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    PolygonF textured;
    for (int i = 0; i < 4; ++i) {
        PolygonPointF point = quad.GetPoint(i);
        point.u = uvs[i][0];
        point.v = uvs[i][1];
        // Red grows by 0.25 from corner to corner, so the blended value shows which triangle of
        // the fan was used and with what weights.
        point.color = Color(1, i * 0.25f, 0, 0);
        textured.AddPoint(point);
    }
    // The point (2, 7) lies in the triangle (0, 0), (10, 10), (0, 10) with weights 0.3, 0.2 and
    // 0.5. That gives u = 0.2, v = 0.2 + 0.5 = 0.7 and red = 0.1 + 0.375 = 0.475.
    PolygonPointF inside(2, 7);
    EXPECT_TRUE(PolygonF::InterpolateFrom(textured, inside, POINT_ALL));
    EXPECT_FLOAT_EQ(inside.u, 0.2f);
    EXPECT_FLOAT_EQ(inside.v, 0.7f);
    EXPECT_NEAR(inside.color.red, 0.5f * 0.2f + 0.75f * 0.5f, 1e-5f) << "barycentric in the triangle (0, 2, 3)";

    PolygonPointF outside(12, 5);
    // Values other than the defaults are set first, to prove that a miss resets them to zero
    // coordinates and opaque white instead of leaving them alone.
    outside.color = Color(1, 0, 0, 0);
    outside.u = 0.5f;
    EXPECT_FALSE(PolygonF::InterpolateFrom(textured, outside, POINT_ALL));
    EXPECT_EQ(outside.u, 0.0f);
    EXPECT_TRUE(outside.color.IsOpaqueWhite());

    PolygonPointF colourOnly(5, 5);
    colourOnly.u = 0.9f;
    PolygonF::InterpolateFrom(textured, colourOnly, POINT_COLOR);
    EXPECT_EQ(colourOnly.u, 0.9f) << "texture coordinates are not in the mask";
}

TEST(Polygon, EqualsMasked)
{
    PolygonPointF a(1, 2, 0.5f, 0.5f);
    // The x values differ by 0.0005, which position tolerates, whereas a v difference of 0.1 is
    // too much. Each check names one part of the mask, so a difference elsewhere in the point must
    // not matter.
    PolygonPointF b(1.0005f, 2, 0.5f, 0.6f);
    EXPECT_TRUE(PolygonPointF::EqualsMasked(POINT_POSITION, a, b));
    EXPECT_TRUE(PolygonPointF::EqualsMasked(POINT_U, a, b));
    EXPECT_FALSE(PolygonPointF::EqualsMasked(POINT_V, a, b));
    b.color.alpha = 0.9999f;
    EXPECT_TRUE(PolygonPointF::EqualsMasked(POINT_RGB, a, b));
    EXPECT_FALSE(PolygonPointF::EqualsMasked(POINT_ALPHA, a, b)) << "alpha compares exactly";
    b.color.red = 0.99f;
    EXPECT_FALSE(PolygonPointF::EqualsMasked(POINT_RGB, a, b));
}

TEST(PolygonSmooth, OpenPathPointCounts)
{
    const PolygonF corner = [] {
        PolygonF path = MakePolygon({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
        path.SetClosed(false);
        return path;
    }();
    struct Case {
        int steps;
        int points;
    };
    // The count is last index * steps + 1, so 2 * 8 + 1 = 17. Step counts of 1 and below all act
    // as 1 and give back just the three source points.
    for (const Case& c : { Case { 8, 17 }, Case { 2, 5 }, Case { 1, 3 }, Case { 0, 3 }, Case { -4, 3 } }) {
        PolygonF smooth;
        corner.SmoothRange(smooth, 2, c.steps, true);
        ASSERT_EQ(smooth.GetPointCount(), c.points) << c.steps << " steps";
        EXPECT_FALSE(smooth.IsClosed());
        // Source point i reappears exactly at index i * stride, since the curve passes through its
        // source points.
        const int stride = c.steps > 1 ? c.steps : 1;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(smooth.GetPoint(i * stride).x, corner.GetPoint(i).x) << c.steps << " steps, source " << i;
            EXPECT_EQ(smooth.GetPoint(i * stride).y, corner.GetPoint(i).y) << c.steps << " steps, source " << i;
        }
    }
    PolygonF smooth;
    corner.Smooth(smooth, 8, true);
    EXPECT_EQ(smooth.GetPointCount(), 17) << "Smooth ends at the last point of an open path";
    corner.SmoothRange(smooth, 1, 8, true);
    EXPECT_EQ(smooth.GetPointCount(), 9);
    corner.SmoothRange(smooth, 50, 8, true);
    EXPECT_EQ(smooth.GetPointCount(), 17) << "the last index is at most the last point";
}

TEST(PolygonSmooth, ClampedEndsStartAndStopSlowly)
{
    PolygonF line = MakePolygon({ { 0, 0 }, { 100, 0 }, { 200, 0 } });
    line.SetClosed(false);
    PolygonF clamped;
    PolygonF free;
    line.SmoothRange(clamped, 2, 10, true);
    line.SmoothRange(free, 2, 10, false);
    // Two spans of ten steps and the first point make 21. The source points are 100 apart, so
    // evenly spaced steps would be 10 long; a clamped curve must take less than half its middle
    // step at both ends.
    ASSERT_EQ(clamped.GetPointCount(), 21);
    const float firstStep = clamped.GetPoint(1).x - clamped.GetPoint(0).x;
    const float middleStep = clamped.GetPoint(10).x - clamped.GetPoint(9).x;
    const float lastStep = clamped.GetPoint(20).x - clamped.GetPoint(19).x;
    EXPECT_LT(firstStep, middleStep / 2);
    EXPECT_LT(lastStep, middleStep / 2);
    EXPECT_GT(clamped.GetPoint(1).x, 0.0f);
    // Point 5 lies between source points, which sit at 0, 10 and 20, so it carries default
    // attributes.
    EXPECT_TRUE(clamped.GetPoint(5).color.IsOpaqueWhite());
    EXPECT_EQ(clamped.GetPoint(5).u, 0.0f);
    EXPECT_NE(free.GetPoint(1).x, clamped.GetPoint(1).x);
}

TEST(PolygonSmooth, ClosedSourceKeepsItsClosingEdgeStraight)
{
    PolygonF square(RectF(0, 0, 100, 100));
    // Source and target are the same object, so the result must not depend on points that have
    // already been overwritten.
    square.Smooth(square, 4, false); // into itself
    // Three spans between the four corners are subdivided. The closing edge gets no points of its
    // own, so point 12 is the last corner (0, 100).
    EXPECT_EQ(square.GetPointCount(), 3 * 4 + 1);
    EXPECT_TRUE(square.IsClosed());
    EXPECT_EQ(square.GetPoint(12).x, 0.0f);
    EXPECT_EQ(square.GetPoint(12).y, 100.0f);
    EXPECT_EQ(square.GetPoint(12).v, 1.0f) << "source points keep their attributes";
    EXPECT_FALSE(square.IsRectangle());

    PolygonF none;
    // The target starts with a point to show that smoothing an empty polygon clears it.
    PolygonF result = MakePolygon({ { 1, 1 } });
    none.Smooth(result, 4, true);
    EXPECT_EQ(result.GetPointCount(), 0);
}
