#pragma once
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/VertexBufferSlice.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

// What the last frame put on screen, written out as its slices with the
// vertices and indices they cover and the count of picture changes, so that
// a frame that would put exactly the same there can be left out. Compared
// byte for byte: no frame that differs is ever taken for the last one.
class FrameRecord {
public:
    // Records the frame; true when it equals the frame recorded before.
    bool RecordAndCompare(const VertexBufferSlice* slices, int32_t count, const BatchVertex* vertices,
        const uint16_t* indices, uint64_t pictureChanges);
    // The next frame counts as new whatever it holds.
    void Forget() { m_Valid = false; }

private:
    void Append(const void* data, size_t size);

    std::vector<uint8_t> m_Last;
    std::vector<uint8_t> m_Current;
    bool m_Valid = false;
};

} // namespace Qor2
