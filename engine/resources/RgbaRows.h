#pragma once
#include <cstdint>

// Decoded RGBA rows written as the engine's ARGB words (red and blue
// swapped), with which pixels are visible found on the way, for the colour
// spread. The processor's AVX2 form is chosen when the program runs; both
// forms give the same words, bits and alpha.
namespace Qor2 {

// Writes width pixels of red, green, blue, alpha bytes at `in` as ARGB words
// at `out`; answers the AND of their alpha values. With `visible`, also
// writes a bit a pixel, 64 a word from its lowest bit, set where alpha is
// not zero, and no bit past the row's end.
uint32_t ConvertRgbaRow(const uint8_t* in, int32_t width, uint32_t* out, uint64_t* visible);
uint32_t ConvertRgbaRowPlain(const uint8_t* in, int32_t width, uint32_t* out, uint64_t* visible);
uint32_t ConvertRgbaRowAvx2(const uint8_t* in, int32_t width, uint32_t* out, uint64_t* visible);

} // namespace Qor2
