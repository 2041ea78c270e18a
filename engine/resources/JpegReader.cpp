#include "engine/resources/PictureDecoding.h"
#include "platform/LargeBlocks.h"

// jpeglib.h needs FILE declared before it.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace Qor2 {
namespace {

constexpr size_t kTransferBytes = 4096;

struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Reads the picture from memory in 4096-byte steps.
struct JpegMemorySource {
    jpeg_source_mgr base;
    PictureInput* input;
    JOCTET transfer[kTransferBytes];
    JOCTET endOfImage[2];
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Warnings about damaged data are not worth a line each.
void JpegQuietMessage(j_common_ptr)
{
}

void InitSource(j_decompress_ptr)
{
}

void TermSource(j_decompress_ptr)
{
}

// At the end of the data an end-of-image marker follows, so a truncated
// picture ends cleanly with what it had.
boolean FillInputBuffer(j_decompress_ptr info)
{
    JpegMemorySource* source = reinterpret_cast<JpegMemorySource*>(info->src);
    PictureInput* input = source->input;
    if (input->remaining == 0) {
        source->endOfImage[0] = 0xFF;
        source->endOfImage[1] = JPEG_EOI;
        source->base.next_input_byte = source->endOfImage;
        source->base.bytes_in_buffer = 2;
        return TRUE;
    }
    const size_t count = input->remaining < kTransferBytes ? input->remaining : kTransferBytes;
    std::memcpy(source->transfer, input->data, count);
    input->data += count;
    input->remaining -= count;
    source->base.next_input_byte = source->transfer;
    source->base.bytes_in_buffer = count;
    return TRUE;
}

// A skip past the transfer buffer moves through the memory directly, never
// beyond its end.
void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    JpegMemorySource* source = reinterpret_cast<JpegMemorySource*>(info->src);
    size_t skip = static_cast<size_t>(count);
    if (skip <= source->base.bytes_in_buffer) {
        source->base.next_input_byte += skip;
        source->base.bytes_in_buffer -= skip;
        return;
    }
    skip -= source->base.bytes_in_buffer;
    source->base.next_input_byte = source->transfer;
    source->base.bytes_in_buffer = 0;
    PictureInput* input = source->input;
    if (skip > input->remaining)
        skip = input->remaining;
    input->data += skip;
    input->remaining -= skip;
}

} // namespace

struct JpegReader {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    JpegMemorySource memory;
    PictureInput input;
    bool created;
};

namespace {

bool StartDecompression(JpegReader* reader, DecodedPicture* picture)
{
    if (setjmp(reader->error.jump))
        return false;
    jpeg_create_decompress(&reader->info);
    reader->created = true;
    reader->memory.base.init_source = InitSource;
    reader->memory.base.fill_input_buffer = FillInputBuffer;
    reader->memory.base.skip_input_data = SkipInputData;
    reader->memory.base.resync_to_restart = jpeg_resync_to_restart;
    reader->memory.base.term_source = TermSource;
    reader->memory.base.next_input_byte = nullptr;
    reader->memory.base.bytes_in_buffer = 0;
    reader->memory.input = &reader->input;
    reader->info.src = &reader->memory.base;
    if (jpeg_read_header(&reader->info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!IsAcceptablePictureSize(reader->info.image_width, reader->info.image_height))
        return false;
    // Grey pictures arrive as RGB like every other.
    reader->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&reader->info);
    if (reader->info.output_components != 3)
        return false;
    picture->width = reader->info.output_width;
    picture->height = reader->info.output_height;
    picture->format = PICTURE_RGB24;
    picture->rowBytes = static_cast<size_t>(picture->width) * 3;
    return true;
}

bool ReadScanlines(JpegReader* reader, DecodedPicture* picture)
{
    if (setjmp(reader->error.jump))
        return false;
    while (reader->info.output_scanline < reader->info.output_height) {
        JSAMPROW row = picture->pixels + static_cast<size_t>(reader->info.output_scanline) * picture->rowBytes;
        if (jpeg_read_scanlines(&reader->info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&reader->info);
    return true;
}

} // namespace

bool ReadJpegSize(const PictureInput& input, uint32_t& width, uint32_t& height)
{
    // Past the start-of-image marker, segment after segment up to the frame
    // header, which gives the height, then the width, as 2-byte big-endian
    // numbers. Every step moves on by at least a byte.
    const uint8_t* data = input.data;
    const size_t size = input.remaining;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return false;
        const uint8_t marker = data[at + 1];
        // Fill bytes, and markers that stand alone without a length.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        // The end of the picture, or its scan, before any frame header.
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        const size_t length = size_t { data[at + 2] } << 8 | data[at + 3];
        if (length < 2)
            return false;
        // Start-of-frame markers are 0xC0 to 0xCF, but for the Huffman
        // tables (0xC4), the reserved 0xC8 and the arithmetic coding's
        // conditions (0xCC).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > size)
                return false;
            height = uint32_t { data[at + 5] } << 8 | data[at + 6];
            width = uint32_t { data[at + 7] } << 8 | data[at + 8];
            return width > 0 && height > 0;
        }
        at += 2 + length;
    }
    return false;
}

JpegReader* OpenJpegReader(const PictureInput& input, DecodedPicture& picture)
{
    JpegReader* reader = static_cast<JpegReader*>(std::calloc(1, sizeof(JpegReader)));
    if (!reader)
        return nullptr;
    reader->input = input;
    reader->info.err = jpeg_std_error(&reader->error.base);
    reader->error.base.error_exit = JpegErrorExit;
    reader->error.base.output_message = JpegQuietMessage;
    if (!StartDecompression(reader, &picture)) {
        CloseJpegReader(reader, picture);
        return nullptr;
    }
    return reader;
}

bool DecodeJpeg(JpegReader* reader, DecodedPicture& picture)
{
    if (!reader || picture.format != PICTURE_RGB24)
        return false;
    Platform::FreeZeroedBlock(picture.pixels, picture.pixelBytes);
    picture.pixelBytes = picture.rowBytes * picture.height;
    picture.pixels = static_cast<uint8_t*>(Platform::AllocateZeroedBlock(picture.pixelBytes));
    if (!picture.pixels)
        return false;
    return ReadScanlines(reader, &picture);
}

void CloseJpegReader(JpegReader* reader, DecodedPicture& picture)
{
    if (!reader)
        return;
    if (reader->created)
        jpeg_destroy_decompress(&reader->info);
    Platform::FreeZeroedBlock(picture.pixels, picture.pixelBytes);
    picture.pixels = nullptr;
    std::free(reader);
}

} // namespace Qor2
