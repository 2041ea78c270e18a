#pragma once
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/VertexBufferSlice.h"
#include "platform/SoftDeviceTypes.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

// Which target pixels a slice may cover, for a back end that draws a frame
// only in the parts that changed: a slice that reaches none of them is left
// out, and one that does is drawn in the parts it reaches (ScissorsFor).
// Reaches are rectangles of target pixels, right and bottom included.

// Every pixel, and then some: for a clear, and for a slice whose vertices
// cannot be told.
Platform::Rect ReachEverywhere();

// Within a pixel of the bounds of the slice's vertices (capacity: the
// vertices the buffer holds). indices: the slice's own, from its first, when
// it is drawn through them. Everywhere for positions that are not finite,
// and for an index outside the slice's vertices, which draws whatever the
// vertex array holds there.
Platform::Rect ReachOf(
    const VertexBufferSlice& slice, const BatchVertex* vertices, const uint16_t* indices, int32_t capacity);

// part: right and bottom excluded, as the frame's changed parts are.
bool Reaches(const Platform::Rect& reach, const Platform::Rect& part);

// The scissor rectangles to draw a slice in: the parts it reaches, cut to
// its reach, with any that together make one rectangle joined into it (a
// sprite over two changed rows of tiles is drawn once). The slice's pixels
// in them are the same as in the parts. parts: disjoint, right and bottom
// excluded, as are the rectangles given.
void ScissorsFor(
    const Platform::Rect& reach, const std::vector<Platform::Rect>& parts, std::vector<Platform::Rect>& scissors);

// The slice's scissors (ScissorsFor) hold every pixel of its reach within
// the target (right and bottom excluded): drawn once without them, it puts
// the same pixels where they do and none anywhere else.
bool ScissorsHoldReach(
    const Platform::Rect& reach, const Platform::Rect& target, const std::vector<Platform::Rect>& scissors);

} // namespace Qor2
