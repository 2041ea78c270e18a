/*
 * Turns PNG or JPEG bytes into ARGB texture blocks or a hit-mask matrix. Open picks the input,
 * recognises the format and creates one of the two readers; Decode then fills m_Picture, from
 * which the row converters read. Both ways of copying blocks go through LockBlock, WriteBlockRow
 * for each row from the top down, and FinishBlock; they differ in whether the rows come from
 * m_Picture or straight from the PNG reader. Close returns the loader to its unopened state,
 * except that a picture refused for its size stays refused.
 */
#include "engine/resources/ImageLoader.h"

#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/ImageData.h"
#include "engine/resources/MaskData.h"
#include "engine/resources/RgbaRows.h"

#include <cstring>

namespace Qor2 {
namespace {

// Enough for the JPEG test, which reads as far as byte 9. Shorter input can still pass as PNG,
// which needs four bytes.
constexpr size_t kHeaderBytes = 11;

bool IsPngHeader(const uint8_t* header, size_t count)
{
    static const uint8_t kSignature[4] = { 0x89, 'P', 'N', 'G' };
    return count >= sizeof(kSignature) && std::memcmp(header, kSignature, sizeof(kSignature)) == 0;
}

bool IsJpegHeader(const uint8_t* header, size_t count)
{
    return count >= kHeaderBytes && header[0] == 0xFF && header[1] == 0xD8
        && (std::memcmp(header + 6, "JFIF", 4) == 0 || std::memcmp(header + 6, "Exif", 4) == 0);
}

// Each argument must be at most 255, as nothing is masked and a larger one would spill into the
// channel above. Argb(255, 0x12, 0x34, 0x56) gives 0xFF123456.
uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

} // namespace

// A null buffer or a size of 0 or below leaves m_Buffer null, which makes Open turn to the file;
// m_BufferSize is read only when m_Buffer is set.
ImageLoader::ImageLoader(const std::string& fileName, const uint8_t* buffer, int64_t bufferSize)
    : m_FileName(fileName)
    , m_Buffer(bufferSize > 0 ? buffer : nullptr)
    , m_BufferSize(buffer ? bufferSize : 0)
{
}

ImageLoader::~ImageLoader()
{
    Close();
}

bool ImageLoader::Open()
{
    if (m_Png || m_Jpeg)
        return true;
    // Close does not reset this flag, so an oversized picture is neither read nor logged again.
    if (m_TooBig)
        return false;
    // The file is read only when no bytes are held; Close drops them, so opening again after it
    // reads the file anew. An empty file counts as a failure.
    if (!m_Buffer && m_FileBytes.empty() && (!ReadWholeFile(m_FileName, m_FileBytes) || m_FileBytes.empty()))
        return false;
    m_Input = PictureInput();
    m_Input.data = m_Buffer ? m_Buffer : reinterpret_cast<const uint8_t*>(m_FileBytes.data());
    m_Input.remaining = m_Buffer ? static_cast<size_t>(m_BufferSize) : m_FileBytes.size();
    uint8_t header[kHeaderBytes] = {};
    const size_t count = m_Input.remaining < kHeaderBytes ? m_Input.remaining : kHeaderBytes;
    std::memcpy(header, m_Input.data, count);
    const bool png = IsPngHeader(header, count);
    const bool jpeg = !png && IsJpegHeader(header, count);
    // Checked before a reader exists, so an oversized picture never reaches the decoders.
    if (IsOverTheLimits(png, jpeg)) {
        Close();
        return false;
    }
    if (png)
        m_Png = OpenPngReader(m_Input, m_Picture);
    else if (jpeg)
        m_Jpeg = OpenJpegReader(m_Input, m_Picture);
    if (m_Png || m_Jpeg)
        return true;
    Close();
    return false;
}

bool ImageLoader::IsOverTheLimits(bool png, bool jpeg)
{
    uint32_t width = 0;
    uint32_t height = 0;
    const bool sized = (png && ReadPngSize(m_Input, width, height)) || (jpeg && ReadJpegSize(m_Input, width, height));
    // A header whose size cannot be read is not counted as too big; opening the reader then
    // decides whether the picture is usable.
    if (!sized || IsAcceptablePictureSize(width, height))
        return false;
    m_TooBig = true;
    DebugPrintf("The picture %s is %ux%u, beyond the loader's limits of %u pixels a side and %llu pixels in all\n",
        m_FileName.c_str(), width, height, kMaxPictureSide, static_cast<unsigned long long>(kMaxPicturePixels));
    return true;
}

bool ImageLoader::GetSize(int32_t& width, int32_t& height)
{
    if (!Open())
        return false;
    width = static_cast<int32_t>(m_Picture.width);
    height = static_cast<int32_t>(m_Picture.height);
    return true;
}

bool ImageLoader::Decode()
{
    if (m_Decoded)
        return true;
    if (!Open())
        return false;
    // Open succeeded, so exactly one reader is set and a null m_Png means JPEG. Closing on failure
    // also frees the file's bytes, and a later call starts again from the input.
    if (!(m_Png ? DecodePng(m_Png, m_Picture) : DecodeJpeg(m_Jpeg, m_Picture))) {
        Close();
        return false;
    }
    m_Decoded = true;
    return true;
}

// May be called in any state, also with no reader open. The readers go first because their input
// points into m_FileBytes; m_Picture is reset last so that no pointer to decoded rows stays
// behind.
void ImageLoader::Close()
{
    ClosePngReader(m_Png, m_Picture);
    CloseJpegReader(m_Jpeg, m_Picture);
    m_Png = nullptr;
    m_Jpeg = nullptr;
    // Assigning a new string gives the memory back, where clear() could keep the capacity.
    m_FileBytes = std::string();
    m_Decoded = false;
    m_Picture = DecodedPicture();
}

const uint8_t* ImageLoader::DecodedRow(int32_t y) const
{
    return m_Picture.pixels + static_cast<size_t>(y) * m_Picture.rowBytes;
}

// One byte stands for the pixel: red for palette and RGB pictures, the value itself for grey,
// alpha for RGBA. Palette entries take three bytes, so index 5 reads its red at byte 15.
uint8_t ImageLoader::MaskByteOf(const uint8_t* row, int32_t x) const
{
    switch (m_Picture.format) {
    case PICTURE_PALETTE8:
        return m_Picture.palette[row[x] * 3];
    case PICTURE_GREY8:
        return row[x];
    case PICTURE_RGB24:
        return row[x * 3];
    case PICTURE_RGBA32:
        return row[x * 4 + 3];
    default:
        return 0;
    }
}

// Alpha is 255 except for RGBA pictures, whose own alpha is kept.
uint32_t ImageLoader::OpaqueWordOf(const uint8_t* row, int32_t x) const
{
    switch (m_Picture.format) {
    case PICTURE_PALETTE8: {
        const uint8_t* entry = &m_Picture.palette[row[x] * 3];
        return Argb(255, entry[0], entry[1], entry[2]);
    }
    case PICTURE_GREY8:
        return Argb(255, row[x], row[x], row[x]);
    case PICTURE_RGB24:
        return Argb(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    case PICTURE_RGBA32:
        return Argb(row[x * 4 + 3], row[x * 4], row[x * 4 + 1], row[x * 4 + 2]);
    default:
        return 0;
    }
}

uint32_t ImageLoader::ConvertRow(const uint8_t* row, int32_t sourceX, int32_t width, bool maskPicture,
    uint32_t maskColor, uint32_t* out, uint64_t* visible) const
{
    // The AND of every alpha written: below 255 when any pixel is not opaque.
    uint32_t alphaOfAll = 0xFF;
    if (maskPicture) {
        // The mask colour's own top byte is dropped: colour 0xFF336699 with a mask value of 0x80
        // gives 0x80336699.
        const uint32_t color = maskColor & 0x00FFFFFFu;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t alpha = MaskByteOf(row, sourceX + x);
            alphaOfAll &= alpha;
            out[x] = alpha << 24 | color;
        }
        return alphaOfAll;
    }
    switch (m_Picture.format) {
    case PICTURE_RGB24: {
        const uint8_t* in = row + static_cast<size_t>(sourceX) * 3;
        for (int32_t x = 0; x < width; ++x, in += 3)
            out[x] = Argb(255, in[0], in[1], in[2]);
        return alphaOfAll;
    }
    case PICTURE_RGBA32:
        // The one branch that passes visible on; WriteBlockRow asks for the bits under the same
        // conditions, so the spread is never told of bits that were not set.
        return ConvertRgbaRow(row + static_cast<size_t>(sourceX) * 4, width, out, visible);
    default:
        for (int32_t x = 0; x < width; ++x)
            out[x] = OpaqueWordOf(row, sourceX + x);
        return alphaOfAll;
    }
}

// Holds a reference to the caller's block, which must stay in place until FinishBlock has set
// hasAlpha. The pitch is in pixels, not bytes, and must stay declared before spread, which is
// constructed from it.
struct ImageLoader::BlockWrite {
    BlockWrite(BlockCopy& block, uint32_t* origin, bool pad, bool maskPicture, uint32_t maskColor, bool useAlpha)
        : block(block)
        , origin(origin)
        , pitch(block.texture->GetPitch() / 4)
        , pad(pad)
        , maskPicture(maskPicture)
        , maskColor(maskColor)
        , useAlpha(useAlpha)
        , spread(origin, static_cast<int32_t>(pitch), block.width, block.height)
    {
    }

    BlockCopy& block;
    uint32_t* origin;
    int64_t pitch;
    bool pad;
    bool maskPicture;
    uint32_t maskColor;
    bool useAlpha;
    BlockColorSpread spread;
    uint32_t alphaOfAll = 0xFF;
};

uint32_t* ImageLoader::LockBlock(const BlockCopy& block, bool pad) const
{
    const int64_t border = pad ? 1 : 0;
    ImageData& texture = *block.texture;
    // The sums are made in 64 bits, so a large offset plus a width cannot wrap around and pass as
    // inside.
    const bool sourceInside = block.width > 0 && block.height > 0 && block.sourceX >= 0 && block.sourceY >= 0
        && int64_t { block.sourceX } + block.width <= int64_t { m_Picture.width }
        && int64_t { block.sourceY } + block.height <= int64_t { m_Picture.height };
    // The border needs room on both sides: a padded block 30 wide at destX 1 takes columns 0 to
    // 31, so the texture must be at least 32 wide, and destX 0 is refused.
    const bool destInside = block.destX - border >= 0 && block.destY - border >= 0
        && int64_t { block.destX } + block.width + border <= texture.GetTextureWidth()
        && int64_t { block.destY } + block.height + border <= texture.GetTextureHeight();
    if (!sourceInside || !destInside)
        return nullptr;
    if (!texture.Lock(false))
        return nullptr;
    uint32_t* origin = texture.GetPixelPointer(block.destX, block.destY);
    // Rows are stepped by the pitch, so one shorter than the texture's width would make them
    // overlap. The lock is already held here and has to be released before refusing.
    if (!origin || texture.GetPitch() / 4 < texture.GetTextureWidth()) {
        texture.Unlock();
        return nullptr;
    }
    return origin;
}

// The border repeats the block's edges as converted, so that filtering at
// the frame's rim never reaches the neighbouring frame; the corners too, as
// a scaled frame samples them at its own corners. The row above is spread
// once this one is there.
void ImageLoader::WriteBlockRow(BlockWrite& write, int32_t y, const uint8_t* decodedRow) const
{
    const int32_t width = write.block.width;
    uint32_t* row = write.origin + y * write.pitch;
    // Pictures with alpha find which pixels the spread looks at as they are
    // converted.
    uint64_t* visible = write.useAlpha && !write.maskPicture && m_Picture.format == PICTURE_RGBA32
        ? write.spread.VisibleBitsOf(y)
        : nullptr;
    const uint32_t alphaOfRow
        = ConvertRow(decodedRow, write.block.sourceX, width, write.maskPicture, write.maskColor, row, visible);
    write.alphaOfAll &= alphaOfRow;
    if (write.pad) {
        // The block's row with one pixel on either side: a width of 30 gives 32 pixels, 128 bytes.
        // The side pixels are set before the whole row is copied up or down, which is what fills
        // the corners. A block one row high makes both copies.
        const size_t borderedBytes = static_cast<size_t>(width + 2) * 4;
        row[-1] = row[0];
        row[width] = row[width - 1];
        if (y == 0)
            std::memcpy(row - write.pitch - 1, row - 1, borderedBytes);
        if (y == write.block.height - 1)
            std::memcpy(row + write.pitch - 1, row - 1, borderedBytes);
    }
    // Comes after the border is copied, since this call may already change the last row. It needs
    // the rows in order from 0, and the last one makes it finish both the row above and, unless
    // opaque, the row itself.
    if (write.useAlpha)
        write.spread.RowWritten(y, alphaOfRow == 0xFF, visible != nullptr);
}

// The block's texture unlocked, and whether anything written was not opaque.
bool ImageLoader::FinishBlock(BlockWrite& write) const
{
    // Only ever raised, so a value the caller set before stays.
    if (write.alphaOfAll != 0xFF)
        write.block.hasAlpha = true;
    return write.block.texture->Unlock();
}

bool ImageLoader::CopyDecodedBlock(
    BlockCopy& block, bool pad, bool maskPicture, uint32_t maskColor, bool useAlpha) const
{
    uint32_t* origin = LockBlock(block, pad);
    if (!origin)
        return false;
    BlockWrite write(block, origin, pad, maskPicture, maskColor, useAlpha);
    for (int32_t y = 0; y < block.height; ++y)
        WriteBlockRow(write, y, DecodedRow(block.sourceY + y));
    return FinishBlock(write);
}

bool ImageLoader::CopyToImageData(int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, ImageData& texture,
    int32_t destX, int32_t destY, bool pad, bool maskPicture, uint32_t maskColor, bool& hasAlpha, bool useAlpha)
{
    if (!Decode())
        return false;
    BlockCopy block { sourceX, sourceY, width, height, &texture, destX, destY, false };
    const bool copied = CopyDecodedBlock(block, pad, maskPicture, maskColor, useAlpha);
    // Set even when the copy reports failure, as unlocking can fail after the pixels were written.
    if (block.hasAlpha)
        hasAlpha = true;
    return copied;
}

bool ImageLoader::CopyBlocksToImageData(
    std::vector<BlockCopy>& blocks, bool pad, bool maskPicture, uint32_t maskColor, bool useAlpha)
{
    if (!Open())
        return false;
    bool decoded = true;
    // The rows of an interlaced picture are complete only after its last pass, so it is decoded
    // whole, as is a JPEG. A picture already decoded is copied from memory.
    if (m_Png && !m_Decoded && !IsInterlacedPng(m_Png)) {
        decoded = StreamBlocks(blocks, pad, maskPicture, maskColor, useAlpha);
    } else if (Decode()) {
        for (BlockCopy& block : blocks)
            CopyDecodedBlock(block, pad, maskPicture, maskColor, useAlpha);
    } else {
        decoded = false;
    }
    Close();
    return decoded;
}

bool ImageLoader::StreamBlocks(
    std::vector<BlockCopy>& blocks, bool pad, bool maskPicture, uint32_t maskColor, bool useAlpha)
{
    std::vector<BlockWrite> writes;
    writes.reserve(blocks.size());
    for (BlockCopy& block : blocks) {
        // A refused block gets no entry and is skipped. The other textures stay locked until the
        // last loop below.
        if (uint32_t* origin = LockBlock(block, pad))
            writes.emplace_back(block, origin, pad, maskPicture, maskColor, useAlpha);
    }
    // Every row is decoded, also those no block takes, so that a damaged
    // picture fails as it does when decoded whole.
    std::vector<uint8_t> decodedRow(m_Picture.rowBytes);
    bool decoded = true;
    for (int32_t y = 0; decoded && y < static_cast<int32_t>(m_Picture.height); ++y) {
        decoded = DecodePngRow(m_Png, decodedRow.data());
        for (BlockWrite& write : writes) {
            // With sourceY 10 and height 4, picture rows 10 to 13 become block rows 0 to 3; row 9
            // gives -1 and row 14 gives 4, both skipped.
            const int32_t blockRow = y - write.block.sourceY;
            if (decoded && blockRow >= 0 && blockRow < write.block.height)
                WriteBlockRow(write, blockRow, decodedRow.data());
        }
    }
    decoded = decoded && FinishPngRows(m_Png);
    // Runs after a failed decode too, so that each lock is released; the rows written until then
    // stay in the textures.
    for (BlockWrite& write : writes)
        FinishBlock(write);
    return decoded;
}

MaskData* ImageLoader::CreateMaskData(int32_t kind)
{
    if (kind != MASK_ALPHA && kind != MASK_BITS && kind != MASK_COLOR_TABLE)
        return nullptr;
    // Open comes before IsPng, which is false while no reader exists. A JPEG is turned away here
    // before its rows are decoded.
    if (!Open() || !IsPng() || !Decode())
        return nullptr;
    const int32_t width = static_cast<int32_t>(m_Picture.width);
    const int32_t height = static_cast<int32_t>(m_Picture.height);
    MaskData* mask = new MaskData(width, height, kind == MASK_COLOR_TABLE ? 32 : 8);
    uint8_t* bits = mask->GetBits();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = DecodedRow(y);
        for (int32_t x = 0; x < width; ++x) {
            // Counts matrix elements, not bytes: in a picture 100 wide, x 5 of row 2 is element
            // 205, which a colour table stores at byte 820.
            const size_t index = static_cast<size_t>(y) * width + x;
            if (kind == MASK_COLOR_TABLE) {
                const uint32_t word = OpaqueWordOf(row, x);
                std::memcpy(bits + index * 4, &word, sizeof(word));
            } else {
                bits[index] = MaskByteOf(row, x);
            }
        }
    }
    return mask;
}

} // namespace Qor2
