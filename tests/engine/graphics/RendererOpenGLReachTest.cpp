/*
 * Checks how a slice of recorded vertices is confined to the parts of a frame being drawn. A
 * slice's vertices and indices become a reach, a rectangle of pixels whose right and bottom are
 * included, while parts and scissors exclude theirs. The reach is tested against a part, then cut
 * by a list of parts into scissor rectangles, and those are checked for covering the reach inside
 * the target. The expected values pin down the one-pixel step between the two conventions, and
 * that a reach which can't be bounded counts as everywhere.
 */
#include "engine/graphics/RendererOpenGLReach.h"

#include "platform/SoftRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Qor2::BatchVertex;
using Qor2::Platform::Rect;

// A quad as the drawing context records it: its vertices half a pixel
// before the pixel edges of (left, top)-(right, bottom), after four vertices
// of another slice.
struct Quad {
    std::vector<BatchVertex> vertices;
    // Indices count from the start of the whole vertex array, not from the slice, so the quad's
    // corners are 4 to 7. The two triangles share the diagonal 4-6.
    std::vector<uint16_t> indices { 4, 5, 6, 4, 6, 7 };
    Qor2::VertexBufferSlice slice;

    Quad(float left, float top, float right, float bottom)
    {
        // These four lie far from the quad on purpose. Were they counted, a quad at (2, 40)-(20,
        // 48) would seem to stretch to 500 both ways and so cross kPart, which it must miss.
        vertices.resize(4, BatchVertex { 500.0f, 500.0f, 0, 0, 0, 0 });
        for (const auto& [x, y] :
            { std::pair(left, top), std::pair(right, top), std::pair(right, bottom), std::pair(left, bottom) })
            vertices.push_back(BatchVertex { x - 0.5f, y - 0.5f, 0, 0xFFFFFFFF, 0, 0 });
        slice.firstVertex = 4;
        slice.vertexCount = 4;
        slice.indexCount = 6;
    }

    Rect Reach() const
    {
        return Qor2::ReachOf(slice, vertices.data(), indices.data(), static_cast<int32_t>(vertices.size()));
    }
};

// The part of the frame left of which a quad's pixels end, or in which they
// begin: right and bottom excluded.
constexpr Rect kPart { 32, 32, 64, 64 };

// With vertices half a pixel early, a right edge of 33 is recorded as 32.5 and the last column
// drawn is 32, the part's first. The quads that must miss stay at least 12 pixels away, so a reach
// rounded outwards by a pixel still passes. A coordinate that is not finite gives no usable bound,
// so such a quad must count as reaching the part.
TEST(RendererOpenGLReach, AQuadReachesThePartsItsPixelsFallIn)
{
    struct Case {
        const char* name;
        Quad quad;
        bool reaches;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Case cases[] = {
        { "its last column the part's first", Quad(20.0f, 40.0f, 33.0f, 48.0f), true },
        { "its first row the part's last", Quad(40.0f, 63.0f, 48.0f, 70.0f), true },
        { "between pixels, over the part's first column", Quad(20.25f, 40.0f, 32.75f, 48.0f), true },
        { "well left of the part", Quad(2.0f, 40.0f, 20.0f, 48.0f), false },
        { "well below the part", Quad(40.0f, 80.0f, 48.0f, 90.0f), false },
        { "far away, one corner not a number", Quad(200.0f, 200.0f, 210.0f, nan), true },
        { "far away, one corner infinitely far", Quad(200.0f, 200.0f, std::numeric_limits<float>::infinity(), 210.0f),
            true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Qor2::Reaches(c.quad.Reach(), kPart), c.reaches) << c.name;
}

// Through its indices a slice draws what the vertex array holds at the
// vertices they name, wherever that is.
TEST(RendererOpenGLReach, AnIndexOutsideTheSliceReachesEverywhere)
{
    Quad far(200.0f, 200.0f, 210.0f, 210.0f);
    ASSERT_FALSE(Qor2::Reaches(far.Reach(), kPart));
    // Vertex 3 is at (500, 500), as far from kPart as the quad is. A box merely widened to hold it
    // would still miss the part, so only a reach of everywhere passes.
    far.indices[5] = 3;
    EXPECT_TRUE(Qor2::Reaches(far.Reach(), kPart));
    const Rect everywhere = Qor2::ReachEverywhere();
    EXPECT_TRUE(Qor2::Reaches(everywhere, Rect { 0, 0, 1, 1 }));
    EXPECT_TRUE(Qor2::Reaches(everywhere, Rect { 4000, 3000, 4096, 3072 }));
}

// A slice is drawn once in each scissor; the scissors must hold exactly the
// parts' pixels within its reach, in as few rectangles as they make.
TEST(RendererOpenGLReach, ScissorsJoinThePartsASliceReachesWhereTheyMakeOneRectangle)
{
    struct Case {
        const char* name;
        Rect reach; // right and bottom included
        std::vector<Rect> parts;
        std::vector<Rect> scissors;
    };
    const Case cases[] = {
        { "over two rows of tiles of different widths", Rect { 40, 20, 50, 40 },
            { Rect { 0, 0, 96, 32 }, Rect { 32, 32, 64, 64 } }, { Rect { 40, 20, 51, 41 } } },
        { "over an L of tiles, wider than its lower row", Rect { 20, 20, 50, 40 },
            { Rect { 0, 0, 96, 32 }, Rect { 32, 32, 64, 64 } }, { Rect { 20, 20, 51, 32 }, Rect { 32, 32, 51, 41 } } },
        { "a corner that joins only once the other two have", Rect { 0, 0, 63, 63 },
            { Rect { 0, 32, 64, 64 }, Rect { 0, 0, 32, 32 }, Rect { 32, 0, 64, 32 } }, { Rect { 0, 0, 64, 64 } } },
        { "beside every part", Rect { 70, 0, 90, 20 }, { Rect { 0, 0, 64, 64 } }, {} },
        { "everywhere (a clear), parts apart", Qor2::ReachEverywhere(),
            { Rect { 0, 0, 32, 32 }, Rect { 64, 0, 96, 32 } }, { Rect { 0, 0, 32, 32 }, Rect { 64, 0, 96, 32 } } },
    };
    // Starts with a stale rectangle and is reused by each case, so ScissorsFor has to replace what
    // the vector held, also when the result is empty.
    std::vector<Rect> scissors { Rect { 1, 2, 3, 4 } };
    for (const Case& c : cases) {
        Qor2::ScissorsFor(c.reach, c.parts, scissors);
        // The order of the scissors is left open. This form of is_permutation also compares the
        // lengths, so a surplus or missing rectangle fails.
        EXPECT_TRUE(std::is_permutation(
            scissors.begin(), scissors.end(), c.scissors.begin(), c.scissors.end(), Qor2::Platform::SameRect))
            << c.name;
    }
}

// Only the reach's pixels inside the target need covering: (100, 80)-(140, 120) shrinks to the
// columns up to 127 and rows up to 95, which the part at that corner holds. An included right of
// 63 fits a part ending at 64, while 64 is one column too far.
TEST(RendererOpenGLReach, ScissorsHoldAReachWhenTheyCoverAllOfItInTheTarget)
{
    struct Case {
        const char* name;
        Rect reach; // right and bottom included
        std::vector<Rect> parts;
        bool held;
    };
    constexpr Rect kTarget { 0, 0, 128, 96 };
    const Case cases[] = {
        { "inside one part", Rect { 40, 40, 50, 50 }, { kPart }, true },
        { "on the part's last pixels", Rect { 32, 32, 63, 63 }, { kPart }, true },
        { "a pixel past the part", Rect { 40, 40, 64, 50 }, { kPart }, false },
        { "across two parts side by side", Rect { 40, 40, 70, 50 }, { kPart, Rect { 64, 32, 96, 64 } }, true },
        { "across two parts with a gap between", Rect { 40, 40, 70, 50 }, { kPart, Rect { 65, 32, 96, 64 } }, false },
        { "past the target's edge, inside the part at it", Rect { 100, 80, 140, 120 }, { Rect { 96, 64, 128, 96 } },
            true },
        { "everywhere, while parts cover the target", Qor2::ReachEverywhere(), { kTarget }, true },
        { "everywhere, while parts cover some of it", Qor2::ReachEverywhere(), { kPart }, false },
    };
    std::vector<Rect> scissors;
    for (const Case& c : cases) {
        Qor2::ScissorsFor(c.reach, c.parts, scissors);
        EXPECT_EQ(Qor2::ScissorsHoldReach(c.reach, kTarget, scissors), c.held) << c.name;
    }
}

} // namespace
