#pragma once
#include "platform/SoftSampler.h"

#include <cstdint>

// Pixel loops eight pixels at a time for processors with AVX2, chosen when
// the program runs; their results equal the four-pixel forms' exactly.
namespace Qor2::Platform::Raster {

// Whether this processor runs the forms below (asked once).
inline bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// source * alpha + dest * (255 - alpha) over a row, skipping groups of
// eight pixels wholly transparent and copying groups wholly opaque (the
// pixels after the last whole group are all blended); maxAlpha keeps the
// larger of the source and the old destination alpha. The alpha bits of
// `alphaBits` are forced on where pixels are written.
void OverSpanAvx2(uint32_t* dest, const uint32_t* source, int count, bool maxAlpha, uint32_t alphaBits);

// LerpRows over the whole groups of eight pixels; returns how many it mixed.
int LerpRowsAvx2(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight);

// LerpColumns from pixel `from` (a multiple of four) on, for as long as two
// groups of four in a row take neighbouring texels; returns the pixel it
// stopped at.
int LerpNeighbourColumnsAvx2(uint32_t* out, const uint32_t* row, const ColumnMix& columns, int from, uint32_t opaque);

// The taps of clamped coordinates (Sampler::TapSpanU and TapSpanV) over the
// whole groups of eight; returns how many it tapped.
int TapClampedSpanAvx2(
    int* first, int* second, uint32_t* weight, const float* coordinates, int count, int size, bool linear);

} // namespace Qor2::Platform::Raster
