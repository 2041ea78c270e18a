/*
 * Keeps the matrix in one flat byte vector and reads it through getters that check entry size and
 * bounds first. A byte matrix can become a bit matrix in place, after which GetByte returns 0 and
 * TestBit starts to answer.
 */
#include "engine/resources/MaskData.h"

#include <cstring>

namespace Qor2 {

MaskData::MaskData(int32_t width, int32_t height, int32_t bitsPerEntry)
    : m_Width(width > 0 ? width : 0)
    , m_Height(height > 0 ? height : 0)
    , m_BitsPerEntry(bitsPerEntry)
{
    const size_t entries = static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height);
    // Bits are rounded up to whole bytes: 10 x 3 pixels need 30 bits, so 4 bytes.
    m_Bits.assign(bitsPerEntry == 1 ? (entries + 7) / 8 : entries * static_cast<size_t>(bitsPerEntry / 8), 0);
}

uint8_t MaskData::GetByte(int32_t x, int32_t y) const
{
    if (m_BitsPerEntry != 8 || !Contains(x, y))
        return 0;
    return m_Bits[static_cast<size_t>(y) * m_Width + x];
}

uint32_t MaskData::GetWord(int32_t x, int32_t y) const
{
    if (m_BitsPerEntry != 32 || !Contains(x, y))
        return 0;
    uint32_t word = 0;
    std::memcpy(&word, &m_Bits[(static_cast<size_t>(y) * m_Width + x) * 4], sizeof(word));
    return word;
}

bool MaskData::TestBit(int32_t x, int32_t y) const
{
    if (m_BitsPerEntry != 1 || !Contains(x, y))
        return false;
    // With width 10, pixel (3, 1) has index 13: byte 1, shifted right by 2.
    const size_t index = static_cast<size_t>(y) * m_Width + x;
    return (m_Bits[index / 8] >> (7 - index % 8)) & 1;
}

void MaskData::ConvertToBits(float threshold)
{
    if (m_BitsPerEntry != 8)
        return;
    // A threshold of 0.5 gives the limit 128; 0 gives the limit 0, which sets every bit.
    float scaled = threshold * 255.0f + 0.5f;
    // Written so that a threshold that is no number counts as 0.
    scaled = !(scaled > 0.0f) ? 0.0f : (scaled > 255.0f ? 255.0f : scaled);
    const uint8_t limit = static_cast<uint8_t>(scaled);
    const size_t entries = static_cast<size_t>(m_Width) * m_Height;
    std::vector<uint8_t> bits((entries + 7) / 8, 0);
    for (size_t i = 0; i < entries; ++i) {
        if (m_Bits[i] >= limit)
            bits[i / 8] |= static_cast<uint8_t>(0x80u >> (i % 8));
    }
    m_Bits.swap(bits);
    m_BitsPerEntry = 1;
}

} // namespace Qor2
