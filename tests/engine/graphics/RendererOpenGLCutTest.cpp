#include "engine/graphics/RendererOpenGLCut.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Qor2::GLArrayVertex;
using Qor2::Platform::Rect;

GLArrayVertex Vertex(float x, float y, float u, float v, uint8_t red = 200)
{
    return GLArrayVertex { x, y, { red, 100, 50, 255 }, u, v };
}

// Rectangles as the drawing context records a picture at its own size: the
// vertices half a pixel before the pixel edges of (left, top)-(right,
// bottom), in top-left, top-right, bottom-right, bottom-left order, drawn as
// two triangles that share the diagonal from top-left to bottom-right.
struct Rectangles {
    std::vector<GLArrayVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<GLArrayVertex> cut;
    std::vector<uint16_t> cutIndices;

    Rectangles& Add(float left, float top, float right, float bottom)
    {
        const auto first = static_cast<uint16_t>(vertices.size());
        for (const auto& [x, y] :
            { std::pair(left, top), std::pair(right, top), std::pair(right, bottom), std::pair(left, bottom) })
            vertices.push_back(Vertex(x - 0.5f, y - 0.5f, x - left, y - top));
        for (const int corner : { 0, 1, 2, 0, 2, 3 })
            indices.push_back(static_cast<uint16_t>(first + corner));
        return *this;
    }

    bool Cut(const std::vector<Rect>& parts)
    {
        return Qor2::CutRectanglesToParts(vertices.data(), static_cast<int32_t>(vertices.size()), indices.data(),
            static_cast<int32_t>(indices.size()), parts, cut, cutIndices);
    }
};

// The piece at cut[first..first + 3]: its corners and the texels there.
void ExpectPiece(const Rectangles& rectangles, size_t first, float left, float top, float right, float bottom, float u0,
    float v0, float u1, float v1)
{
    ASSERT_LE(first + 4, rectangles.cut.size());
    for (size_t c = 0; c < 4; ++c) {
        const GLArrayVertex& vertex = rectangles.cut[first + c];
        SCOPED_TRACE(testing::Message() << "corner " << c);
        EXPECT_EQ(vertex.x, (c & 1) ? right : left);
        EXPECT_EQ(vertex.y, (c & 2) ? bottom : top);
        EXPECT_FLOAT_EQ(vertex.u, (c & 1) ? u1 : u0);
        EXPECT_FLOAT_EQ(vertex.v, (c & 2) ? v1 : v0);
        EXPECT_EQ(vertex.color[0], 200);
        EXPECT_EQ(vertex.color[3], 255);
    }
    const std::vector<uint16_t> triangles(rectangles.cutIndices.begin() + static_cast<long>(first / 4 * 6),
        rectangles.cutIndices.begin() + static_cast<long>(first / 4 * 6 + 6));
    const auto base = static_cast<uint16_t>(first);
    EXPECT_EQ(triangles,
        (std::vector<uint16_t> { base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 3),
            uint16_t(base + 2) }));
}

// Pixels (10, 4)-(50, 20) over two parts side by side and one they miss:
// a piece in each part they reach, its edges half a pixel before the
// part's, its texels where the picture has them.
TEST(RendererOpenGLCut, ARectangleIsCutIntoAPieceInEachPartItReaches)
{
    Rectangles rectangles;
    rectangles.Add(10.0f, 4.0f, 50.0f, 20.0f);
    ASSERT_TRUE(rectangles.Cut({ Rect { 0, 0, 32, 32 }, Rect { 0, 32, 32, 64 }, Rect { 32, 8, 64, 16 } }));
    ASSERT_EQ(rectangles.cut.size(), 8u);
    ASSERT_EQ(rectangles.cutIndices.size(), 12u);
    ExpectPiece(rectangles, 0, 9.5f, 3.5f, 31.5f, 19.5f, 0.0f, 0.0f, 22.0f, 16.0f);
    ExpectPiece(rectangles, 4, 31.5f, 7.5f, 49.5f, 15.5f, 22.0f, 4.0f, 40.0f, 12.0f);
}

// Pieces keep their rectangles' order, which blending needs; a rectangle in
// no part leaves none.
TEST(RendererOpenGLCut, PiecesFollowTheirRectanglesInOrder)
{
    Rectangles rectangles;
    rectangles.Add(40.0f, 0.0f, 48.0f, 40.0f).Add(100.0f, 100.0f, 110.0f, 110.0f).Add(0.0f, 10.0f, 40.0f, 20.0f);
    const std::vector<Rect> parts { Rect { 32, 0, 64, 32 }, Rect { 0, 0, 32, 32 }, Rect { 32, 32, 64, 64 } };
    ASSERT_TRUE(rectangles.Cut(parts));
    ASSERT_EQ(rectangles.cut.size(), 16u);
    ExpectPiece(rectangles, 0, 39.5f, -0.5f, 47.5f, 31.5f, 0.0f, 0.0f, 8.0f, 32.0f);
    ExpectPiece(rectangles, 4, 39.5f, 31.5f, 47.5f, 39.5f, 0.0f, 32.0f, 8.0f, 40.0f);
    ExpectPiece(rectangles, 8, 31.5f, 9.5f, 39.5f, 19.5f, 32.0f, 0.0f, 40.0f, 10.0f);
    ExpectPiece(rectangles, 12, -0.5f, 9.5f, 31.5f, 19.5f, 0.0f, 0.0f, 32.0f, 10.0f);

    Rectangles outside;
    outside.Add(100.0f, 100.0f, 110.0f, 110.0f);
    EXPECT_TRUE(outside.Cut(parts));
    EXPECT_TRUE(outside.cut.empty());
    EXPECT_TRUE(outside.cutIndices.empty());
}

// Whatever is not a list of upright rectangles with one colour and texels
// running along x and y is left to the scissors, and nothing of it is cut,
// even after rectangles that could be.
TEST(RendererOpenGLCut, WhatIsNoUprightRectangleIsNotCut)
{
    struct Case {
        const char* name;
        void (*spoil)(Rectangles&);
    };
    const Case cases[] = {
        { "turned a little",
            [](Rectangles& r) {
                r.vertices[4].x += 0.25f;
                r.vertices[5].y += 0.25f;
            } },
        { "its triangles overlap", [](Rectangles& r) { r.indices[11] = 5; } },
        { "one triangle twice",
            [](Rectangles& r) { std::copy(r.indices.begin() + 6, r.indices.begin() + 9, r.indices.begin() + 9); } },
        { "one corner another colour", [](Rectangles& r) { r.vertices[6].color[0] = 10; } },
        { "its picture turned within it", [](Rectangles& r) { std::swap(r.vertices[5].u, r.vertices[7].u); } },
        { "no width", [](Rectangles& r) { r.vertices[5].x = r.vertices[6].x = r.vertices[4].x; } },
        { "an index past the vertices", [](Rectangles& r) { r.indices[10] = 8; } },
        { "a lone triangle", [](Rectangles& r) { r.indices.resize(9); } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Rectangles rectangles;
        rectangles.Add(2.0f, 2.0f, 20.0f, 20.0f).Add(10.0f, 10.0f, 40.0f, 40.0f);
        test.spoil(rectangles);
        EXPECT_FALSE(rectangles.Cut({ Rect { 0, 0, 32, 32 }, Rect { 32, 32, 64, 64 } }));
        EXPECT_TRUE(rectangles.cut.empty());
        EXPECT_TRUE(rectangles.cutIndices.empty());
    }
}

// More pieces than 16-bit indices reach are not cut.
TEST(RendererOpenGLCut, PiecesBeyondSixteenBitIndicesAreNotCut)
{
    Rectangles rectangles;
    for (int i = 0; i < 8192; ++i)
        rectangles.Add(30.0f, 0.0f, 34.0f, 4.0f);
    const std::vector<Rect> parts { Rect { 0, 0, 32, 32 }, Rect { 32, 0, 64, 32 } };
    ASSERT_TRUE(rectangles.Cut(parts)) << "16,384 pieces fill the indices";
    EXPECT_EQ(rectangles.cut.size(), 65536u);
    rectangles.Add(30.0f, 0.0f, 34.0f, 4.0f);
    EXPECT_FALSE(rectangles.Cut(parts));
    EXPECT_TRUE(rectangles.cut.empty());
}

} // namespace
