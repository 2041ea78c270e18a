/*
 * Cuts textured rectangles, each given as two indexed triangles, to a set of parts, and builds new
 * vertices and indices that cover only what lies inside them. CutRectanglesToParts checks the
 * input, then takes the indices six at a time: RectangleOf accepts only an upright rectangle of
 * one colour, and CutRectangle appends its piece for each part it reaches. The pieces of all
 * rectangles gather in the same two output vectors, in the order of the rectangles.
 */
#include "engine/graphics/RendererOpenGLCut.h"

#include <algorithm>
#include <cstring>

namespace Qor2 {
namespace {

// Corner c is right of the left edge when c & 1 and below the top when c & 2.
constexpr int kTopLeft = 0;
constexpr int kBottomRight = 3;
constexpr int kCorners = 4;
// The last vertex that 16-bit indices reach.
constexpr size_t kIndexable = 65536;

// Points into the caller's vertices, so it is valid only while they stay in place.
struct UprightRectangle {
    const GLArrayVertex* corner[kCorners];
};

bool SameColor(const GLArrayVertex& a, const GLArrayVertex& b)
{
    return std::memcmp(a.color, b.color, sizeof a.color) == 0;
}

// The corners a triangle of the rectangle's indices leaves out, as bits.
int CornersLeftOut(const uint16_t* triangle, const uint16_t (&cornerIndex)[kCorners])
{
    int covered = 0;
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < kCorners; ++c) {
            if (triangle[i] == cornerIndex[c])
                covered |= 1 << c;
        }
    }
    // A triangle on corners 0, 1 and 2 covers 0b0111 and gives 0b1000; one that repeats an index
    // gives two or more bits and so matches no opposite pair.
    return ~covered & 0xF;
}

// The two triangles of indices[0..5] as one upright rectangle.
bool RectangleOf(const GLArrayVertex* vertices, const uint16_t* indices, UprightRectangle& rectangle)
{
    uint16_t distinct[kCorners];
    int count = 0;
    // Vertices count as distinct by index, not by position, so two triangles that don't share
    // exactly two indices are refused.
    for (int i = 0; i < 6; ++i) {
        if (std::find(distinct, distinct + count, indices[i]) != distinct + count)
            continue;
        if (count == kCorners)
            return false;
        distinct[count++] = indices[i];
    }
    if (count != kCorners)
        return false;
    float left = vertices[distinct[0]].x;
    float right = left;
    float top = vertices[distinct[0]].y;
    float bottom = top;
    for (const uint16_t index : distinct) {
        left = std::min(left, vertices[index].x);
        right = std::max(right, vertices[index].x);
        top = std::min(top, vertices[index].y);
        bottom = std::max(bottom, vertices[index].y);
    }
    // Negated so that a NaN bound is refused too, along with empty rectangles.
    if (!(left < right && top < bottom))
        return false;
    uint16_t cornerIndex[kCorners] = {};
    int found = 0;
    for (const uint16_t index : distinct) {
        const GLArrayVertex& vertex = vertices[index];
        // Exact comparison holds here, as the bounds were copied from these same vertices; a
        // turned or skewed shape fails it.
        if ((vertex.x != left && vertex.x != right) || (vertex.y != top && vertex.y != bottom))
            return false;
        const int c = (vertex.x == right ? 1 : 0) | (vertex.y == bottom ? 2 : 0);
        if (found & (1 << c))
            return false;
        found |= 1 << c;
        cornerIndex[c] = index;
        rectangle.corner[c] = &vertex;
    }
    // Each triangle leaves out one corner; together they cover the
    // rectangle once only when those corners are opposite.
    const int first = CornersLeftOut(indices, cornerIndex);
    const int second = CornersLeftOut(indices + 3, cornerIndex);
    const bool opposite = (first == 0b0001 && second == 0b1000) || (first == 0b1000 && second == 0b0001)
        || (first == 0b0010 && second == 0b0100) || (first == 0b0100 && second == 0b0010);
    if (!opposite)
        return false;
    const auto& corner = rectangle.corner;
    // With one colour, u depending on x alone and v on y alone, a piece's coordinates can be
    // worked out per axis. A mirrored picture passes, a quarter-turned one does not.
    return SameColor(*corner[0], *corner[1]) && SameColor(*corner[0], *corner[2]) && SameColor(*corner[0], *corner[3])
        && corner[0]->u == corner[2]->u && corner[1]->u == corner[3]->u && corner[0]->v == corner[1]->v
        && corner[2]->v == corner[3]->v;
}

// The coordinate at a place between two edges; an edge's own where the
// place is on it.
float Between(float place, float from, float to, float fromValue, float toValue)
{
    if (place == from)
        return fromValue;
    if (place == to)
        return toValue;
    // Place 15 between 10 and 30, with values 0 to 64, gives 0 + 64 * 0.25 = 16.
    return fromValue + (toValue - fromValue) * ((place - from) / (to - from));
}

// The rectangle's pieces in the parts, after those of the rectangles before.
bool CutRectangle(const UprightRectangle& rectangle, const std::vector<Platform::Rect>& parts,
    std::vector<GLArrayVertex>& cutVertices, std::vector<uint16_t>& cutIndices)
{
    const GLArrayVertex& topLeft = *rectangle.corner[kTopLeft];
    const GLArrayVertex& bottomRight = *rectangle.corner[kBottomRight];
    // Each part gets its own piece, so parts that overlap would have their shared pixels drawn
    // twice.
    for (const Platform::Rect& part : parts) {
        // Vertex positions lie half a unit below the parts' whole edges: a rectangle from -0.5 to
        // 99.5 cut to a part from 10 to 20 becomes 9.5 to 19.5.
        const float left = std::max(topLeft.x, static_cast<float>(part.left) - 0.5f);
        const float right = std::min(bottomRight.x, static_cast<float>(part.right) - 0.5f);
        const float top = std::max(topLeft.y, static_cast<float>(part.top) - 0.5f);
        const float bottom = std::min(bottomRight.y, static_cast<float>(part.bottom) - 0.5f);
        if (!(left < right && top < bottom))
            continue;
        // The last piece that fits starts at 65532 and ends at 65535, so the casts to 16 bits
        // never wrap.
        if (cutVertices.size() + kCorners > kIndexable)
            return false;
        const auto first = static_cast<uint16_t>(cutVertices.size());
        for (int c = 0; c < kCorners; ++c) {
            GLArrayVertex piece = topLeft;
            piece.x = (c & 1) ? right : left;
            piece.y = (c & 2) ? bottom : top;
            piece.u = Between(piece.x, topLeft.x, bottomRight.x, topLeft.u, bottomRight.u);
            piece.v = Between(piece.y, topLeft.y, bottomRight.y, topLeft.v, bottomRight.v);
            cutVertices.push_back(piece);
        }
        // Both triangles wind the same way, whatever the winding of the source.
        for (const int c : { 0, 1, 2, 1, 3, 2 })
            cutIndices.push_back(static_cast<uint16_t>(first + c));
    }
    return true;
}

} // namespace

// The source vertices must not lie in cutVertices, which is cleared and grows here.
bool CutRectanglesToParts(const GLArrayVertex* vertices, int32_t capacity, const uint16_t* indices, int32_t indexCount,
    const std::vector<Platform::Rect>& parts, std::vector<GLArrayVertex>& cutVertices,
    std::vector<uint16_t>& cutIndices)
{
    cutVertices.clear();
    cutIndices.clear();
    if (!vertices || !indices || indexCount <= 0 || indexCount % 6 != 0)
        return false;
    for (int32_t i = 0; i < indexCount; ++i) {
        // Checked for the whole list before any vertex is read through an index.
        if (indices[i] >= capacity)
            return false;
    }
    for (int32_t i = 0; i < indexCount; i += 6) {
        UprightRectangle rectangle;
        if (!RectangleOf(vertices, indices + i, rectangle)
            || !CutRectangle(rectangle, parts, cutVertices, cutIndices)) {
            // Pieces of earlier rectangles may be there already; they go, so that a refused slice
            // leaves nothing half cut.
            cutVertices.clear();
            cutIndices.clear();
            return false;
        }
    }
    // The outputs may be empty here, when no rectangle reaches a part: then there is nothing to
    // draw, unlike a refusal.
    return true;
}

} // namespace Qor2
