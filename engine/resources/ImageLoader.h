#pragma once
#include "engine/resources/ColorSpread.h"
#include "engine/resources/PictureDecoding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {

class ImageData;
class MaskData;

// Kinds of hit-mask matrix CreateMaskData makes.
enum eMaskKind : int32_t {
    MASK_ALPHA = 0,
    MASK_BITS = 1,
    MASK_COLOR_TABLE = 2,
};

// Decodes one PNG or JPEG picture, from a plain file or from memory, and
// copies blocks of it into textures in the engine's ARGB format or turns it
// into a hit-mask matrix. The whole picture is decoded once and blocks are
// copied from the decoded rows, or the blocks are written as the rows are
// decoded (CopyBlocksToImageData).
class ImageLoader {
public:
    // One block of CopyBlocksToImageData: (sourceX, sourceY, width, height)
    // of the picture into the texture at (destX, destY).
    struct BlockCopy {
        int32_t sourceX = 0;
        int32_t sourceY = 0;
        int32_t width = 0;
        int32_t height = 0;
        ImageData* texture = nullptr;
        int32_t destX = 0;
        int32_t destY = 0;
        // Set as CopyToImageData sets it.
        bool hasAlpha = false;
    };

    // Reads from the buffer when one is given (it must outlive the loader),
    // otherwise from the plain file. Opens nothing yet.
    ImageLoader(const std::string& fileName, const uint8_t* buffer, int64_t bufferSize);
    virtual ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Recognises the format and reads the header; true at once while open.
    // The format is taken from the bytes that will be decoded: the buffer's
    // when there is one.
    bool Open();
    bool GetSize(int32_t& width, int32_t& height);
    // Decodes every row; on failure the loader is closed.
    bool Decode();
    // Copies the block (sourceX, sourceY, width, height) of the picture into
    // the texture at (destX, destY), optionally with a 1-pixel border copied
    // from the block's edges. A mask picture gives pixels of the mask colour
    // whose alpha is the picture's value. hasAlpha is set (never cleared)
    // when the block holds a pixel with alpha below 255; with useAlpha, colour
    // then spreads into the block's fully transparent pixels. False when the
    // picture is not decoded, the block or its border lies outside the
    // picture or the texture, or the texture cannot be locked.
    bool CopyToImageData(int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, ImageData& texture,
        int32_t destX, int32_t destY, bool pad, bool maskPicture, uint32_t maskColor, bool& hasAlpha, bool useAlpha);
    // CopyToImageData for each block, which leaves alone a block it would
    // refuse. A PNG picture that is neither interlaced nor decoded yet is
    // decoded a row at a time, each row written into the blocks it crosses
    // while it is in the cache, with no memory for the whole picture; the
    // loader is closed after. False when the picture does not decode.
    bool CopyBlocksToImageData(
        std::vector<BlockCopy>& blocks, bool pad, bool maskPicture, uint32_t maskColor, bool useAlpha);
    // The whole picture as a hit-mask matrix of that kind (the caller owns
    // it); null for a JPEG picture, another kind, or a picture that does not
    // decode.
    MaskData* CreateMaskData(int32_t kind);
    void Close();

    // The header gives a size beyond the loader's limits (PictureDecoding.h):
    // the picture was refused before anything was decoded, and logged.
    bool IsTooBig() const { return m_TooBig; }
    bool IsPng() const { return m_Png != nullptr; }
    bool IsJpeg() const { return m_Jpeg != nullptr; }
    bool IsDecoded() const { return m_Decoded; }
    int32_t GetFormat() const { return m_Picture.format; }

private:
    // A block being written into its locked texture a row at a time.
    struct BlockWrite;

    // The block's first texel in its texture, locked; null (and nothing
    // left locked) when the block or its border lies outside the picture or
    // the texture, or the texture cannot be locked.
    uint32_t* LockBlock(const BlockCopy& block, bool pad) const;
    // Converts a decoded row into the block's row y, sets its border and
    // spreads colour into the row above.
    void WriteBlockRow(BlockWrite& block, int32_t y, const uint8_t* decodedRow) const;
    bool FinishBlock(BlockWrite& write) const;
    // One block from the picture decoded whole.
    bool CopyDecodedBlock(BlockCopy& block, bool pad, bool maskPicture, uint32_t maskColor, bool useAlpha) const;
    bool StreamBlocks(std::vector<BlockCopy>& blocks, bool pad, bool maskPicture, uint32_t maskColor, bool useAlpha);
    // Whether the header of the picture of that kind gives a size beyond
    // the limits; such a picture is refused once, with a log line.
    bool IsOverTheLimits(bool png, bool jpeg);
    const uint8_t* DecodedRow(int32_t y) const;
    // Writes width engine pixels of the decoded row from sourceX on; answers
    // the AND of their alpha values. With visible, an RGBA picture's row
    // also sets which of them are visible (RgbaRows.h); other rows ignore it.
    uint32_t ConvertRow(const uint8_t* row, int32_t sourceX, int32_t width, bool maskPicture, uint32_t maskColor,
        uint32_t* out, uint64_t* visible) const;
    uint8_t MaskByteOf(const uint8_t* row, int32_t x) const;
    uint32_t OpaqueWordOf(const uint8_t* row, int32_t x) const;

    std::string m_FileName;
    // The plain file's bytes, read at once: the decoders would otherwise ask
    // for them a few kilobytes at a time, a system call each.
    std::string m_FileBytes;
    const uint8_t* m_Buffer;
    int64_t m_BufferSize;
    bool m_Decoded = false;
    bool m_TooBig = false;
    PngReader* m_Png = nullptr;
    JpegReader* m_Jpeg = nullptr;
    PictureInput m_Input;
    DecodedPicture m_Picture;
};

} // namespace Qor2
