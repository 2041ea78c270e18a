#include "engine/resources/ImageLoader.h"

#include "engine/core/Paths.h"
#include "engine/graphics/ImageData.h"
#include "engine/resources/MaskData.h"

#include <cstring>

namespace Qor2 {
namespace {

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

uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

} // namespace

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
    uint8_t header[kHeaderBytes] = {};
    size_t count = 0;
    m_Input = PictureInput();
    if (m_Buffer) {
        count = m_BufferSize < static_cast<int64_t>(kHeaderBytes) ? static_cast<size_t>(m_BufferSize) : kHeaderBytes;
        std::memcpy(header, m_Buffer, count);
        m_Input.data = m_Buffer;
        m_Input.remaining = static_cast<size_t>(m_BufferSize);
    } else {
        if (!m_File)
            m_File = OpenFile(m_FileName, "rb");
        if (!m_File)
            return false;
        count = std::fread(header, 1, kHeaderBytes, m_File);
        std::fseek(m_File, 0, SEEK_SET);
        m_Input.file = m_File;
    }
    if (IsPngHeader(header, count))
        m_Png = OpenPngReader(m_Input, m_Picture);
    else if (IsJpegHeader(header, count))
        m_Jpeg = OpenJpegReader(m_Input, m_Picture);
    if (m_Png || m_Jpeg)
        return true;
    Close();
    return false;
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
    if (!(m_Png ? DecodePng(m_Png, m_Picture) : DecodeJpeg(m_Jpeg, m_Picture))) {
        Close();
        return false;
    }
    m_Decoded = true;
    return true;
}

void ImageLoader::Close()
{
    ClosePngReader(m_Png, m_Picture);
    CloseJpegReader(m_Jpeg, m_Picture);
    m_Png = nullptr;
    m_Jpeg = nullptr;
    if (m_File)
        std::fclose(m_File);
    m_File = nullptr;
    m_Decoded = false;
    m_Picture = DecodedPicture();
}

uint8_t ImageLoader::MaskByteAt(int32_t x, int32_t y) const
{
    const uint8_t* row = m_Picture.pixels + static_cast<size_t>(y) * m_Picture.rowBytes;
    switch (m_Picture.format) {
    case PICTURE_PALETTE8:
        return m_Picture.palette[row[x] * 3];
    case PICTURE_GREY8:
        return row[x];
    case PICTURE_RGB24:
        return row[x * 3];
    case PICTURE_BGRA32:
        return row[x * 4 + 3];
    default:
        return 0;
    }
}

uint32_t ImageLoader::OpaqueWordAt(int32_t x, int32_t y) const
{
    const uint8_t* row = m_Picture.pixels + static_cast<size_t>(y) * m_Picture.rowBytes;
    switch (m_Picture.format) {
    case PICTURE_PALETTE8: {
        const uint8_t* entry = &m_Picture.palette[row[x] * 3];
        return Argb(255, entry[0], entry[1], entry[2]);
    }
    case PICTURE_GREY8:
        return Argb(255, row[x], row[x], row[x]);
    case PICTURE_RGB24:
        return Argb(255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    case PICTURE_BGRA32:
        return Argb(row[x * 4 + 3], row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    default:
        return 0;
    }
}

uint32_t ImageLoader::ConvertRow(
    int32_t sourceX, int32_t sourceY, int32_t width, bool maskPicture, uint32_t maskColor, uint32_t* out) const
{
    // The AND of every alpha written: below 255 when any pixel is not opaque.
    uint32_t alphaOfAll = 0xFF;
    const uint8_t* row = m_Picture.pixels + static_cast<size_t>(sourceY) * m_Picture.rowBytes;
    if (maskPicture) {
        const uint32_t color = maskColor & 0x00FFFFFFu;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t alpha = MaskByteAt(sourceX + x, sourceY);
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
    case PICTURE_BGRA32: {
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "decoded rows are the engine's words in memory");
        std::memcpy(out, row + static_cast<size_t>(sourceX) * 4, static_cast<size_t>(width) * 4);
        uint32_t all = 0xFFFFFFFFu;
        for (int32_t x = 0; x < width; ++x)
            all &= out[x];
        return all >> 24;
    }
    default:
        for (int32_t x = 0; x < width; ++x)
            out[x] = OpaqueWordAt(sourceX + x, sourceY);
        return alphaOfAll;
    }
}

bool ImageLoader::CopyToImageData(int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, ImageData& texture,
    int32_t destX, int32_t destY, bool pad, bool maskPicture, uint32_t maskColor, bool& hasAlpha, bool useAlpha)
{
    if (!Decode())
        return false;
    const int64_t border = pad ? 1 : 0;
    const bool sourceInside = width > 0 && height > 0 && sourceX >= 0 && sourceY >= 0
        && int64_t { sourceX } + width <= int64_t { m_Picture.width }
        && int64_t { sourceY } + height <= int64_t { m_Picture.height };
    const bool destInside = destX - border >= 0 && destY - border >= 0
        && int64_t { destX } + width + border <= texture.GetTextureWidth()
        && int64_t { destY } + height + border <= texture.GetTextureHeight();
    if (!sourceInside || !destInside)
        return false;
    if (!texture.Lock(false))
        return false;
    uint32_t* origin = texture.GetPixelPointer(destX, destY);
    const int32_t pitch = texture.GetPitch() / 4;
    if (!origin || pitch < texture.GetTextureWidth()) {
        texture.Unlock();
        return false;
    }
    uint32_t alphaOfAll = 0xFF;
    for (int32_t y = 0; y < height; ++y)
        alphaOfAll &= ConvertRow(sourceX, sourceY + y, width, maskPicture, maskColor, origin + int64_t { y } * pitch);
    const bool blockHasAlpha = alphaOfAll != 0xFF;
    if (pad) {
        // The border repeats the block's edges so that filtering at the
        // frame's rim never reaches the neighbouring frame. The corners too:
        // a scaled frame samples them at its own corners.
        const int64_t last = static_cast<int64_t>(height - 1) * pitch;
        std::memcpy(origin - pitch, origin, static_cast<size_t>(width) * 4);
        std::memcpy(origin + last + pitch, origin + last, static_cast<size_t>(width) * 4);
        for (int64_t y = -1; y <= height; ++y) {
            uint32_t* row = origin + y * pitch;
            row[-1] = row[0];
            row[width] = row[width - 1];
        }
    }
    if (blockHasAlpha) {
        hasAlpha = true;
        if (useAlpha)
            SpreadColorIntoTransparentPixels(origin, pitch, width, height);
    }
    return texture.Unlock();
}

MaskData* ImageLoader::CreateMaskData(int32_t kind)
{
    if (kind != MASK_ALPHA && kind != MASK_BITS && kind != MASK_COLOR_TABLE)
        return nullptr;
    if (!Open() || !IsPng() || !Decode())
        return nullptr;
    const int32_t width = static_cast<int32_t>(m_Picture.width);
    const int32_t height = static_cast<int32_t>(m_Picture.height);
    MaskData* mask = new MaskData(width, height, kind == MASK_COLOR_TABLE ? 32 : 8);
    uint8_t* bits = mask->GetBits();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t index = static_cast<size_t>(y) * width + x;
            if (kind == MASK_COLOR_TABLE) {
                const uint32_t word = OpaqueWordAt(x, y);
                std::memcpy(bits + index * 4, &word, sizeof(word));
            } else {
                bits[index] = MaskByteAt(x, y);
            }
        }
    }
    return mask;
}

namespace {

bool IsVisible(uint32_t pixel)
{
    return (pixel >> 24) != 0;
}

// Offsets of the neighbours to try, in order; they are looked at only when
// inside the block.
struct Neighbour {
    int32_t dx;
    int32_t dy;
};

constexpr Neighbour kLeft { -1, 0 };
constexpr Neighbour kRight { 1, 0 };
constexpr Neighbour kAbove { 0, -1 };
constexpr Neighbour kBelow { 0, 1 };

template <size_t N>
void TakeColorFromNeighbour(
    uint32_t* origin, int32_t pitch, int32_t width, int32_t height, int32_t x, int32_t y, const Neighbour (&order)[N])
{
    uint32_t& pixel = origin[static_cast<int64_t>(y) * pitch + x];
    if (IsVisible(pixel))
        return;
    for (const Neighbour& neighbour : order) {
        const int32_t nx = x + neighbour.dx;
        const int32_t ny = y + neighbour.dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
            continue;
        const uint32_t source = origin[static_cast<int64_t>(ny) * pitch + nx];
        if (IsVisible(source)) {
            pixel = (source & 0x00FFFFFFu);
            return;
        }
    }
}

} // namespace

void SpreadColorIntoTransparentPixels(uint32_t* origin, int32_t pitch, int32_t width, int32_t height)
{
    if (width <= 2 && height <= 2)
        return;
    const int32_t right = width - 1;
    const int32_t bottom = height - 1;
    TakeColorFromNeighbour(origin, pitch, width, height, 0, 0, { kRight, kBelow });
    TakeColorFromNeighbour(origin, pitch, width, height, right, 0, { kLeft, kBelow });
    TakeColorFromNeighbour(origin, pitch, width, height, right, bottom, { kLeft, kAbove });
    TakeColorFromNeighbour(origin, pitch, width, height, 0, bottom, { kRight, kAbove });
    if (width > 2) {
        for (int32_t x = 1; x < right; ++x) {
            TakeColorFromNeighbour(origin, pitch, width, height, x, 0, { kLeft, kRight, kBelow });
            TakeColorFromNeighbour(origin, pitch, width, height, x, bottom, { kLeft, kRight, kAbove });
        }
    }
    if (height > 2) {
        for (int32_t y = 1; y < bottom; ++y) {
            TakeColorFromNeighbour(origin, pitch, width, height, 0, y, { kAbove, kRight, kBelow });
            TakeColorFromNeighbour(origin, pitch, width, height, right, y, { kAbove, kLeft, kBelow });
        }
    }
    if (width > 2 && height > 2) {
        // The inside, where every neighbour is there: left, right, above,
        // below. A pixel filled here stays transparent, so the order of the
        // walk changes nothing.
        for (int32_t y = 1; y < bottom; ++y) {
            uint32_t* row = origin + static_cast<int64_t>(y) * pitch;
            const uint32_t* above = row - pitch;
            const uint32_t* below = row + pitch;
            for (int32_t x = 1; x < right; ++x) {
                if (IsVisible(row[x]))
                    continue;
                if (IsVisible(row[x - 1]))
                    row[x] = row[x - 1] & 0x00FFFFFFu;
                else if (IsVisible(row[x + 1]))
                    row[x] = row[x + 1] & 0x00FFFFFFu;
                else if (IsVisible(above[x]))
                    row[x] = above[x] & 0x00FFFFFFu;
                else if (IsVisible(below[x]))
                    row[x] = below[x] & 0x00FFFFFFu;
            }
        }
    }
}

} // namespace Qor2
