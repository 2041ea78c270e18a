/*
 * Cuts a texture into a grid of frames and answers questions about the picture from its first
 * frame. All frames of a grid share the one ImageData. Size, data and drawing context go through
 * GetFirstFrame, so an image without frames gives 0 or an empty pointer there.
 */
#include "engine/graphics/Image.h"

#include "engine/core/Application.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/RenderTarget.h"

namespace Qor2 {

Image::Image(int32_t frameCount, int32_t columns, const boost::shared_ptr<ImageData>& data)
{
    if (!data || frameCount <= 0 || columns <= 0)
        return;
    // Rounds up so that a partly filled last row still counts: 7 frames in 3 columns make (7 + 2)
    // / 3 = 3 rows. Frame sizes round down, so a texture 100 pixels wide gives frames of 33 and
    // leaves one pixel column unused.
    const int32_t rows = (frameCount + columns - 1) / columns;
    const int32_t frameWidth = data->GetWidth() / columns;
    const int32_t frameHeight = data->GetHeight() / rows;
    for (int32_t i = 0; i < frameCount; ++i) {
        const int32_t column = i % columns;
        const int32_t row = i / columns;
        m_Frames.PushBack(boost::shared_ptr<ImageFrame>(new ImageFrame(
            column * frameWidth, row * frameHeight, frameWidth, frameHeight, Point_t<float>(0.0f, 0.0f), data)));
    }
}

Image::Image(const QorVector<boost::shared_ptr<ImageFrame>>& frames)
    : m_Frames(frames)
{
}

// Takes ownership, so the pointer must not already belong to another shared pointer.
boost::shared_ptr<Image> Image::MakeShared(Image* image)
{
    return boost::shared_ptr<Image>(image);
}

boost::shared_ptr<ImageFrame> Image::GetFrame(int32_t index) const
{
    if (index < 0 || index >= m_Frames.Size())
        return boost::shared_ptr<ImageFrame>();
    return m_Frames[index];
}

boost::shared_ptr<ImageData> Image::GetData() const
{
    const boost::shared_ptr<ImageFrame> frame = GetFirstFrame();
    return frame ? frame->GetData() : boost::shared_ptr<ImageData>();
}

int32_t Image::GetWidth() const
{
    const boost::shared_ptr<ImageFrame> frame = GetFirstFrame();
    return frame ? frame->GetWidth() : 0;
}

int32_t Image::GetHeight() const
{
    const boost::shared_ptr<ImageFrame> frame = GetFirstFrame();
    return frame ? frame->GetHeight() : 0;
}

boost::shared_ptr<iRenderTarget> Image::GetRenderTarget(const boost::shared_ptr<ImageData>& data)
{
    return boost::dynamic_pointer_cast<iRenderTarget>(data);
}

boost::shared_ptr<Graphics> Image::CreateGraphics() const
{
    return boost::shared_ptr<Graphics>(new Graphics(AppRenderer(), GetRenderTarget(GetData())));
}

} // namespace Qor2
