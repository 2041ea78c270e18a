#pragma once
#include "engine/graphics/Point.h"

#include <cstdint>

namespace Qor2 {

// One frame of a picture: where it lies in its texture (in texture pixels)
// and the offset it is drawn at. The texture itself and its coordinates
// join here with the renderer's resources.
class ImageFrame {
public:
    ImageFrame(int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, const Point_t<float>& drawOffset)
        : m_SourceX(sourceX)
        , m_SourceY(sourceY)
        , m_Width(width)
        , m_Height(height)
        , m_DrawOffset(drawOffset)
    {
    }
    virtual ~ImageFrame() = default;

    int32_t GetSourceX() const { return m_SourceX; }
    int32_t GetSourceY() const { return m_SourceY; }
    // The frame's size in pixels.
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    const Point_t<float>& GetDrawOffset() const { return m_DrawOffset; }

private:
    int32_t m_SourceX;
    int32_t m_SourceY;
    int32_t m_Width;
    int32_t m_Height;
    Point_t<float> m_DrawOffset;
};

} // namespace Qor2
