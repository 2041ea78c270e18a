/*
 * Pins down the arithmetic of the small value types that drawing is built on: colours with a
 * cached packed word, rectangles, 3 x 3 transforms, anchor offsets, name tables and scalar
 * helpers. Most checks concern edges, such as which side of a boundary is inclusive, what rounds
 * down, and what a zero, negative or unknown input yields. The matrix tests also fix the order in
 * which shear, scale, rotation and translation are applied, which code that combines transforms
 * has to follow. Each test builds its own values, and the random one uses a fixed seed.
 */
#include "engine/graphics/AnchorPoint.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/GeometryMath.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/RectF.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace Qor2;

namespace {

const float kPi = 3.14159265f;

// Compares row by row, with the translation in m02 and m12. A tolerance of 0 demands exact values.
void ExpectNearIdentity(const Matrix3x3& m, float tolerance, const std::string& what)
{
    const float expected[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    const float actual[9] = { m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22 };
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", element " << i;
}

} // namespace

TEST(Color, DefaultIsOpaqueWhiteWithStaleWord)
{
    Color color;
    EXPECT_TRUE(color.dirty);
    EXPECT_EQ(color.GetPacked(), 0xFFFFFFFFu);
    EXPECT_FALSE(color.dirty);
}

// A channel is packed as its value times 255, rounded to nearest and limited to a byte: 0.5 gives
// 127.5 and so 128, and the blue of 0.25 gives 63.75 and so 0x40. Out-of-range floats are clamped
// in the word but survive in the field.
TEST(Color, PackingRoundsAndClampsOnlyTheWord)
{
    struct Case {
        float alpha;
        uint32_t alphaByte;
    };
    for (const Case& c : { Case { 0.5f, 128 }, Case { 1.2f, 255 }, Case { -0.1f, 0 }, Case { 0.0f, 0 },
             Case { 1.0f / 255.0f, 1 }, Case { NAN, 0 } }) {
        Color color(c.alpha, 0.0f, 1.0f, 0.25f);
        EXPECT_EQ(color.GetPacked(), (c.alphaByte << 24) | 0x0000FF40u) << "alpha " << c.alpha;
        // NaN compares unequal even to itself, so the check for an unchanged float has to leave it
        // out.
        if (!std::isnan(c.alpha)) {
            EXPECT_EQ(color.alpha, c.alpha) << "the float keeps its value";
        }
    }
}

// The packed word is a cache that GetPacked rebuilds when dirty is set. Code that writes a channel
// directly must set the flag too, or the old word keeps being returned.
TEST(Color, UpdatePackedDoesNothingWhenClean)
{
    Color color;
    color.SetARGB(0x11223344);
    color.red = 0.0f; // changed without marking it: the word stays as it was
    EXPECT_EQ(color.GetPacked(), 0x11223344u);
    color.dirty = true;
    EXPECT_EQ(color.GetPacked(), 0x11003344u);
}

TEST(Color, SetARGBTakesTheWordAsItIs)
{
    Color color;
    color.SetARGB(0x80FF0000);
    EXPECT_FLOAT_EQ(color.alpha, 128.0f / 255.0f);
    EXPECT_EQ(color.red, 1.0f);
    EXPECT_EQ(color.green, 0.0f);
    EXPECT_EQ(color.blue, 0.0f);
    EXPECT_FALSE(color.dirty);
    EXPECT_EQ(color.packed, 0x80FF0000u);
}

// Alpha comes from the float already in the colour, not from the argument's top byte. An alpha of
// 0.5 is packed as 0x80, yet the field stays exactly 0.5 and is not replaced by 128/255.
TEST(Color, SetRGBKeepAlphaIgnoresTheWordsAlpha)
{
    Color opaque;
    opaque.SetRGBKeepAlpha(0x12345678);
    EXPECT_EQ(opaque.packed, 0xFF345678u);
    EXPECT_EQ(opaque.alpha, 1.0f);
    EXPECT_FALSE(opaque.dirty);

    Color half(0.5f, 1.0f, 1.0f, 1.0f);
    half.SetRGBKeepAlpha(0xFF00FF00);
    EXPECT_EQ(half.packed, 0x8000FF00u);
    EXPECT_EQ(half.alpha, 0.5f);
    EXPECT_EQ(half.green, 1.0f);
    EXPECT_EQ(half.red, 0.0f);
}

TEST(RectF, EdgesAndEmptyBounds)
{
    // GetEdges returns left, top, right and bottom in the four fields of a RectF, so width and
    // height there mean right and bottom. A negative size is put in order: x 10 with width -4
    // spans 6 to 10.
    EXPECT_EQ(RectF(10, 20, -4, 6).GetEdges(), RectF(6, 20, 10, 26));
    EXPECT_EQ(RectF(1, 2, 3, 4).GetEdges(), RectF(1, 2, 4, 6));
    EXPECT_NE(RectF(1, 2, 3, 4), RectF(1, 2, 3, 5));
    // Read as edges, these bounds are inside out: a minimum started from x and y, and a maximum
    // started from width and height, both end on the first point compared with them.
    EXPECT_EQ(g_EmptyBounds.x, FLT_MAX);
    EXPECT_EQ(g_EmptyBounds.y, FLT_MAX);
    EXPECT_EQ(g_EmptyBounds.width, -FLT_MAX);
    EXPECT_EQ(g_EmptyBounds.height, -FLT_MAX);
}

// The left and top edges belong to the rectangle and the right and bottom ones do not, so a point
// on the border between two adjoining rectangles falls in just one of them.
TEST(RectF, ContainsPointIsHalfOpen)
{
    const RectF rect(0, 0, 10, 5);
    EXPECT_TRUE(rect.Contains(0.0f, 0.0f));
    EXPECT_TRUE(rect.Contains(9.99f, 4.99f));
    EXPECT_FALSE(rect.Contains(10.0f, 2.0f));
    EXPECT_FALSE(rect.Contains(2.0f, 5.0f));
    EXPECT_FALSE(rect.Contains(-0.01f, 2.0f));
}

// Unlike the point test, containing a rectangle allows its far edges to coincide with the
// container's. Intersecting needs more than a shared edge, yet a zero-size rectangle strictly
// inside still counts. A negative size in the other rectangle, or a container without width, makes
// both answers false.
TEST(RectF, ContainsAndIntersectsRectangles)
{
    struct Case {
        const char* what;
        RectF a;
        RectF b;
        bool contains;
        bool intersects;
    };
    const Case cases[] = {
        { "inside", RectF(0, 0, 10, 10), RectF(2, 2, 3, 3), true, true },
        { "equal, far edges inclusive", RectF(0, 0, 10, 10), RectF(0, 0, 10, 10), true, true },
        { "partly out", RectF(0, 0, 10, 10), RectF(5, 5, 10, 10), false, true },
        { "side by side", RectF(0, 0, 10, 10), RectF(10, 0, 5, 5), false, false },
        { "left of", RectF(0, 0, 10, 10), RectF(-5, 0, 5, 5), false, false },
        { "empty container", RectF(0, 0, 0, 10), RectF(0, 0, 0, 0), false, false },
        { "negative other", RectF(0, 0, 10, 10), RectF(5, 5, -1, 1), false, false },
        { "zero-size other inside", RectF(0, 0, 10, 10), RectF(5, 5, 0, 0), true, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Contains(c.b), c.contains) << c.what;
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects) << c.what;
    }
}

// Both rectangles cover 10 to 30 on each axis, the second one written from its far corner with
// negative sizes. Inflating moves the origin and size away from the middle in either form, so both
// end up covering 8 to 32 by 7 to 33.
TEST(RectF, InflateGrowsOutwardsWhateverTheSign)
{
    RectF rect(10, 10, 20, 20);
    rect.Inflate(2, 3);
    EXPECT_EQ(rect, RectF(8, 7, 24, 26));
    RectF flipped(30, 30, -20, -20);
    flipped.Inflate(2, 3);
    EXPECT_EQ(flipped, RectF(32, 33, -24, -26));
    EXPECT_EQ(flipped.GetEdges(), RectF(8, 7, 32, 33));
}

// In Matrix3x3(a, b), b acts on the point first. Turning (1, 0) a quarter gives (0, 1), and moving
// that gives (10, 1); moving first gives (11, 0), which then turns into (0, 11).
TEST(Matrix3x3, ProductAppliesTheRightOperandFirst)
{
    Matrix3x3 move;
    move.Translate(10, 0);
    Matrix3x3 turn;
    turn.SetTransform(Point_t<float>(0, 0), 0, 0, kPi / 2, 1, 1, 0, 0);
    const Point_t<float> moved = Matrix3x3(move, turn).Map(Point_t<float>(1, 0));
    EXPECT_NEAR(moved.x, 10.0f, 1e-5f);
    EXPECT_NEAR(moved.y, 1.0f, 1e-5f);
    const Point_t<float> turned = Matrix3x3(turn, move).Map(Point_t<float>(1, 0));
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 11.0f, 1e-5f);

    // Multiply puts its argument on the right, like the two-matrix constructor. The x translation
    // reveals the order: it is 10 for move times turn and about 0 for the reverse.
    Matrix3x3 product(move);
    product.Multiply(turn);
    EXPECT_EQ(product.m02, Matrix3x3(move, turn).m02);
    ExpectNearIdentity(g_IdentityMatrix, 0.0f, "the identity constant");
}

TEST(Matrix3x3, PlacementAboutThePivot)
{
    Matrix3x3 m;
    m.SetTransform(Point_t<float>(10, 10), 5, 7, 0, 1, 1, 0, 0);
    EXPECT_EQ(m.Map(Point_t<float>(0, 0)), Point_t<float>(5, 7)) << "no rotation: a pure move, pivot or not";
    EXPECT_EQ(m.Map(Point_t<float>(3, 4)), Point_t<float>(8, 11));

    // Relative to the pivot, (20, 0) is (10, 0), which a quarter turn makes (0, 10). Adding back
    // the pivot (10, 0) and the position (5, 7) gives (15, 17).
    m.SetTransform(Point_t<float>(10, 0), 5, 7, kPi / 2, 1, 1, 0, 0);
    const Point_t<float> p = m.Map(Point_t<float>(20, 0));
    EXPECT_NEAR(p.x, 15.0f, 1e-4f);
    EXPECT_NEAR(p.y, 17.0f, 1e-4f);
    const Point_t<float> pivot = m.Map(Point_t<float>(10, 0));
    EXPECT_NEAR(pivot.x, 15.0f, 1e-4f) << "the pivot lands on pivot + (x, y)";
    EXPECT_NEAR(pivot.y, 7.0f, 1e-4f);

    // Shear first, then scale: kx moves x by kx * y before the x scale.
    m.SetTransform(Point_t<float>(0, 0), 0, 0, 0, 2, 3, 0.5f, 0.25f);
    // The shear takes (4, 8) to (8, 9), both components using the original coordinates, and the
    // scale then gives (16, 27).
    const Point_t<float> sheared = m.Map(Point_t<float>(4, 8));
    EXPECT_FLOAT_EQ(sheared.x, 2 * (4 + 0.5f * 8));
    EXPECT_FLOAT_EQ(sheared.y, 3 * (8 + 0.25f * 4));
}

TEST(Matrix3x3, TransformTimesInverseIsTheIdentity)
{
    std::mt19937 random(8);
    std::uniform_real_distribution<float> position(-500.0f, 500.0f);
    std::uniform_real_distribution<float> angle(-7.0f, 7.0f);
    // Scales of at least 0.2 and skews within 0.7 keep the determinant well away from zero, since
    // 1 - kx * ky stays above 0.5. Without such limits rounding errors in the inverse could exceed
    // the tolerance.
    std::uniform_real_distribution<float> scale(0.2f, 4.0f);
    std::uniform_real_distribution<float> skew(-0.7f, 0.7f);
    for (int i = 0; i < 200; ++i) {
        const Point_t<float> pivot(position(random), position(random));
        const float x = position(random), y = position(random), theta = angle(random);
        // Odd cases mirror x, so that negative determinants are covered as well.
        const float sx = (i % 2 ? -1.0f : 1.0f) * scale(random), sy = scale(random);
        const float kx = skew(random), ky = skew(random);
        Matrix3x3 forward;
        Matrix3x3 inverse;
        forward.SetTransform(pivot, x, y, theta, sx, sy, kx, ky);
        inverse.SetInverseTransform(pivot, x, y, theta, sx, sy, kx, ky);
        const std::string what = "case " + std::to_string(i);
        ExpectNearIdentity(Matrix3x3(forward, inverse), 2e-3f, what + ", forward x inverse");
        ExpectNearIdentity(Matrix3x3(inverse, forward), 2e-3f, what + ", inverse x forward");
    }
}

// The inverse has to divide by sx * sy * (1 - kx * ky), which is zero in all three cases; in the
// last one 2 * 0.5 is 1. The result must be huge but finite, so no NaN or infinity enters the four
// scale and rotation elements.
TEST(Matrix3x3, DegenerateInverseStaysFinite)
{
    struct Case {
        const char* what;
        float sx, sy, kx, ky;
    };
    for (const Case& c : { Case { "zero x scale", 0, 1, 0, 0 }, Case { "zero y scale", 1, 0, 0, 0 },
             Case { "skews whose product is 1", 1, 1, 2, 0.5f } }) {
        Matrix3x3 inverse;
        inverse.SetInverseTransform(Point_t<float>(3, 4), 10, 20, 0.3f, c.sx, c.sy, c.kx, c.ky);
        for (float value : { inverse.m00, inverse.m01, inverse.m10, inverse.m11 })
            EXPECT_TRUE(std::isfinite(value)) << c.what;
        EXPECT_GT(
            std::fabs(inverse.m00) + std::fabs(inverse.m01) + std::fabs(inverse.m10) + std::fabs(inverse.m11), 1e19f)
            << c.what << ": maps points far away";
    }
}

// The odd size 101 x 51 exposes the rounding: the centre is (50.5, 25.5), and with rounding on it
// drops to (50, 25). The initial 7.7 must be overwritten for all of these kinds.
TEST(AnchorPoint, OffsetsByKind)
{
    struct Case {
        eAnchorPoint kind;
        bool round;
        float x, y;
    };
    const Case cases[] = {
        { ANCHOR_TOPLEFT, true, 0, 0 },
        { ANCHOR_TOP, true, 50, 0 },
        { ANCHOR_TOPRIGHT, true, 101, 0 },
        { ANCHOR_LEFT, true, 0, 25 },
        { ANCHOR_CENTER, true, 50, 25 },
        { ANCHOR_CENTER, false, 50.5f, 25.5f },
        { ANCHOR_RIGHT, false, 101, 25.5f },
        { ANCHOR_BOTTOMLEFT, true, 0, 51 },
        { ANCHOR_BOTTOM, false, 50.5f, 51 },
        { ANCHOR_BOTTOMRIGHT, true, 101, 51 },
    };
    for (const Case& c : cases) {
        AnchorPoint anchor(c.kind, Point_t<float>(7.7f, 7.7f), c.round);
        anchor.ComputeOffset(101, 51);
        EXPECT_EQ(anchor.offset, Point_t<float>(c.x, c.y)) << g_AnchorNames[c.kind] << " rounded " << c.round;
    }
}

// A custom offset keeps its fractions, because ComputeOffset leaves it alone. Rounding goes
// towards negative infinity, so -3.5 becomes -4 rather than -3.
TEST(AnchorPoint, CustomIsNeverRecomputedOtherKindsAreFloored)
{
    AnchorPoint custom(ANCHOR_CUSTOM, Point_t<float>(2.5f, 3.5f));
    custom.ComputeOffset(100, 100);
    EXPECT_EQ(custom.offset, Point_t<float>(2.5f, 3.5f));

    AnchorPoint unknown(static_cast<eAnchorPoint>(12), Point_t<float>(2.5f, -3.5f));
    unknown.ComputeOffset(100, 100);
    EXPECT_EQ(unknown.offset, Point_t<float>(2, -4)) << "an unknown kind keeps its offset, rounded down";
}

TEST(NamesOfAnchorsAndBlendModes, LookUpByIndex)
{
    EXPECT_EQ(FindAnchorName("topleft"), 0);
    EXPECT_EQ(FindAnchorName("center"), ANCHOR_CENTER);
    EXPECT_EQ(FindAnchorName("bottomright"), 8);
    EXPECT_EQ(FindAnchorName("Center"), -1);
    EXPECT_EQ(FindAnchorName(""), -1);
    // Both tables must stay in the same order as the enum, because an index found by name is used
    // as the kind. The list form has one extra null entry that marks its end.
    for (int i = 0; i < kAnchorNameCount; ++i)
        EXPECT_STREQ(g_AnchorNameList[i], g_AnchorNames[i]);
    EXPECT_EQ(g_AnchorNameList[kAnchorNameCount], nullptr);

    EXPECT_EQ(FindBlendModeName("blend"), BLEND_MODE_BLEND);
    EXPECT_EQ(FindBlendModeName("multiply"), 2);
    EXPECT_EQ(FindBlendModeName("copy"), 3);
    EXPECT_EQ(FindBlendModeName("buffer"), 5);
    EXPECT_EQ(FindBlendModeName(""), 6) << "the first empty name";
    EXPECT_EQ(FindBlendModeName("screen"), -1);
}

// The tolerance is 0.001 and the limit itself still counts as zero. Floor rounds down instead of
// truncating, so -0.5 gives -1.
TEST(GeometryMath, ToleranceHelpers)
{
    EXPECT_FALSE(IsNonZero(0.001f));
    EXPECT_TRUE(IsNonZero(-0.0011f));
    EXPECT_TRUE(FloatIsZero(-0.001f));
    EXPECT_FALSE(FloatDiffers(1.0f, 1.0009f));
    EXPECT_TRUE(FloatDiffers(1.0f, 1.002f));
    EXPECT_EQ(Floor(-0.5f), -1.0f);
}

// The result is a - m * floor(a / m): for 7 and -5 the quotient -1.4 floors to -2, leaving -3.
// With a positive modulus the result lies in [0, m). Adding 2 pi to -1e-9 rounds to 2 pi itself in
// a float, so that case has to come out as 0 to stay inside the range.
TEST(GeometryMath, WrapTakesTheSignOfTheModulus)
{
    struct Case {
        float a, m, expected;
    };
    for (const Case& c : { Case { 7, 5, 2 }, Case { -1, 5, 4 }, Case { 5, 5, 0 }, Case { 7, -5, -3 },
             Case { -7, -5, -2 }, Case { kTwoPi, kTwoPi, 0 }, Case { -1e-9f, kTwoPi, 0 } }) {
        const float wrapped = Wrap(c.a, c.m);
        EXPECT_NEAR(wrapped, c.expected, 1e-5f) << c.a << " mod " << c.m;
        if (c.m > 0) {
            EXPECT_TRUE(wrapped >= 0 && wrapped < c.m) << c.a << " mod " << c.m;
        }
    }
    // This value is large enough to survive the addition, so it must land just below 2 pi and not
    // be snapped to 0.
    EXPECT_NEAR(Wrap(-0.0005f, kTwoPi), kTwoPi - 0.0005f, 1e-6f);
}

TEST(GeometryMath, NormalizeAndClosestPoint)
{
    Point_t<float> v(3, 4);
    Normalize(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    Point_t<float> zero(0, 0);
    Normalize(zero);
    EXPECT_EQ(zero, Point_t<float>(0, 0));

    // The return value tells where the projection falls: negative before a, 0 within the segment,
    // positive past b. The output point is clamped to the nearer end in the outer cases.
    const Point_t<float> a(0, 0), b(10, 0);
    Point_t<float> out;
    EXPECT_EQ(ClosestPointOnSegment(a, b, out, Point_t<float>(4, 3)), 0.0f);
    EXPECT_EQ(out, Point_t<float>(4, 0));
    EXPECT_LT(ClosestPointOnSegment(a, b, out, Point_t<float>(-2, 1)), 0.0f);
    EXPECT_EQ(out, a);
    EXPECT_GT(ClosestPointOnSegment(a, b, out, Point_t<float>(13, -1)), 0.0f);
    EXPECT_EQ(out, b);
    EXPECT_EQ(ClosestPointOnSegment(a, a, out, Point_t<float>(1, 1)), 0.0f) << "a segment of no length";
    EXPECT_EQ(out, a);
}

// A count of n steps gives n + 1 samples. With zero tangents the curve is 10 * (3t^2 - 2t^3), so
// the sample at t = 0.25 is 1.5625, below the 2.5 of a straight line. Zero steps give just the
// start value.
TEST(GeometryMath, HermiteSamplesIncludeBothEnds)
{
    std::vector<float> samples;
    HermiteSample(0, 10, 0, 0, 4, samples);
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_FLOAT_EQ(samples[2], 5.0f);
    EXPECT_FLOAT_EQ(samples.back(), 10.0f);
    EXPECT_LT(samples[1], 2.5f) << "zero tangents start slowly";

    samples.clear();
    HermiteSample(0, 10, 10, 10, 2, samples);
    EXPECT_FLOAT_EQ(samples[1], 5.0f) << "tangents equal to the chord give a straight line";

    samples.clear();
    HermiteSample(3, 10, 0, 0, 0, samples);
    EXPECT_EQ(samples, std::vector<float>({ 3.0f }));
}
