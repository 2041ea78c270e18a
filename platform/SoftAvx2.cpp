#include "platform/SoftAvx2.h"

#include <immintrin.h>

#include <cstring>

namespace Qor2::Platform::Raster {
namespace {

constexpr int kGroup = 8;

// Four pixels of each 128-bit lane as 16-bit channels: unpacking and
// packing both work within lanes, so the pixels come back in their places.
__attribute__((target("avx2"))) inline __m256i Over16(__m256i source, __m256i dest)
{
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xFF), 0xFF);
    const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(source, alpha), _mm256_mullo_epi16(dest, inverse));
    // Divided by 255 and rounded, as the four-pixel form does.
    sum = _mm256_add_epi16(sum, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), 8);
}

// Eight pixels of source over destination; maxAlpha keeps the larger of the
// two alphas.
__attribute__((target("avx2"))) inline __m256i OverGroup(__m256i s, __m256i d, bool maxAlpha)
{
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = Over16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i high = Over16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    const __m256i blended = _mm256_packus_epi16(low, high);
    if (!maxAlpha)
        return blended;
    const __m256i larger = _mm256_max_epu8(_mm256_and_si256(s, alphaMask), _mm256_and_si256(d, alphaMask));
    return _mm256_or_si256(_mm256_andnot_si256(alphaMask, blended), larger);
}

// (a << 8) + (b - a) * w on 16-bit channels, shifted down by 8.
__attribute__((target("avx2"))) inline __m256i Mix(__m256i a, __m256i b, __m256i w)
{
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), w)), 8);
}

// Eight pixels of a mixed with eight of b, b weighing w (0 to 256).
__attribute__((target("avx2"))) inline __m256i LerpEight(__m256i a, __m256i b, __m256i w)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = Mix(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), w);
    const __m256i high = Mix(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), w);
    return _mm256_packus_epi16(low, high);
}

// Two pixels' texel pairs (first texel in the low word of each) per lane.
__attribute__((target("avx2"))) inline __m256i LoadPairs(const uint32_t* row, const int* first)
{
    auto pair = [row](int column) {
        long long value;
        std::memcpy(&value, row + column, sizeof value);
        return value;
    };
    return _mm256_set_epi64x(pair(first[3]), pair(first[2]), pair(first[1]), pair(first[0]));
}

// Four pixels mixed from their texel pairs: lanes hold pixels 0, 1 and 2, 3
// as 16-bit channels.
__attribute__((target("avx2"))) inline __m256i MixPairs(__m256i pairs, const uint16_t* spreadWeights)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i even = _mm256_unpacklo_epi8(pairs, zero);
    const __m256i odd = _mm256_unpackhi_epi8(pairs, zero);
    const __m256i a = _mm256_unpacklo_epi64(even, odd);
    const __m256i b = _mm256_unpackhi_epi64(even, odd);
    return Mix(a, b, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spreadWeights)));
}

// Whether the eight pixels from pixel i on take texels that follow one
// another, all with pixel i's weight (their second texels are known to be
// the next ones).
__attribute__((target("avx2"))) inline bool MixesOneRun(const ColumnMix& columns, int i, __m256i weight)
{
    const __m256i firsts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.first + i));
    const __m256i expected
        = _mm256_add_epi32(_mm256_set1_epi32(columns.first[i]), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const auto* spread = reinterpret_cast<const __m256i*>(columns.spreadWeights + 4 * i);
    const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi32(firsts, expected),
        _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_loadu_si256(spread), weight),
            _mm256_cmpeq_epi16(_mm256_loadu_si256(spread + 1), weight)));
    return _mm256_movemask_epi8(same) == -1;
}

// Texel indices held to [0, last].
__attribute__((target("avx2"))) inline __m256i ClampIndex(__m256i index, __m256i last)
{
    return _mm256_min_epi32(_mm256_max_epi32(index, _mm256_setzero_si256()), last);
}

} // namespace

__attribute__((target("avx2"))) int LerpNeighbourColumnsAvx2(
    uint32_t* out, const uint32_t* row, const ColumnMix& columns, int from, uint32_t opaque)
{
    const __m256i forced = _mm256_set1_epi32(static_cast<int>(opaque));
    int i = from;
    for (; i + 8 <= columns.count && columns.neighbours[i / 4] && columns.neighbours[i / 4 + 1]; i += 8) {
        const __m256i weight = _mm256_set1_epi16(static_cast<short>(columns.spreadWeights[4 * i]));
        if (MixesOneRun(columns, i, weight)) {
            // A picture standing between two pixels: the eight pairs are the
            // nine texels from the first on, mixed with one weight.
            const uint32_t* texels = row + columns.first[i];
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + 1));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(LerpEight(a, b, weight), forced));
            continue;
        }
        const __m256i low = MixPairs(LoadPairs(row, columns.first + i), columns.spreadWeights + 4 * i);
        const __m256i high = MixPairs(LoadPairs(row, columns.first + i + 4), columns.spreadWeights + 4 * i + 16);
        // Packing works within lanes: pixels 0, 1, 4, 5 | 2, 3, 6, 7.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(packed, forced));
    }
    return i;
}

__attribute__((target("avx2"))) void OverSpanAvx2(
    uint32_t* dest, const uint32_t* source, int count, bool maxAlpha, uint32_t alphaBits)
{
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i forced = _mm256_set1_epi32(static_cast<int>(alphaBits));
    int i = 0;
    for (; i + kGroup <= count; i += kGroup) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i sourceAlpha = _mm256_and_si256(s, alphaMask);
        if (_mm256_testz_si256(sourceAlpha, sourceAlpha))
            continue;
        __m256i* out = reinterpret_cast<__m256i*>(dest + i);
        if (_mm256_testc_si256(sourceAlpha, alphaMask)) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        _mm256_storeu_si256(out, _mm256_or_si256(OverGroup(s, d, maxAlpha), forced));
    }
    // The last pixels, fewer than a group, are all blended as the scalar
    // form blends them; the lanes past the row are neither read nor written.
    if (i < count) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i within = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
        int* out = reinterpret_cast<int*>(dest + i);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), within);
        const __m256i d = _mm256_maskload_epi32(out, within);
        _mm256_maskstore_epi32(out, within, _mm256_or_si256(OverGroup(s, d, maxAlpha), forced));
    }
}

__attribute__((target("avx2"))) int LerpRowsAvx2(
    uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight)
{
    const __m256i w = _mm256_set1_epi16(static_cast<short>(weight));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), LerpEight(first, second, w));
    }
    return i;
}

__attribute__((target("avx2"))) int TapClampedSpanAvx2(
    int* first, int* second, uint32_t* weight, const float* coordinates, int count, int size, bool linear)
{
    const __m256 scale = _mm256_set1_ps(static_cast<float>(size));
    const __m256 lowest = _mm256_set1_ps(-1e6f);
    const __m256 highest = _mm256_set1_ps(1e6f);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i last = _mm256_set1_epi32(size - 1);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256 texel = _mm256_mul_ps(_mm256_loadu_ps(coordinates + i), scale);
        // Blends rather than min and max, which would turn a NaN into a bound.
        texel = _mm256_blendv_ps(texel, lowest, _mm256_cmp_ps(texel, lowest, _CMP_LT_OQ));
        texel = _mm256_blendv_ps(texel, highest, _mm256_cmp_ps(texel, highest, _CMP_GT_OQ));
        if (linear)
            texel = _mm256_sub_ps(texel, _mm256_set1_ps(0.5f));
        // Truncated, then one less where that rounded up: floor().
        __m256i index = _mm256_cvttps_epi32(texel);
        const __m256 below = _mm256_cmp_ps(texel, _mm256_cvtepi32_ps(index), _CMP_LT_OQ);
        index = _mm256_add_epi32(index, _mm256_castps_si256(below));
        __m256i taken = ClampIndex(index, last);
        __m256i next = taken;
        __m256i weights = zero;
        if (linear) {
            const __m256 fraction = _mm256_sub_ps(texel, _mm256_cvtepi32_ps(index));
            weights = _mm256_cvttps_epi32(
                _mm256_add_ps(_mm256_mul_ps(fraction, _mm256_set1_ps(256.0f)), _mm256_set1_ps(0.5f)));
            // A weight rounded up to 256 moves on to the next texel.
            const __m256i carry = _mm256_cmpgt_epi32(weights, _mm256_set1_epi32(255));
            index = _mm256_sub_epi32(index, carry);
            weights = _mm256_andnot_si256(carry, weights);
            taken = ClampIndex(index, last);
            next = ClampIndex(_mm256_add_epi32(index, _mm256_set1_epi32(1)), last);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + i), taken);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(second + i), next);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(weight + i), weights);
    }
    return i;
}

} // namespace Qor2::Platform::Raster
