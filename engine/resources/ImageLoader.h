#pragma once
#include "engine/resources/ColorSpread.h"
#include "engine/resources/PictureDecoding.h"

#include <cstdint>
#include <string>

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
// into a hit-mask matrix. The whole picture is decoded once; blocks are then
// copied from the decoded rows.
class ImageLoader {
public:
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
    // The whole picture as a hit-mask matrix of that kind (the caller owns
    // it); null for a JPEG picture, another kind, or a picture that does not
    // decode.
    MaskData* CreateMaskData(int32_t kind);
    void Close();

    bool IsPng() const { return m_Png != nullptr; }
    bool IsJpeg() const { return m_Jpeg != nullptr; }
    bool IsDecoded() const { return m_Decoded; }
    int32_t GetFormat() const { return m_Picture.format; }

private:
    // Writes width engine pixels of the decoded row from sourceX on; answers
    // the AND of their alpha values.
    uint32_t ConvertRow(
        int32_t sourceX, int32_t sourceY, int32_t width, bool maskPicture, uint32_t maskColor, uint32_t* out) const;
    uint8_t MaskByteAt(int32_t x, int32_t y) const;
    uint32_t OpaqueWordAt(int32_t x, int32_t y) const;

    std::string m_FileName;
    // The plain file's bytes, read at once: the decoders would otherwise ask
    // for them a few kilobytes at a time, a system call each.
    std::string m_FileBytes;
    const uint8_t* m_Buffer;
    int64_t m_BufferSize;
    bool m_Decoded = false;
    PngReader* m_Png = nullptr;
    JpegReader* m_Jpeg = nullptr;
    PictureInput m_Input;
    DecodedPicture m_Picture;
};

} // namespace Qor2
