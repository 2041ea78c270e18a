#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/QorVector.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class Graphics;
class ImageData;
class ImageFrame;
class iRenderTarget;

// Channels chosen by Image::SetChannels.
enum eImageChannels : uint32_t {
    CHANNEL_BLUE = 1,
    CHANNEL_GREEN = 2,
    CHANNEL_RED = 4,
    CHANNEL_ALPHA = 8,
};

// A drawable picture: frames cut from textures. Always held by a shared
// pointer (MakeShared). Also home of the block operations that compose
// pictures in memory; each locks what it needs, keeps the block inside both
// frames and their textures, and answers false when a lock fails (after
// unlocking what it had locked) or a frame has no texture. A block that is
// empty once kept inside changes nothing and succeeds.
class Image : public BaseObject, public boost::enable_shared_from_this<Image> {
public:
    // frameCount frames in rows of `columns` over the whole picture of the
    // texture, row by row; pixels left over belong to no frame. Without a
    // texture (or with no frames or columns) the image has no frames.
    Image(int32_t frameCount, int32_t columns, const boost::shared_ptr<ImageData>& data);
    explicit Image(const QorVector<boost::shared_ptr<ImageFrame>>& frames);

    static boost::shared_ptr<Image> MakeShared(Image* image);

    // Empty when the index is outside the frames.
    boost::shared_ptr<ImageFrame> GetFrame(int32_t index) const;
    boost::shared_ptr<ImageFrame> GetFirstFrame() const { return GetFrame(0); }
    int32_t GetFrameCount() const { return m_Frames.Size(); }
    // The first frame's texture and size; empty and 0 without frames.
    boost::shared_ptr<ImageData> GetData() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;

    // The texture seen as a render target; empty for a plain texture.
    static boost::shared_ptr<iRenderTarget> GetRenderTarget(const boost::shared_ptr<ImageData>& data);
    // A drawing context over the application's renderer and the first
    // frame's render target; one without a target records nothing.
    boost::shared_ptr<Graphics> CreateGraphics() const;

    // The destination pixel at (x, y) + offset becomes the source pixel at
    // (0, 0) + offset.
    static bool CopyTo(
        const ImageFrame& source, int32_t width, int32_t height, const ImageFrame& destination, int32_t x, int32_t y);
    // Raises each destination alpha to the source alpha where that is
    // higher; colours stay.
    static bool MaxAlphaInto(
        const ImageFrame& source, int32_t width, int32_t height, const ImageFrame& destination, int32_t x, int32_t y);
    static bool Fill(const ImageFrame& frame, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb);
    // The channels chosen by eImageChannels flags take the value's channels.
    static bool SetChannels(
        const ImageFrame& frame, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t channels, uint32_t argb);
    // Blends the source's colours over the destination by the source alpha
    // times the factor (1 copies an opaque source exactly); the destination
    // keeps its alpha. The factor counts from 0 to 1.
    static bool BlendInto(const ImageFrame& source, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
        const ImageFrame& destination, int32_t x, int32_t y, float factor);

    // The names the resource, font and dialog code uses for the same work.
    static bool FillRect(const ImageFrame& frame, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb)
    {
        return Fill(frame, x, y, width, height, argb);
    }
    static bool CopyChannelsFrom(
        const ImageFrame& frame, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t channels, uint32_t argb)
    {
        return SetChannels(frame, x, y, width, height, channels, argb);
    }
    static bool BlendFrom(const ImageFrame& source, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
        const ImageFrame& destination, int32_t x, int32_t y, float factor)
    {
        return BlendInto(source, sourceX, sourceY, width, height, destination, x, y, factor);
    }
    static bool CopyFrom(
        const ImageFrame& source, int32_t width, int32_t height, const ImageFrame& destination, int32_t x, int32_t y)
    {
        return MaxAlphaInto(source, width, height, destination, x, y);
    }

private:
    QorVector<boost::shared_ptr<ImageFrame>> m_Frames;
};

} // namespace Qor2
