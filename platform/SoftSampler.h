#pragma once
#include "platform/SoftRasterizer.h"

// Texture sampling of the software device: one texel position at a time, or
// a whole span four pixels at a time with the same arithmetic, so that both
// give the same colours to the last bit.
namespace Qor2::Platform::Raster {

// A texel coordinate along one axis: the texel and, for linear filtering, the
// next one with the weight of the next (0 to 255).
struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
};

// Interpolates two texels with a weight of 0 to 256 for the second.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t weight)
{
    uint32_t keep = 256 - weight;
    uint32_t rb = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    uint32_t ag = (((a >> 8) & 0xFF00FF) * keep + ((b >> 8) & 0xFF00FF) * weight) & 0xFF00FF00;
    return rb | ag;
}

class Sampler {
public:
    Sampler(const SoftSurface& texture, const PixelSetup& setup);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    uint32_t OpaqueBits() const { return m_OpaqueBits; }
    const uint32_t* Row(int y) const { return m_Texels + static_cast<size_t>(y) * m_Width; }

    Tap TapU(float u, bool linear) const { return MakeTap(u, m_Width, m_AddressU, linear); }
    Tap TapV(float v, bool linear) const { return MakeTap(v, m_Height, m_AddressV, linear); }
    uint32_t Fetch(const Tap& x, const Tap& y, bool linear) const;
    // The taps of count coordinates across (U) or down (V) the texture, as
    // TapU and TapV give them one by one.
    void TapSpanU(int* first, int* second, uint32_t* weight, const float* u, int count, bool linear) const;
    void TapSpanV(int* first, int* second, uint32_t* weight, const float* v, int count, bool linear) const;
    // out[i] = the texel at (u[i], v[i]) for count pixels.
    void FetchSpan(uint32_t* out, const float* u, const float* v, int count, bool linear) const;

private:
    static Tap MakeTap(float coordinate, int size, TextureAddress mode, bool linear);
    static void TapSpan(int* first, int* second, uint32_t* weight, const float* coordinates, int count, int size,
        TextureAddress mode, bool linear);

    const uint32_t* m_Texels;
    int m_Width;
    int m_Height;
    uint32_t m_OpaqueBits;
    TextureAddress m_AddressU;
    TextureAddress m_AddressV;
};

// out[i] = Lerp(a[i], b[i], weight) over count pixels.
void LerpRows(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, uint32_t weight);
// The texel columns of a span of pixels, laid out once for mixing many rows:
// each pixel's weight repeated over its four channels, and per group of four
// pixels whether each takes the texel right of its first as its second.
struct ColumnMix {
    const int* first;
    const int* second;
    uint16_t* spreadWeights; // 4 * count
    uint8_t* neighbours; // count / 4
    int count;
};
void PrepareColumnMix(const ColumnMix& columns, const uint32_t* weight);
// out[i] = Lerp(row[first[i]], row[second[i]], weight[i]) | opaque.
void LerpColumns(uint32_t* out, const uint32_t* row, const ColumnMix& columns, uint32_t opaque);

} // namespace Qor2::Platform::Raster
