#pragma once
#include "engine/graphics/Point.h"
#include "engine/graphics/RectF.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class ImageData;

// One frame of a picture: its texture, where it lies in that texture (in
// texture pixels and in texture coordinates) and the offset it is drawn at.
class ImageFrame {
public:
    // The texture coordinates follow from the texture's allocated size;
    // without a texture they span the whole (absent) texture.
    ImageFrame(int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, const Point_t<float>& drawOffset,
        const boost::shared_ptr<ImageData>& data = boost::shared_ptr<ImageData>());
    // The whole picture of the texture, drawn at (0, 0).
    explicit ImageFrame(const boost::shared_ptr<ImageData>& data);
    virtual ~ImageFrame() = default;

    int32_t GetSourceX() const { return m_SourceX; }
    int32_t GetSourceY() const { return m_SourceY; }
    // The frame's size in pixels.
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    const Point_t<float>& GetDrawOffset() const { return m_DrawOffset; }

    const boost::shared_ptr<ImageData>& GetData() const { return m_Data; }
    // Left, top, width and height as fractions of the texture's size.
    const RectF& GetTexCoords() const { return m_TexCoords; }
    // The frame spans the texture from edge to edge (within 0.001).
    bool IsFullWidth() const;
    bool IsFullHeight() const;
    // The frame's pixel (x, y) in its texture, which the caller has locked.
    uint32_t* GetPixelAddress(int32_t x, int32_t y) const;

private:
    void ComputeTexCoords();

    int32_t m_SourceX;
    int32_t m_SourceY;
    int32_t m_Width;
    int32_t m_Height;
    Point_t<float> m_DrawOffset;
    boost::shared_ptr<ImageData> m_Data;
    RectF m_TexCoords { 0.0f, 0.0f, 1.0f, 1.0f };
};

} // namespace Qor2
