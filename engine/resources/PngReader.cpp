/*
 * Decodes a PNG held in memory through libpng. OpenPngReader reads the header and settles size,
 * format and row length; the pixels then come either all at once from DecodePng or one by one from
 * DecodePngRow, closed off by FinishPngRows. ClosePngReader ends both paths and also frees the
 * picture's pixels. Errors inside libpng jump back to the setjmp of the function that made the
 * call, which then returns false.
 */
#include "engine/resources/PictureDecoding.h"
#include "platform/LargeBlocks.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace Qor2 {

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PictureInput input;
    // One pointer per row into the picture's pixel block, used by DecodePng only. The array comes
    // from malloc and is owned by the reader, the pixels by the picture.
    png_bytep* rows = nullptr;
};

namespace {

// libpng requires that its error handler does not return. The jump lands in the setjmp made last,
// whose function must still be running, so each function that reads data sets its own first.
[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp)
{
}

// A request beyond the end of the memory is a decoding error.
void PngReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    PictureInput* input = static_cast<PictureInput*>(png_get_io_ptr(png));
    if (count > input->remaining)
        png_error(png, "read beyond the end of the picture");
    std::memcpy(out, input->data, count);
    input->data += count;
    input->remaining -= count;
}

// Must run after png_read_update_info, when depth and colour type describe the rows as they will
// be decoded, not as the file stores them. PICTURE_NONE makes the open fail.
int32_t FormatOfDecodedRows(png_structp png, png_infop info)
{
    if (png_get_bit_depth(png, info) != 8)
        return PICTURE_NONE;
    switch (png_get_color_type(png, info)) {
    case PNG_COLOR_TYPE_PALETTE:
        return PICTURE_PALETTE8;
    case PNG_COLOR_TYPE_GRAY:
        return PICTURE_GREY8;
    case PNG_COLOR_TYPE_RGB:
        return PICTURE_RGB24;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return PICTURE_RGBA32;
    default:
        return PICTURE_NONE;
    }
}

// Every pixel size reaches the copy as one of the four formats: small bit
// depths are unpacked (grey scaled up to 0..255, palette kept as indices),
// 16 bits are cut to 8 and grey with alpha becomes RGBA. Red and blue are
// swapped by the copy, which passes over every pixel anyway, rather than by
// libpng in a pass of its own. Palette and single-colour transparency stay
// ignored.
void RequestTransformations(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16)
        png_set_strip_16(png);
    // Only grey and palette pictures have depths below 8, so the other branch means palette. A
    // 4-bit grey of 15 becomes 255, while a 4-bit index of 15 stays 15.
    if (bitDepth < 8) {
        if (colorType == PNG_COLOR_TYPE_GRAY)
            png_set_expand_gray_1_2_4_to_8(png);
        else
            png_set_packing(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
}

void CopyPalette(png_structp png, png_infop info, DecodedPicture& picture)
{
    png_colorp entries = nullptr;
    int count = 0;
    // A picture without a palette is no error; paletteCount just stays as it was.
    if (png_get_PLTE(png, info, &entries, &count) == 0 || !entries)
        return;
    // The palette array has room for 256 triples.
    if (count > 256)
        count = 256;
    for (int i = 0; i < count; ++i) {
        picture.palette[i * 3] = entries[i].red;
        picture.palette[i * 3 + 1] = entries[i].green;
        picture.palette[i * 3 + 2] = entries[i].blue;
    }
    picture.paletteCount = count;
}

bool ReadHeader(PngReader* reader, DecodedPicture* picture)
{
    if (setjmp(png_jmpbuf(reader->png)))
        return false;
    png_set_read_fn(reader->png, &reader->input, PngReadFromMemory);
    // This bounds each side only. The pixel count is checked below: 32768 x 32768 passes here but
    // is far over kMaxPicturePixels.
    png_set_user_limits(reader->png, kMaxPictureSide, kMaxPictureSide);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    // Every chunk's CRC already guards the compressed bytes; the stream's
    // own checksum over the inflated rows would cost a second pass.
    png_set_option(reader->png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(reader->png, reader->info);
    picture->width = png_get_image_width(reader->png, reader->info);
    picture->height = png_get_image_height(reader->png, reader->info);
    if (!IsAcceptablePictureSize(picture->width, picture->height))
        return false;
    RequestTransformations(reader->png, reader->info);
    // Applies the requested transformations to the info, so it has to come after them and before
    // format and row length are read. A grey picture with alpha, 100 pixels wide, then reports 400
    // bytes a row instead of 200.
    png_read_update_info(reader->png, reader->info);
    picture->format = FormatOfDecodedRows(reader->png, reader->info);
    picture->rowBytes = png_get_rowbytes(reader->png, reader->info);
    CopyPalette(reader->png, reader->info, *picture);
    return picture->format != PICTURE_NONE;
}

bool ReadRows(PngReader* reader)
{
    if (setjmp(png_jmpbuf(reader->png)))
        return false;
    png_read_image(reader->png, reader->rows);
    // Reads on to the end chunk, so data cut off after the last row still counts as a failure.
    png_read_end(reader->png, nullptr);
    return true;
}

} // namespace

bool IsAcceptablePictureSize(uint32_t width, uint32_t height)
{
    // 8192 x 8192 is exactly the pixel limit and passes; 8192 x 8193 does not.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && static_cast<uint64_t>(width) * height <= kMaxPicturePixels;
}

bool ReadPngSize(const PictureInput& input, uint32_t& width, uint32_t& height)
{
    // The signature, then the header chunk: its length 13, "IHDR", width
    // and height as 4-byte big-endian numbers, which the format keeps below
    // 2^31.
    constexpr size_t kSizeEnd = 24;
    static const uint8_t kStart[16] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    if (input.remaining < kSizeEnd || std::memcmp(input.data, kStart, sizeof kStart) != 0)
        return false;
    // The bytes 00 00 04 B0 give 1200.
    const auto bigEndian = [](const uint8_t* bytes) {
        return uint32_t { bytes[0] } << 24 | uint32_t { bytes[1] } << 16 | uint32_t { bytes[2] } << 8 | bytes[3];
    };
    width = bigEndian(input.data + 16);
    height = bigEndian(input.data + 20);
    return width > 0 && height > 0 && width <= 0x7FFFFFFFu && height <= 0x7FFFFFFFu;
}

PngReader* OpenPngReader(const PictureInput& input, DecodedPicture& picture)
{
    PngReader* reader = new PngReader;
    reader->input = input;
    reader->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (reader->png)
        reader->info = png_create_info_struct(reader->png);
    // Closing copes with a reader at any stage, since its pointers start as null. It also frees
    // picture.pixels, so the picture handed in must hold null or a block from AllocateZeroedBlock.
    if (!reader->info || !ReadHeader(reader, &picture)) {
        ClosePngReader(reader, picture);
        return nullptr;
    }
    return reader;
}

bool DecodePng(PngReader* reader, DecodedPicture& picture)
{
    if (!reader || picture.format == PICTURE_NONE)
        return false;
    // The old block goes back with its old size, so this must come before pixelBytes is
    // overwritten.
    Platform::FreeZeroedBlock(picture.pixels, picture.pixelBytes);
    std::free(reader->rows);
    picture.pixelBytes = picture.rowBytes * picture.height;
    picture.pixels = static_cast<uint8_t*>(Platform::AllocateZeroedBlock(picture.pixelBytes));
    reader->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * picture.height));
    // Whichever allocation succeeded stays with the picture or the reader until ClosePngReader
    // frees it.
    if (!picture.pixels || !reader->rows)
        return false;
    for (uint32_t y = 0; y < picture.height; ++y)
        reader->rows[y] = picture.pixels + y * picture.rowBytes;
    return ReadRows(reader);
}

bool IsInterlacedPng(const PngReader* reader)
{
    return png_get_interlace_type(reader->png, reader->info) != PNG_INTERLACE_NONE;
}

bool DecodePngRow(PngReader* reader, uint8_t* row)
{
    // Set again for each row, because a jump into a call that has already returned is undefined.
    if (setjmp(png_jmpbuf(reader->png)))
        return false;
    png_read_row(reader->png, row, nullptr);
    return true;
}

bool FinishPngRows(PngReader* reader)
{
    if (setjmp(png_jmpbuf(reader->png)))
        return false;
    png_read_end(reader->png, nullptr);
    return true;
}

void ClosePngReader(PngReader* reader, DecodedPicture& picture)
{
    if (!reader)
        return;
    if (reader->png)
        png_destroy_read_struct(&reader->png, reader->info ? &reader->info : nullptr, nullptr);
    std::free(reader->rows);
    Platform::FreeZeroedBlock(picture.pixels, picture.pixelBytes);
    // The picture outlives the reader, so it must not keep a pointer to the freed block.
    picture.pixels = nullptr;
    delete reader;
}

} // namespace Qor2
