#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qor2 {

// Fills fully transparent pixels of a block with the colour of a visible
// neighbour, keeping their alpha 0, so that filtering at the edge of a shape
// does not blend in black. Blocks of at most 2 x 2 are left alone.
void SpreadColorIntoTransparentPixels(uint32_t* origin, int32_t pitchPixels, int32_t width, int32_t height);

// A bit a pixel of the row, 64 a word from its lowest bit, set where the
// pixel is visible (alpha above 0); no bit past the row's end.
void FindVisiblePixels(const uint32_t* row, int32_t width, uint64_t* bits);

// The same spread done as the block's rows are written one after another,
// each row once the row below it is there, while both are still in the
// cache. Which pixels are visible is kept one bit a pixel for the last three
// rows, so that only the pixels at the edge of a shape are looked at.
class BlockColorSpread {
public:
    BlockColorSpread(uint32_t* origin, int32_t pitchPixels, int32_t width, int32_t height);
    // Where RowWritten(y) looks for which pixels of row y are visible, for
    // a writer that finds them as it writes the row; null when the block is
    // left alone.
    uint64_t* VisibleBitsOf(int32_t y) { return m_Active ? BitsOf(y) : nullptr; }
    // Row y (from 0 down, each once) has been written; opaque when every
    // pixel of it is; bitsFound when VisibleBitsOf(y) already holds them.
    void RowWritten(int32_t y, bool opaque, bool bitsFound = false);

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
