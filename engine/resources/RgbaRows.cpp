/*
 * Converts rows of RGBA bytes to words with alpha highest and blue lowest, gathering the AND of
 * the alphas and, when asked, a bitmap of the visible pixels. ConvertRgbaRow chooses between a
 * plain loop and an AVX2 form that takes eight pixels a step and leaves the remainder to
 * ConvertRest. The input bytes need no alignment, since they are read by memcpy or unaligned
 * loads.
 */
#include "engine/resources/RgbaRows.h"

#include "engine/resources/ColorSpread.h"
#include "platform/SoftAvx2.h"

#include <immintrin.h>

#include <cstring>

namespace Qor2 {
namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a pixel read as a word holds red lowest");

constexpr int32_t kBitsPerWord = 64;

uint32_t SwapRedAndBlue(uint32_t pixel)
{
    // Alpha and green stay while the outer two colours trade places: 0x44332211 keeps 0x44002200,
    // gains 0x33 and 0x110000, and becomes 0x44112233.
    return (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
}

void ClearBits(int32_t width, uint64_t* visible)
{
    // Rounds up to whole words, so a width of 65 clears two. Bits are later ORed in, which needs
    // them to start at zero.
    if (visible)
        std::memset(visible, 0, static_cast<size_t>((width + kBitsPerWord - 1) / kBitsPerWord) * sizeof(uint64_t));
}

// Pixels from x on, one at a time.
uint32_t ConvertRest(const uint8_t* in, int32_t x, int32_t width, uint32_t* out, uint64_t* visible)
{
    // All ones is neutral for AND, so a call with no pixels left does not change the caller's
    // result.
    uint32_t all = 0xFFFFFFFFu;
    for (; x < width; ++x) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, in + static_cast<size_t>(x) * 4, sizeof pixel);
        all &= pixel;
        out[x] = SwapRedAndBlue(pixel);
        if (visible && (pixel >> 24) != 0)
            visible[x / kBitsPerWord] |= uint64_t { 1 } << (x % kBitsPerWord);
    }
    return all;
}

} // namespace

uint32_t ConvertRgbaRow(const uint8_t* in, int32_t width, uint32_t* out, uint64_t* visible)
{
    // The AVX2 form holds instructions that other processors cannot run, so it must stay behind
    // this test.
    return Platform::Raster::HasAvx2() ? ConvertRgbaRowAvx2(in, width, out, visible)
                                       : ConvertRgbaRowPlain(in, width, out, visible);
}

uint32_t ConvertRgbaRowPlain(const uint8_t* in, int32_t width, uint32_t* out, uint64_t* visible)
{
    uint32_t all = 0xFFFFFFFFu;
    // One pass that the compiler widens to many pixels at once; the bits in
    // a second one, over the words just written.
    for (int32_t x = 0; x < width; ++x) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, in + static_cast<size_t>(x) * 4, sizeof pixel);
        all &= pixel;
        out[x] = SwapRedAndBlue(pixel);
    }
    // The swap leaves alpha in the top byte, so the output words serve as well as the input.
    if (visible)
        FindVisiblePixels(out, width, visible);
    return all >> 24;
}

// Eight pixels a step: the swap is one byte shuffle, and the step's eight
// visible bits land on a byte boundary of their word.
__attribute__((target("avx2"))) uint32_t ConvertRgbaRowAvx2(
    const uint8_t* in, int32_t width, uint32_t* out, uint64_t* visible)
{
    // The shuffle works within each 16-byte half, so the pattern is given twice.
    const __m256i swap = _mm256_setr_epi8(
        2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    const __m256i zero = _mm256_setzero_si256();
    __m256i all = _mm256_set1_epi32(-1);
    ClearBits(width, visible);
    int32_t x = 0;
    // A width of 19 takes steps at 0 and 8 and leaves pixels 16 to 18 to ConvertRest.
    for (; x + 8 <= width; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + static_cast<size_t>(x) * 4));
        all = _mm256_and_si256(all, pixels);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_shuffle_epi8(pixels, swap));
        if (visible) {
            const __m256i hidden = _mm256_cmpeq_epi32(_mm256_srli_epi32(pixels, 24), zero);
            // The mask has a bit for each pixel whose alpha is zero; inverting it also sets the
            // upper 24 bits, which the AND removes.
            const uint32_t shown = ~static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(hidden))) & 0xFFu;
            // x is a multiple of 8, so the shift is at most 56 and no step straddles two words; x
            // = 72 goes to word 1, shifted by 8.
            visible[x / kBitsPerWord] |= static_cast<uint64_t>(shown) << (x % kBitsPerWord);
        }
    }
    // Folds eight lanes into four, then two, then one.
    __m128i half = _mm_and_si128(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
    half = _mm_and_si128(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(1, 0, 3, 2)));
    half = _mm_and_si128(half, _mm_shuffle_epi32(half, _MM_SHUFFLE(2, 3, 0, 1)));
    const uint32_t allOfSteps = static_cast<uint32_t>(_mm_cvtsi128_si32(half));
    return (allOfSteps & ConvertRest(in, x, width, out, visible)) >> 24;
}

} // namespace Qor2
