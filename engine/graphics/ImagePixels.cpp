/*
 * Copies, fills and blends 32-bit ARGB pixels in texture memory, inside one frame or between two.
 * Each operation supplies a small callback to one of two helpers, which cut the requested
 * rectangle to what frame and texture both cover, lock the textures, and walk the rows that
 * remain. A rectangle cut to nothing counts as success and locks nothing; for a rectangle that
 * reaches the helpers, false means a texture was absent or could not be locked.
 */
#include "engine/graphics/Image.h"

#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Qor2 {
namespace {

// The frame coordinates that lie inside both the frame and its texture:
// [left, right) x [top, bottom).
struct Area {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The frame must have a texture. A frame 10 wide whose source starts at -2 in a texture 6 wide
// gives left 2 and right 8, which are texture columns 0 to 5. A frame wholly outside its texture
// gives right <= left, which later empties the block.
Area UsableArea(const ImageFrame& frame)
{
    Area area;
    const ImageData& data = *frame.GetData();
    area.left = std::max(0, -frame.GetSourceX());
    area.top = std::max(0, -frame.GetSourceY());
    area.right = std::min(frame.GetWidth(), data.GetTextureWidth() - frame.GetSourceX());
    area.bottom = std::min(frame.GetHeight(), data.GetTextureHeight() - frame.GetSourceY());
    return area;
}

// A block of `width` x `height` pixels read at (sourceX, sourceY) and written
// at (x, y), in frame coordinates.
struct Block {
    int32_t sourceX;
    int32_t sourceY;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;

    // Cutting can drive a size below zero, so negative counts as empty too.
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    // Cuts the block so that the written (or, with `atSource`, the read)
    // pixels lie in the area; both corners move together.
    void KeepInside(const Area& area, bool atSource)
    {
        // These are references, so after a cut on the left or top they already hold the new
        // corner, and the width and height limits below are measured from it. Written at x = -3
        // with width 10 into an area from 0 to 5: the cut of 3 moves x to 0 and sourceX on by 3,
        // the width drops to 7 and is then limited to 5.
        int32_t& left = atSource ? sourceX : x;
        int32_t& top = atSource ? sourceY : y;
        if (left < area.left) {
            const int32_t cut = area.left - left;
            sourceX += cut;
            x += cut;
            width -= cut;
        }
        if (top < area.top) {
            const int32_t cut = area.top - top;
            sourceY += cut;
            y += cut;
            height -= cut;
        }
        width = std::min(width, area.right - left);
        height = std::min(height, area.bottom - top);
    }
};

// Locks the source for reading and the destination for writing (one
// writable lock when both are the same texture) and unlocks on leaving.
class BlockLocks {
public:
    BlockLocks(ImageData* source, ImageData& destination, bool sourceWritable)
        : m_Source(source == &destination ? nullptr : source)
        , m_Destination(destination)
    {
        // On failure both flags stay false, so the destructor unlocks nothing. If only the
        // destination's lock fails, the destructor still gives the source back.
        if (m_Source && !m_Source->Lock(!sourceWritable))
            return;
        m_SourceLocked = m_Source != nullptr;
        m_DestinationLocked = m_Destination.Lock(false);
    }

    ~BlockLocks()
    {
        if (m_DestinationLocked)
            m_Destination.Unlock();
        if (m_SourceLocked)
            m_Source->Unlock();
    }

    bool Succeeded() const { return m_DestinationLocked && (m_SourceLocked || !m_Source); }

private:
    ImageData* m_Source;
    ImageData& m_Destination;
    bool m_SourceLocked = false;
    bool m_DestinationLocked = false;
};

// Runs `perPixel(source, destination)` over a block between two frames.
template <typename PerPixel>
bool ForEachBlockPixel(
    const ImageFrame& source, Block block, const ImageFrame& destination, bool sourceWritable, PerPixel&& perPixel)
{
    if (!source.GetData() || !destination.GetData())
        return false;
    // The order of the two cuts does not matter for safety of the bounds: each one only shrinks
    // the block and moves both corners alike, so the second cannot push it back out of the first
    // area.
    block.KeepInside(UsableArea(source), true);
    block.KeepInside(UsableArea(destination), false);
    if (block.IsEmpty())
        return true;
    BlockLocks locks(source.GetData().get(), *destination.GetData(), sourceWritable);
    if (!locks.Succeeded())
        return false;
    for (int32_t row = 0; row < block.height; ++row) {
        const uint32_t* from = source.GetPixelAddress(block.sourceX, block.sourceY + row);
        uint32_t* to = destination.GetPixelAddress(block.x, block.y + row);
        // The callback gets a whole row and its length, not a single pixel.
        perPixel(from, to, block.width);
    }
    return true;
}

// Runs `perPixel(pixel)` over a block of one frame.
template <typename PerPixel>
bool ForEachFramePixel(
    const ImageFrame& frame, int32_t x, int32_t y, int32_t width, int32_t height, PerPixel&& perPixel)
{
    if (!frame.GetData())
        return false;
    // Source and destination corners are the same here, as only one position is involved.
    Block block { x, y, x, y, width, height };
    block.KeepInside(UsableArea(frame), false);
    if (block.IsEmpty())
        return true;
    ImageData& data = *frame.GetData();
    if (!data.Lock(false))
        return false;
    for (int32_t row = 0; row < block.height; ++row) {
        uint32_t* pixel = frame.GetPixelAddress(block.x, block.y + row);
        for (int32_t column = 0; column < block.width; ++column)
            perPixel(pixel[column]);
    }
    // Unlocked by hand, so a callback must not throw and no return may be added inside the loop.
    data.Unlock();
    return true;
}

uint32_t Channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

// Alpha and blue together give 0xFF0000FF; no channels give 0, which leaves each pixel as it was.
uint32_t ChannelMask(uint32_t channels)
{
    uint32_t mask = 0;
    if (channels & CHANNEL_ALPHA)
        mask |= 0xFF000000u;
    if (channels & CHANNEL_RED)
        mask |= 0x00FF0000u;
    if (channels & CHANNEL_GREEN)
        mask |= 0x0000FF00u;
    if (channels & CHANNEL_BLUE)
        mask |= 0x000000FFu;
    return mask;
}

// d + (s - d) * weight / 256 for one channel.
uint32_t BlendChannel(uint32_t source, uint32_t destination, int32_t weight)
{
    const int32_t s = static_cast<int32_t>(source);
    const int32_t d = static_cast<int32_t>(destination);
    // The subtraction is signed because the source may be the darker one, and the shift rounds
    // down: 200 over 100 at weight 127 gives 149, 100 over 200 gives 150. For weights from 0 to
    // 256 the result stays between the two values, so it cannot spill into a neighbouring channel
    // when packed.
    return static_cast<uint32_t>(d + (((s - d) * weight) >> 8));
}

} // namespace

bool Image::CopyTo(
    const ImageFrame& source, int32_t width, int32_t height, const ImageFrame& destination, int32_t x, int32_t y)
{
    return ForEachBlockPixel(source, Block { 0, 0, x, y, width, height }, destination, false,
        [](const uint32_t* from, uint32_t* to, int32_t count) {
            // With both frames in one texture a row may overlap itself, which memcpy does not
            // allow.
            std::memmove(to, from, static_cast<size_t>(count) * sizeof(uint32_t));
        });
}

bool Image::MaxAlphaInto(
    const ImageFrame& source, int32_t width, int32_t height, const ImageFrame& destination, int32_t x, int32_t y)
{
    return ForEachBlockPixel(source, Block { 0, 0, x, y, width, height }, destination, false,
        [](const uint32_t* from, uint32_t* to, int32_t count) {
            for (int32_t i = 0; i < count; ++i) {
                // Only alpha is raised, to the larger of the two; the destination keeps its
                // colour.
                if (Channel(to[i], 24) < Channel(from[i], 24))
                    to[i] = (to[i] & 0x00FFFFFFu) | (from[i] & 0xFF000000u);
            }
        });
}

bool Image::Fill(const ImageFrame& frame, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb)
{
    return ForEachFramePixel(frame, x, y, width, height, [argb](uint32_t& pixel) { pixel = argb; });
}

bool Image::SetChannels(
    const ImageFrame& frame, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t channels, uint32_t argb)
{
    const uint32_t mask = ChannelMask(channels);
    // With the alpha mask, 0x80112233 and an argb of 0xFF000000 become 0xFF112233.
    return ForEachFramePixel(
        frame, x, y, width, height, [mask, argb](uint32_t& pixel) { pixel = (pixel & ~mask) | (argb & mask); });
}

// The weight of a source pixel is its alpha times the factor, out of 256;
// from 254 on the source colour is taken as it is, so that an opaque source
// at factor 1 copies exactly.
bool Image::BlendInto(const ImageFrame& source, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
    const ImageFrame& destination, int32_t x, int32_t y, float factor)
{
    // Factors above 1 act as 1 and negative ones as 0. Anything below about 0.002 rounds to 0 and
    // returns before a texture is looked at.
    const int32_t scaledFactor = std::clamp(static_cast<int32_t>(std::lround(255.0f * factor)), 0, 255);
    if (scaledFactor == 0)
        return true;
    return ForEachBlockPixel(source, Block { sourceX, sourceY, x, y, width, height }, destination, true,
        [scaledFactor](const uint32_t* from, uint32_t* to, int32_t count) {
            for (int32_t i = 0; i < count; ++i) {
                // Alpha 255 at factor 1 gives 255 * 255 >> 8 = 254, the highest weight possible,
                // hence the threshold below. Alpha 255 at factor 0.5 (scaled to 128) gives 127.
                const int32_t weight = static_cast<int32_t>(Channel(from[i], 24)) * scaledFactor >> 8;
                if (weight == 0)
                    continue;
                if (weight >= 254) {
                    // The destination's alpha is kept here and in the blend below; the source's
                    // alpha acts only as a weight.
                    to[i] = (to[i] & 0xFF000000u) | (from[i] & 0x00FFFFFFu);
                    continue;
                }
                const uint32_t red = BlendChannel(Channel(from[i], 16), Channel(to[i], 16), weight);
                const uint32_t green = BlendChannel(Channel(from[i], 8), Channel(to[i], 8), weight);
                const uint32_t blue = BlendChannel(Channel(from[i], 0), Channel(to[i], 0), weight);
                to[i] = (to[i] & 0xFF000000u) | (red << 16) | (green << 8) | blue;
            }
        });
}

} // namespace Qor2
