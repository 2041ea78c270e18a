#pragma once
#include <cstdint>
#include <cstring>

// Four 32-bit pixels at a time as two halves of eight 16-bit channels, so
// that the compiler can use 16-bit vector multiplies (every channel product of
// two 8-bit values fits in 16 bits). Results equal the scalar forms exactly.
namespace Qor2::Platform::Raster::Vectors {

typedef uint8_t U8x16 __attribute__((vector_size(16)));
typedef uint8_t U8x8 __attribute__((vector_size(8)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));

struct Wide {
    U16x8 low; // pixels 0 and 1
    U16x8 high; // pixels 2 and 3
};

inline Wide Load(const uint32_t* pixels)
{
    U8x16 bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    U8x8 low = __builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7);
    U8x8 high = __builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15);
    return Wide { __builtin_convertvector(low, U16x8), __builtin_convertvector(high, U16x8) };
}

inline void Store(uint32_t* pixels, const Wide& value)
{
    U8x8 low = __builtin_convertvector(value.low, U8x8);
    U8x8 high = __builtin_convertvector(value.high, U8x8);
    U8x16 bytes = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    std::memcpy(pixels, &bytes, sizeof bytes);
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

// source * alpha + dest * (255 - alpha) on every channel of four pixels.
inline void Over4(uint32_t* dest, const uint32_t* source)
{
    Wide s = Load(source);
    Wide d = Load(dest);
    U16x8 al = AlphaOf(s.low);
    U16x8 ah = AlphaOf(s.high);
    Wide out { Div255(s.low * al + d.low * (255 - al)), Div255(s.high * ah + d.high * (255 - ah)) };
    Store(dest, out);
}

} // namespace Qor2::Platform::Raster::Vectors
