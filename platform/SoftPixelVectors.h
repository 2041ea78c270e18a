#pragma once
#include <cstdint>
#include <cstring>

// Four 32-bit pixels at a time as two halves of eight 16-bit channels, so
// that the compiler can use 16-bit vector multiplies (every channel product of
// two 8-bit values fits in 16 bits). Results equal the scalar forms exactly.
namespace Qor2::Platform::Raster::Vectors {

typedef uint8_t U8x16 __attribute__((vector_size(16)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint32_t U32x4 __attribute__((vector_size(16)));

struct Wide {
    U16x8 low; // pixels 0 and 1
    U16x8 high; // pixels 2 and 3
};

// The shuffles below interleave with zero and pick every other byte, which
// map onto single unpack and pack instructions.
inline Wide Unpack(U32x4 pixels)
{
    const U8x16 bytes = reinterpret_cast<U8x16>(pixels);
    const U8x16 zero {};
    return Wide { reinterpret_cast<U16x8>(
                      __builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23)),
        reinterpret_cast<U16x8>(
            __builtin_shufflevector(bytes, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31)) };
}

inline Wide Load(const uint32_t* pixels)
{
    U32x4 loaded;
    std::memcpy(&loaded, pixels, sizeof loaded);
    return Unpack(loaded);
}

// Channels above 255 are cut to their low byte.
inline U32x4 Pack(const Wide& value)
{
    const U8x16 low = reinterpret_cast<U8x16>(value.low & 0xFF);
    const U8x16 high = reinterpret_cast<U8x16>(value.high & 0xFF);
    return reinterpret_cast<U32x4>(
        __builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30));
}

inline void Store(uint32_t* pixels, const Wide& value)
{
    const U32x4 packed = Pack(value);
    std::memcpy(pixels, &packed, sizeof packed);
}

// Four pixels stored with the alpha bits forced on where `alpha` is 0xFF000000.
inline void StoreWithAlpha(uint32_t* pixels, const Wide& value, uint32_t alpha)
{
    const U32x4 packed = Pack(value) | alpha;
    std::memcpy(pixels, &packed, sizeof packed);
}

// One weight (below 65536) per pixel, repeated over its four channels.
inline Wide Weights(U32x4 weights)
{
    U16x8 halves = reinterpret_cast<U16x8>(weights);
    return Wide { __builtin_shufflevector(halves, halves, 0, 0, 0, 0, 2, 2, 2, 2),
        __builtin_shufflevector(halves, halves, 4, 4, 4, 4, 6, 6, 6, 6) };
}

inline Wide Weights(const uint32_t* weights)
{
    U32x4 loaded;
    std::memcpy(&loaded, weights, sizeof loaded);
    return Weights(loaded);
}

// (a * (256 - w) + b * w) >> 8 on every channel, w from 0 to 256. The value
// lies between 0 and 65280, so a * 256 + (b - a) * w gives it exactly even
// where the 16-bit lanes wrap on the way.
inline U16x8 Lerp8(U16x8 a, U16x8 b, U16x8 w)
{
    return ((a << 8) + (b - a) * w) >> 8;
}

inline Wide Lerp4(const Wide& a, const Wide& b, const Wide& w)
{
    return Wide { Lerp8(a.low, b.low, w.low), Lerp8(a.high, b.high, w.high) };
}

// x / 255 rounded, for x up to 255 * 255.
inline U16x8 Div255(U16x8 x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline U16x8 AlphaOf(U16x8 v)
{
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}

// source * alpha + dest * (255 - alpha) on every channel of four pixels,
// with the alpha bits of `alpha` forced on.
inline void Over4(uint32_t* dest, const uint32_t* source, uint32_t alpha)
{
    Wide s = Load(source);
    Wide d = Load(dest);
    U16x8 al = AlphaOf(s.low);
    U16x8 ah = AlphaOf(s.high);
    Wide out { Div255(s.low * al + d.low * (255 - al)), Div255(s.high * ah + d.high * (255 - ah)) };
    StoreWithAlpha(dest, out, alpha);
}

// Every channel of a times the same channel of b, divided by 255 and rounded.
inline Wide Multiply4(const Wide& a, const Wide& b)
{
    return Wide { Div255(a.low * b.low), Div255(a.high * b.high) };
}

} // namespace Qor2::Platform::Raster::Vectors
