/*
 * Encodes pictures held in memory as PNG or JPEG bytes and puts bytes on disk. A PngPicture,
 * filled by the caller or by MakeRgbaPicture, goes through EncodePng to libpng; EncodeJpeg hands
 * raw samples to libjpeg. Both libraries leave on an error by longjmp, so an inner function holds
 * the setjmp while the outer one owns the buffers and library objects and releases them on either
 * path. An empty vector means failure. WriteFileBytes takes bytes of any format.
 */
#include "tools/sample_images/PictureWriter.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace SampleImages {
namespace {

// Everything the libpng calls touch; libpng reports errors by longjmp, so
// the frame that calls setjmp holds only this plain struct.
struct PngWriteState {
    const PngPicture* picture;
    std::vector<uint8_t>* out;
    png_bytep* rows;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// The vector needs no flushing, but a null callback would make libpng fall back to its own flush
// for stdio files.
void FlushNothing(png_structp)
{
}

bool WritePng(png_structp png, png_infop info, PngWriteState* state)
{
    // Comes back here with a nonzero value when a later libpng call fails; EncodePng then frees
    // the structs.
    if (setjmp(png_jmpbuf(png)))
        return false;
    const PngPicture& picture = *state->picture;
    png_set_write_fn(png, state->out, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
        picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    // Three bytes make one entry, so 12 bytes give 4. Palette and transparency must be set before
    // png_write_info writes them out.
    if (picture.colorType == PNG_PALETTE)
        png_set_PLTE(png, info, reinterpret_cast<png_colorp>(const_cast<uint8_t*>(picture.palette.data())),
            static_cast<int>(picture.palette.size() / 3));
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(picture.paletteAlpha.data()),
            static_cast<int>(picture.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // Takes all rows at once, so libpng can run the seven interlace passes over them itself.
    png_write_image(png, state->rows);
    png_write_end(png, nullptr);
    return true;
}

// The base must stay the first member: JpegErrorExit casts libjpeg's pointer to it back to the
// whole struct.
struct JpegErrorJump {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process.
[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

struct JpegWriteState {
    jpeg_compress_struct info;
    JpegErrorJump error;
    unsigned char* out;
    unsigned long size;
    int width;
    int height;
    int components;
    const uint8_t* samples;
    int quality;
};

bool WriteJpeg(JpegWriteState* state)
{
    if (setjmp(state->error.jump))
        return false;
    jpeg_create_compress(&state->info);
    jpeg_mem_dest(&state->info, &state->out, &state->size);
    state->info.image_width = static_cast<JDIMENSION>(state->width);
    state->info.image_height = static_cast<JDIMENSION>(state->height);
    state->info.input_components = state->components;
    state->info.in_color_space = state->components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, and they set a quality of their own, so this call
    // stands between those two settings.
    jpeg_set_defaults(&state->info);
    jpeg_set_quality(&state->info, state->quality, TRUE);
    jpeg_start_compress(&state->info, TRUE);
    while (state->info.next_scanline < state->info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(
            state->samples + static_cast<size_t>(state->info.next_scanline) * state->width * state->components);
        jpeg_write_scanlines(&state->info, &row, 1);
    }
    jpeg_finish_compress(&state->info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePng(const PngPicture& picture)
{
    std::vector<uint8_t> out;
    if (picture.width <= 0 || picture.height <= 0 || picture.rows.empty())
        return out;
    // Derived from the data, so packed depths work too: 512 bytes in 8 rows give 64 a row.
    const size_t rowBytes = picture.rows.size() / static_cast<size_t>(picture.height);
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(picture.rows.data()) + y * rowBytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngWriteState state { &picture, &out, rows.data() };
    const bool written = info && WritePng(png, info, &state);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // An error midway can leave the first chunks in the vector.
    if (!written)
        out.clear();
    return out;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality)
{
    std::vector<uint8_t> bytes;
    if (width <= 0 || height <= 0 || (components != 1 && components != 3)
        || samples.size() < static_cast<size_t>(width) * height * components)
        return bytes;
    // Zeroed memory gives a null output pointer, which tells jpeg_mem_dest to allocate the buffer.
    // On the heap, the state also keeps its values across a longjmp.
    auto* state = static_cast<JpegWriteState*>(std::calloc(1, sizeof(JpegWriteState)));
    state->info.err = jpeg_std_error(&state->error.base);
    state->error.base.error_exit = JpegErrorExit;
    state->width = width;
    state->height = height;
    state->components = components;
    state->samples = samples.data();
    state->quality = quality;
    if (WriteJpeg(state))
        bytes.assign(state->out, state->out + state->size);
    jpeg_destroy_compress(&state->info);
    // The buffer from jpeg_mem_dest belongs to the caller; jpeg_destroy_compress leaves it alone.
    std::free(state->out);
    std::free(state);
    return bytes;
}

PngPicture MakeRgbaPicture(int width, int height, const std::vector<uint32_t>& argb)
{
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = PNG_RGBA;
    picture.bitDepth = 8;
    picture.rows.reserve(argb.size() * 4);
    // 0x80FF0000, a half-transparent red, becomes the bytes FF 00 00 80.
    for (const uint32_t pixel : argb) {
        picture.rows.push_back(static_cast<uint8_t>(pixel >> 16));
        picture.rows.push_back(static_cast<uint8_t>(pixel >> 8));
        picture.rows.push_back(static_cast<uint8_t>(pixel));
        picture.rows.push_back(static_cast<uint8_t>(pixel >> 24));
    }
    return picture;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The process id keeps two running tools off each other's temporary file, and the shared
    // folder lets rename replace the target in one step.
    const std::string temporary = path + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered data may fail to reach the disk only at closing, so this result counts as well.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace SampleImages
