#pragma once
#include "platform/SoftDeviceTypes.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

// A vertex as OpenGL's vertex arrays read it: the colour as bytes in red,
// green, blue, alpha order, texture coordinates in texels until the renderer
// makes them fractions of the texture.
struct GLArrayVertex {
    float x;
    float y;
    uint8_t color[4];
    float u;
    float v;
};

// A slice that reaches parts of a limited frame costs a draw per part when
// each is a scissor, and a draw, or a change of the scissor, costs the
// driver far more than its pixels. Where the slice is a list of upright
// rectangles, each with one colour and its texture coordinates running with
// x across and with y down, it is cut to the parts here instead and drawn
// once, without a scissor: cutVertices and cutIndices then hold each
// rectangle's pieces, rectangle by rectangle.
//
// Pixel centres lie on whole units and parts are whole pixels (right and
// bottom excluded), so a piece covers exactly the rectangle's pixels in its
// part. Texture coordinates at the cuts come out within a rounding of the
// rectangle's own: the caller cuts only what it samples nearest on texel
// centres, where such a rounding picks the same texel.
//
// False, and nothing cut, for anything else: a triangle of no rectangle, a
// rectangle whose two triangles overlap, colours or coordinates that vary
// otherwise, an index at or past capacity, more pieces than 16-bit indices
// reach.
bool CutRectanglesToParts(const GLArrayVertex* vertices, int32_t capacity, const uint16_t* indices, int32_t indexCount,
    const std::vector<Platform::Rect>& parts, std::vector<GLArrayVertex>& cutVertices,
    std::vector<uint16_t>& cutIndices);

} // namespace Qor2
