/*
 * Turns texture coordinates into texel indices and weights, and mixes texels by them with nearest
 * or linear filtering. Fetch and FetchSpan take both axes at once. The TapSpan methods write the
 * taps of one axis to arrays instead, a form PrepareColumnMix arranges for LerpColumns, while
 * LerpRows mixes two rows by a single weight. Span functions work in groups and finish the last
 * pixels singly, so a change of arithmetic in one path must be made in its twins.
 */
#include "platform/SoftSampler.h"

#include "platform/SoftAvx2.h"

#include "platform/SoftPixelVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Qor2::Platform::Raster {
namespace {

using Vectors::Wide;

typedef float F32x4 __attribute__((vector_size(16)));
typedef int32_t I32x4 __attribute__((vector_size(16)));

// Brings an index into 0 to size - 1; size must be above zero. The remainder keeps the sign of the
// index, so Wrap adds size to a negative one: with size 8, -1 stays -1 and then becomes 7.
int Address(int i, int size, TextureAddress mode)
{
    if (mode == TextureAddress::Wrap) {
        i %= size;
        return i < 0 ? i + size : i;
    }
    return std::clamp(i, 0, size - 1);
}

I32x4 Address4(I32x4 i, int size, TextureAddress mode)
{
    if (mode == TextureAddress::Wrap) {
        i %= size;
        return i < 0 ? i + size : i;
    }
    i = i < 0 ? 0 : i;
    return i > size - 1 ? size - 1 : i;
}

// The taps of four coordinates, as MakeTap computes them one by one.
struct Taps4 {
    I32x4 first;
    I32x4 second;
    I32x4 weight;
};

Taps4 MakeTaps4(const float* coordinates, int size, TextureAddress mode, bool linear)
{
    F32x4 texel;
    std::memcpy(&texel, coordinates, sizeof texel);
    texel *= float(size);
    // The bounds keep the conversion to int in range. MakeTap clamps at the same point, before the
    // half texel comes off.
    texel = texel < -1e6f ? -1e6f : texel;
    texel = texel > 1e6f ? 1e6f : texel;
    if (linear)
        texel -= 0.5f;
    // Whole numbers below 2^24 convert exactly, so this is floor().
    I32x4 index = __builtin_convertvector(texel, I32x4);
    // The conversion cuts toward zero and a true comparison is -1, so adding it lowers just the
    // lanes that were rounded up: -0.25 becomes 0 and then -1.
    index += texel < __builtin_convertvector(index, F32x4);
    Taps4 taps;
    if (!linear) {
        taps.first = Address4(index, size, mode);
        taps.second = taps.first;
        taps.weight = I32x4 {};
        return taps;
    }
    F32x4 fraction = texel - __builtin_convertvector(index, F32x4);
    I32x4 weight = __builtin_convertvector(fraction * 256.0f + 0.5f, I32x4);
    // carry is -1 in lanes whose weight rounded up to 256. Subtracting it moves them to the next
    // texel and the mask clears their weight: a fraction of 0.999 gives 256, hence index + 1 with
    // weight 0.
    I32x4 carry = weight >= 256;
    index -= carry;
    taps.weight = weight & ~carry;
    taps.first = Address4(index, size, mode);
    // The second index is stepped before it is addressed, so it meets the edge by itself: at size
    // 8, index 7 pairs with 0 under Wrap and with 7 under Clamp.
    taps.second = Address4(index + 1, size, mode);
    return taps;
}

Wide Gather(const uint32_t* const rows[4], const I32x4& columns)
{
    return Vectors::Unpack(
        Vectors::U32x4 { rows[0][columns[0]], rows[1][columns[1]], rows[2][columns[2]], rows[3][columns[3]] });
}

typedef uint64_t U64x2 __attribute__((vector_size(16)));

// Whether each of four pixels takes the texel right of its first as its second.
bool AreNeighbours(const int* first, const int* second)
{
    I32x4 a;
    I32x4 b;
    std::memcpy(&a, first, sizeof a);
    std::memcpy(&b, second, sizeof b);
    // A true lane is all ones, so the two halves combine to all ones just when the four pairs are
    // adjacent. A pair that wrapped (7, 0) or was clamped (7, 7) fails.
    const U64x2 same = reinterpret_cast<U64x2>(b == a + 1);
    return (same[0] & same[1]) == ~uint64_t(0);
}

uint64_t LoadPair(const uint32_t* texels)
{
    uint64_t pair;
    std::memcpy(&pair, texels, sizeof pair);
    return pair;
}

} // namespace

// Keeps a bare pointer to the texture's pixels, so that memory must stay in place while the
// sampler is used. The opaque bits are ORed into fetched texels: without alpha, 0x00123456 reads
// as 0xFF123456.
Sampler::Sampler(const SoftSurface& texture, const PixelSetup& setup)
    : m_Texels(texture.Pixels())
    , m_Width(texture.Width())
    , m_Height(texture.Height())
    , m_OpaqueBits(texture.HasAlpha() ? 0u : 0xFF000000u)
    , m_AddressU(setup.addressU)
    , m_AddressV(setup.addressV)
{
}

// Mixes across both rows first, then down between the results. FetchSpan keeps this order, as each
// Lerp drops fraction bits.
uint32_t Sampler::Fetch(const Tap& x, const Tap& y, bool linear) const
{
    const uint32_t* row = Row(y.first);
    if (!linear)
        return row[x.first] | m_OpaqueBits;
    const uint32_t* next = Row(y.second);
    uint32_t top = Lerp(row[x.first], row[x.second], x.weight);
    uint32_t bottom = Lerp(next[x.first], next[x.second], x.weight);
    return Lerp(top, bottom, y.weight) | m_OpaqueBits;
}

void Sampler::FetchSpan(uint32_t* out, const float* u, const float* v, int count, bool linear) const
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Taps4 x = MakeTaps4(u + i, m_Width, m_AddressU, linear);
        Taps4 y = MakeTaps4(v + i, m_Height, m_AddressV, linear);
        const uint32_t* rows[4] = { Row(y.first[0]), Row(y.first[1]), Row(y.first[2]), Row(y.first[3]) };
        Wide top = Gather(rows, x.first);
        if (!linear) {
            Vectors::StoreWithAlpha(out + i, top, m_OpaqueBits);
            continue;
        }
        const uint32_t* next[4] = { Row(y.second[0]), Row(y.second[1]), Row(y.second[2]), Row(y.second[3]) };
        Wide across = Vectors::Weights(reinterpret_cast<Vectors::U32x4>(x.weight));
        Wide down = Vectors::Weights(reinterpret_cast<Vectors::U32x4>(y.weight));
        top = Vectors::Lerp4(top, Gather(rows, x.second), across);
        Wide bottom = Vectors::Lerp4(Gather(next, x.first), Gather(next, x.second), across);
        Vectors::StoreWithAlpha(out + i, Vectors::Lerp4(top, bottom, down), m_OpaqueBits);
    }
    for (; i < count; ++i)
        out[i] = Fetch(TapU(u[i], linear), TapV(v[i], linear), linear);
}

void Sampler::TapSpanU(int* first, int* second, uint32_t* weight, const float* u, int count, bool linear) const
{
    TapSpan(first, second, weight, u, count, m_Width, m_AddressU, linear);
}

void Sampler::TapSpanV(int* first, int* second, uint32_t* weight, const float* v, int count, bool linear) const
{
    TapSpan(first, second, weight, v, count, m_Height, m_AddressV, linear);
}

void Sampler::TapSpan(int* first, int* second, uint32_t* weight, const float* coordinates, int count, int size,
    TextureAddress mode, bool linear)
{
    // The AVX2 path serves Clamp only, and its result counts the coordinates already done. After 8
    // of 15, the loops below would do 8 to 11 as a group and 12 to 14 singly.
    int i = mode == TextureAddress::Clamp && HasAvx2()
        ? TapClampedSpanAvx2(first, second, weight, coordinates, count, size, linear)
        : 0;
    for (; i + 4 <= count; i += 4) {
        const Taps4 taps = MakeTaps4(coordinates + i, size, mode, linear);
        std::memcpy(first + i, &taps.first, sizeof taps.first);
        std::memcpy(second + i, &taps.second, sizeof taps.second);
        std::memcpy(weight + i, &taps.weight, sizeof taps.weight);
    }
    for (; i < count; ++i) {
        const Tap tap = MakeTap(coordinates[i], size, mode, linear);
        first[i] = tap.first;
        second[i] = tap.second;
        weight[i] = tap.weight;
    }
}

// With size 4 and linear filtering, coordinate 0.5 gives 2.0, less a half 1.5: taps 1 and 2 with
// weight 128. Coordinate 0 gives -0.5, so index -1 and weight 128, which Wrap turns into texels 3
// and 0 and Clamp into 0 and 0.
Tap Sampler::MakeTap(float coordinate, int size, TextureAddress mode, bool linear)
{
    float texel = std::clamp(coordinate * float(size), -1e6f, 1e6f);
    Tap tap;
    if (!linear) {
        tap.first = Address(static_cast<int>(std::floor(texel)), size, mode);
        tap.second = tap.first;
        return tap;
    }
    texel -= 0.5f;
    float whole = std::floor(texel);
    int index = static_cast<int>(whole);
    int weight = static_cast<int>((texel - whole) * 256.0f + 0.5f);
    if (weight >= 256) {
        ++index;
        weight = 0;
    }
    tap.first = Address(index, size, mode);
    tap.second = Address(index + 1, size, mode);
    tap.weight = static_cast<uint32_t>(weight);
    return tap;
}

void LerpRows(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight)
{
    const bool wide = HasAvx2();
    const Wide w = Vectors::Weights(Vectors::U32x4 { weight, weight, weight, weight });
    int i = wide ? LerpRowsAvx2(out, a, b, count, weight) : 0;
    for (; i + 4 <= count; i += 4)
        Vectors::Store(out + i, Vectors::Lerp4(Vectors::Load(a + i), Vectors::Load(b + i), w));
    for (; i < count; ++i)
        out[i] = Lerp(a[i], b[i], weight);
}

void PrepareColumnMix(const ColumnMix& columns, const uint32_t* weight)
{
    for (int i = 0; i < columns.count; ++i) {
        const auto w = static_cast<uint16_t>(weight[i]);
        uint16_t* spread = columns.spreadWeights + 4 * i;
        spread[0] = spread[1] = spread[2] = spread[3] = w;
    }
    // Only whole groups get a flag; LerpColumns mixes the up to three pixels after them singly and
    // reads none.
    for (int i = 0; i + 4 <= columns.count; i += 4)
        columns.neighbours[i / 4] = AreNeighbours(columns.first + i, columns.second + i);
}

void LerpColumns(uint32_t* out, const uint32_t* row, const ColumnMix& columns, uint32_t opaque)
{
    const bool wide = HasAvx2();
    const int* first = columns.first;
    const int* second = columns.second;
    int i = 0;
    for (; i + 4 <= columns.count; i += 4) {
        // The AVX2 function starts at pixel i and returns where to go on. That index must be a
        // multiple of four, as i / 4 picks the flag. When less than a group remains, the single
        // loop at the end takes over.
        if (wide && columns.neighbours[i / 4]) {
            i = LerpNeighbourColumnsAvx2(out, row, columns, i, opaque);
            if (i + 4 > columns.count)
                break;
        }
        Vectors::U32x4 left;
        Vectors::U32x4 right;
        if (columns.neighbours[i / 4]) {
            // Each pixel's two texels lie side by side: one load takes both.
            const U64x2 low { LoadPair(row + first[i]), LoadPair(row + first[i + 1]) };
            const U64x2 high { LoadPair(row + first[i + 2]), LoadPair(row + first[i + 3]) };
            const auto a = reinterpret_cast<Vectors::U32x4>(low);
            const auto b = reinterpret_cast<Vectors::U32x4>(high);
            left = __builtin_shufflevector(a, b, 0, 2, 4, 6);
            right = __builtin_shufflevector(a, b, 1, 3, 5, 7);
        } else {
            left = Vectors::U32x4 { row[first[i]], row[first[i + 1]], row[first[i + 2]], row[first[i + 3]] };
            right = Vectors::U32x4 { row[second[i]], row[second[i + 1]], row[second[i + 2]], row[second[i + 3]] };
        }
        Vectors::Wide weights;
        // Four pixels have sixteen weights: low takes those of pixels i and i + 1, high those of i
        // + 2 and i + 3.
        std::memcpy(&weights.low, columns.spreadWeights + 4 * i, sizeof weights.low);
        std::memcpy(&weights.high, columns.spreadWeights + 4 * i + 8, sizeof weights.high);
        const Wide mixed = Vectors::Lerp4(Vectors::Unpack(left), Vectors::Unpack(right), weights);
        Vectors::StoreWithAlpha(out + i, mixed, opaque);
    }
    for (; i < columns.count; ++i)
        out[i] = Lerp(row[first[i]], row[second[i]], columns.spreadWeights[4 * i]) | opaque;
}

} // namespace Qor2::Platform::Raster
