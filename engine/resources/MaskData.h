#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qor2 {

// A hit-mask matrix: one byte, one ARGB word or one bit per pixel, row by
// row. Bits run on as one sequence across rows, most significant bit first.
class MaskData {
public:
    // Allocates width x height entries of the given size (8, 32 or 1 bits),
    // all 0; a negative size counts as 0.
    MaskData(int32_t width, int32_t height, int32_t bitsPerEntry);
    virtual ~MaskData() = default;

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetBitsPerEntry() const { return m_BitsPerEntry; }
    uint8_t* GetBits() { return m_Bits.data(); }
    const uint8_t* GetBits() const { return m_Bits.data(); }
    size_t GetByteCount() const { return m_Bits.size(); }

    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    // 0 outside the matrix or when the matrix holds no bytes.
    uint8_t GetByte(int32_t x, int32_t y) const;
    // 0 outside the matrix or when the matrix holds no words.
    uint32_t GetWord(int32_t x, int32_t y) const;
    // False outside the matrix or when the matrix holds no bits.
    bool TestBit(int32_t x, int32_t y) const;

    // Turns a byte matrix into bits: set where the byte is at least the
    // threshold (a fraction of 255, clamped to 0..1). Nothing happens to a
    // matrix of another size.
    void ConvertToBits(float threshold);

private:
    std::vector<uint8_t> m_Bits;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_BitsPerEntry;
};

} // namespace Qor2
