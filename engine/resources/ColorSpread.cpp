#include "engine/resources/ColorSpread.h"

#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Qor2 {
namespace {

constexpr int32_t kBitsPerWord = 64;

bool IsVisible(uint32_t pixel)
{
    return (pixel >> 24) != 0;
}

// The bits of a row's word that stand for pixels of the row.
uint64_t PixelsOfWord(int32_t width, int32_t word)
{
    const int32_t count = width - word * kBitsPerWord;
    return count >= kBitsPerWord ? ~uint64_t { 0 } : (uint64_t { 1 } << count) - 1;
}

// The colour of the first neighbour there that is visible.
void TakeFirstVisible(uint32_t& pixel, std::initializer_list<const uint32_t*> neighbours)
{
    for (const uint32_t* neighbour : neighbours) {
        if (neighbour && IsVisible(*neighbour)) {
            pixel = *neighbour & 0x00FFFFFFu;
            return;
        }
    }
}

} // namespace

void FindVisiblePixels(const uint32_t* row, int32_t width, uint64_t* bits)
{
    for (int32_t word = 0; word * kBitsPerWord < width; ++word) {
        const uint32_t* pixels = row + static_cast<int64_t>(word) * kBitsPerWord;
        const int32_t count = width - word * kBitsPerWord < kBitsPerWord ? width - word * kBitsPerWord : kBitsPerWord;
        uint64_t visible = 0;
        int32_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= count; i += 16) {
            // Sixteen alpha values narrowed to bytes (those above 127 to
            // 127), zero where they were zero.
            const __m128i* at = reinterpret_cast<const __m128i*>(pixels + i);
            const __m128i first
                = _mm_packs_epi32(_mm_srli_epi32(_mm_loadu_si128(at), 24), _mm_srli_epi32(_mm_loadu_si128(at + 1), 24));
            const __m128i second = _mm_packs_epi32(
                _mm_srli_epi32(_mm_loadu_si128(at + 2), 24), _mm_srli_epi32(_mm_loadu_si128(at + 3), 24));
            const int hidden = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_packs_epi16(first, second), zero));
            visible |= static_cast<uint64_t>(~hidden & 0xFFFF) << i;
        }
        for (; i + 4 <= count; i += 4) {
            const __m128i alpha = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)), 24);
            const int hidden = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alpha, zero)));
            visible |= static_cast<uint64_t>(~hidden & 0xF) << i;
        }
#endif
        for (; i < count; ++i)
            visible |= static_cast<uint64_t>(IsVisible(pixels[i])) << i;
        bits[word] = visible;
    }
}

BlockColorSpread::BlockColorSpread(uint32_t* origin, int32_t pitchPixels, int32_t width, int32_t height)
    : m_Origin(origin)
    , m_Pitch(pitchPixels)
    , m_Width(width)
    , m_Height(height)
    , m_Words((width + kBitsPerWord - 1) / kBitsPerWord)
    , m_Active(width > 0 && height > 0 && !(width <= 2 && height <= 2))
{
    if (m_Active)
        m_Bits.resize(static_cast<size_t>(m_Words) * 3);
}

void BlockColorSpread::RowWritten(int32_t y, bool opaque, bool bitsFound)
{
    if (!m_Active)
        return;
    uint64_t* bits = BitsOf(y);
    if (opaque) {
        for (int32_t word = 0; word < m_Words; ++word)
            bits[word] = PixelsOfWord(m_Width, word);
    } else if (!bitsFound) {
        FindVisiblePixels(m_Origin + y * m_Pitch, m_Width, bits);
    }
    // An opaque row has nothing to spread.
    if (y > 0 && !m_OpaqueAbove)
        SpreadRow(y - 1);
    if (y == m_Height - 1 && !opaque)
        SpreadRow(y);
    m_OpaqueAbove = opaque;
}

// Each pixel depends only on which of its neighbours are visible, and a
// filled pixel stays transparent, so the rows can be done in any order; the
// pixels to fill are the hidden ones with a visible neighbour.
void BlockColorSpread::SpreadRow(int32_t y)
{
    uint32_t* row = m_Origin + y * m_Pitch;
    const uint32_t* above = y > 0 ? row - m_Pitch : nullptr;
    const uint32_t* below = y + 1 < m_Height ? row + m_Pitch : nullptr;
    const uint64_t* bits = BitsOf(y);
    const uint64_t* bitsAbove = above ? BitsOf(y - 1) : nullptr;
    const uint64_t* bitsBelow = below ? BitsOf(y + 1) : nullptr;
    const int32_t right = m_Width - 1;
    const bool endRow = y == 0 || y == m_Height - 1;
    for (int32_t word = 0; word < m_Words; ++word) {
        const uint64_t visible = bits[word];
        const uint64_t leftVisible = visible << 1 | (word > 0 ? bits[word - 1] >> 63 : 0);
        const uint64_t rightVisible = visible >> 1 | (word + 1 < m_Words ? bits[word + 1] << 63 : 0);
        uint64_t around = leftVisible | rightVisible;
        if (bitsAbove)
            around |= bitsAbove[word];
        if (bitsBelow)
            around |= bitsBelow[word];
        for (uint64_t todo = ~visible & around & PixelsOfWord(m_Width, word); todo != 0; todo &= todo - 1) {
            const int32_t x = word * kBitsPerWord + __builtin_ctzll(todo);
            const uint32_t* left = x > 0 ? &row[x - 1] : nullptr;
            const uint32_t* next = x < right ? &row[x + 1] : nullptr;
            const uint32_t* up = above ? &above[x] : nullptr;
            const uint32_t* down = below ? &below[x] : nullptr;
            // Along the row first, then across it; at the two ends of the
            // rows in between, above first.
            if (endRow || (left && next))
                TakeFirstVisible(row[x], { left, next, up, down });
            else
                TakeFirstVisible(row[x], { up, next, left, down });
        }
    }
}

void SpreadColorIntoTransparentPixels(uint32_t* origin, int32_t pitchPixels, int32_t width, int32_t height)
{
    BlockColorSpread spread(origin, pitchPixels, width, height);
    for (int32_t y = 0; y < height; ++y)
        spread.RowWritten(y, false);
}

} // namespace Qor2
