#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qor2 {

// Fills fully transparent pixels of a block with the colour of a visible
// neighbour, keeping their alpha 0, so that filtering at the edge of a shape
// does not blend in black. Blocks of at most 2 x 2 are left alone.
void SpreadColorIntoTransparentPixels(uint32_t* origin, int32_t pitchPixels, int32_t width, int32_t height);

// The same spread done as the block's rows are written one after another,
// each row once the row below it is there, while both are still in the
// cache. Which pixels are visible is kept one bit a pixel for the last three
// rows, so that only the pixels at the edge of a shape are looked at.
class BlockColorSpread {
public:
    BlockColorSpread(uint32_t* origin, int32_t pitchPixels, int32_t width, int32_t height);
    // Row y (from 0 down, each once) has been written; opaque when every
    // pixel of it is.
    void RowWritten(int32_t y, bool opaque);

private:
    uint64_t* BitsOf(int32_t y) { return m_Bits.data() + static_cast<size_t>(y % 3) * m_Words; }
    void SpreadRow(int32_t y);

    uint32_t* m_Origin;
    int64_t m_Pitch;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_Words;
    bool m_Active;
    bool m_OpaqueAbove = true;
    std::vector<uint64_t> m_Bits;
};

} // namespace Qor2
