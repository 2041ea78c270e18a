#pragma once
#include <cstddef>
#include <cstdint>

// The two picture decoders under the image loader. libpng and libjpeg report
// errors by longjmp, so these readers are plain structs handled by free
// functions whose frames hold nothing with a destructor.
namespace Qor2 {

// How the decoded rows hold a pixel.
enum ePictureFormat : int32_t {
    PICTURE_NONE = 0,
    // One byte, an index into the palette.
    PICTURE_PALETTE8 = 1,
    PICTURE_GREY8 = 2,
    // Red, green, blue.
    PICTURE_RGB24 = 3,
    // Red, green, blue, alpha, as the file holds them: the copy into a
    // texture swaps red and blue into the engine's ARGB word on its way.
    PICTURE_RGBA32 = 4,
};

// Beyond these a picture is refused before anything is allocated: no
// texture could hold it, and a forged header must not claim gigabytes.
constexpr uint32_t kMaxPictureSide = 32768;
constexpr uint64_t kMaxPicturePixels = 64ull * 1024 * 1024;

// The decoded picture, every row at once.
struct DecodedPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t format = PICTURE_NONE;
    size_t rowBytes = 0;
    // A zeroed block of pixelBytes (platform/LargeBlocks.h); freed by the
    // reader's close.
    uint8_t* pixels = nullptr;
    size_t pixelBytes = 0;
    // Red, green, blue of each palette entry.
    uint8_t palette[256 * 3] = {};
    int32_t paletteCount = 0;
};

// The bytes a reader decodes.
struct PictureInput {
    const uint8_t* data = nullptr;
    size_t remaining = 0;
};

struct PngReader;
struct JpegReader;

// The reader with the header read and the picture's size and format known;
// null when the data is no readable picture of that kind.
PngReader* OpenPngReader(const PictureInput& input, DecodedPicture& picture);
bool DecodePng(PngReader* reader, DecodedPicture& picture);
void ClosePngReader(PngReader* reader, DecodedPicture& picture);
// Row by row in place of DecodePng, for a picture that is not interlaced:
// each call decodes the next row (picture.rowBytes) into row; after the last
// one, FinishPngRows reads the rest of the data as DecodePng does.
bool IsInterlacedPng(const PngReader* reader);
bool DecodePngRow(PngReader* reader, uint8_t* row);
bool FinishPngRows(PngReader* reader);

JpegReader* OpenJpegReader(const PictureInput& input, DecodedPicture& picture);
bool DecodeJpeg(JpegReader* reader, DecodedPicture& picture);
void CloseJpegReader(JpegReader* reader, DecodedPicture& picture);

// True when the picture's size is within the limits above.
bool IsAcceptablePictureSize(uint32_t width, uint32_t height);

// The size the picture's header gives, read from the bytes alone, so that a
// picture over the limits is told apart from one that cannot be read, also
// when the rest of its data is missing. False when the data ends before the
// size or gives none.
bool ReadPngSize(const PictureInput& input, uint32_t& width, uint32_t& height);
bool ReadJpegSize(const PictureInput& input, uint32_t& width, uint32_t& height);

} // namespace Qor2
