#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes small PNG and JPEG pictures: the sample data's placeholder art and
// the pictures the tests decode.
namespace SampleImages {

// PNG colour types, as the format numbers them.
enum PngColorType : int {
    PNG_GREY = 0,
    PNG_RGB = 2,
    PNG_PALETTE = 3,
    PNG_GREY_ALPHA = 4,
    PNG_RGBA = 6,
};

struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = PNG_RGBA;
    int bitDepth = 8;
    // Rows one after another, each packed as the format stores it
    // (RGBA is red, green, blue, alpha; 16-bit samples big-endian).
    std::vector<uint8_t> rows;
    // Red, green, blue of each palette entry.
    std::vector<uint8_t> palette;
    // Alpha of the first palette entries (a transparency chunk), if any.
    std::vector<uint8_t> paletteAlpha;
    // Stored in seven passes over ever finer grids of pixels.
    bool interlaced = false;
};

// The PNG file's bytes; empty when libpng refused the picture.
std::vector<uint8_t> EncodePng(const PngPicture& picture);

// A baseline JPEG (JFIF) of 1 (grey) or 3 (RGB) components per pixel.
std::vector<uint8_t> EncodeJpeg(
    int width, int height, int components, const std::vector<uint8_t>& samples, int quality);

// An RGBA picture of 8 bits per sample from ARGB words (alpha highest).
PngPicture MakeRgbaPicture(int width, int height, const std::vector<uint32_t>& argb);

// Writes through a temporary file renamed over the target, so a reader
// never sees half a picture. False on failure.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace SampleImages
