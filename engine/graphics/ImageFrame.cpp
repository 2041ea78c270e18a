/*
 * Turns a frame's pixel rectangle into fractions of its texture's size, once, at construction. The
 * full-span tests then read those fractions, while pixel addressing goes back to the pixel corner.
 */
#include "engine/graphics/ImageFrame.h"

#include "engine/graphics/ImageData.h"

#include <cmath>

namespace Qor2 {
namespace {

// Measured in fractions, so what passes depends on the texture's size: a frame one texel short of
// 1024 (0.00098 off) still counts as full, one short of 512 (0.00195 off) does not.
constexpr float kFullTolerance = 0.001f;

} // namespace

ImageFrame::ImageFrame(int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
    const Point_t<float>& drawOffset, const boost::shared_ptr<ImageData>& data)
    : m_SourceX(sourceX)
    , m_SourceY(sourceY)
    , m_Width(width)
    , m_Height(height)
    , m_DrawOffset(drawOffset)
    , m_Data(data)
{
    ComputeTexCoords();
}

// Uses the picture's size, not the texture's: a picture 100 wide in a texture 128 wide ends at
// 0.78125. Null data gives a 0 x 0 frame.
ImageFrame::ImageFrame(const boost::shared_ptr<ImageData>& data)
    : ImageFrame(0, 0, data ? data->GetWidth() : 0, data ? data->GetHeight() : 0, Point_t<float>(0.0f, 0.0f), data)
{
}

bool ImageFrame::IsFullWidth() const
{
    return std::fabs(m_TexCoords.x) <= kFullTolerance && std::fabs(m_TexCoords.width - 1.0f) <= kFullTolerance;
}

bool ImageFrame::IsFullHeight() const
{
    return std::fabs(m_TexCoords.y) <= kFullTolerance && std::fabs(m_TexCoords.height - 1.0f) <= kFullTolerance;
}

uint32_t* ImageFrame::GetPixelAddress(int32_t x, int32_t y) const
{
    return m_Data ? m_Data->GetPixelPointer(x + m_SourceX, y + m_SourceY) : nullptr;
}

// A texture of no size leaves the coordinates spanning it whole rather than
// dividing by zero.
void ImageFrame::ComputeTexCoords()
{
    if (!m_Data || m_Data->GetTextureWidth() <= 0 || m_Data->GetTextureHeight() <= 0)
        return;
    const float textureWidth = static_cast<float>(m_Data->GetTextureWidth());
    const float textureHeight = static_cast<float>(m_Data->GetTextureHeight());
    m_TexCoords = RectF(static_cast<float>(m_SourceX) / textureWidth, static_cast<float>(m_SourceY) / textureHeight,
        static_cast<float>(m_Width) / textureWidth, static_cast<float>(m_Height) / textureHeight);
}

} // namespace Qor2
