#pragma once
#include "engine/graphics/Point.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class Graphics;

// A surface that drawing contexts draw into: the back buffer or a render
// texture. Seen through a drawing context it covers the rectangle
// (-origin.x, -origin.y, width, height).
class iRenderTarget {
public:
    iRenderTarget(int32_t width, int32_t height)
        : m_Width(width)
        , m_Height(height)
    {
    }
    virtual ~iRenderTarget() = default;

    virtual void BeginRender() = 0;
    virtual void EndRender() = 0;
    virtual void ReleaseDeviceSurface() = 0;
    virtual void RestoreDeviceSurface() { }
    virtual bool IsReady() { return true; }
    // A new drawing context over this target.
    virtual boost::shared_ptr<Graphics> CreateGraphics() = 0;

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    const Point_t<int32_t>& GetOrigin() const { return m_Origin; }

protected:
    void SetSize(int32_t width, int32_t height)
    {
        m_Width = width;
        m_Height = height;
    }
    void SetOrigin(const Point_t<int32_t>& origin) { m_Origin = origin; }

private:
    int32_t m_Width;
    int32_t m_Height;
    Point_t<int32_t> m_Origin { 0, 0 };
};

} // namespace Qor2
