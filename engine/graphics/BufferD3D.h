#pragma once
#include "engine/graphics/RenderTarget.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>

namespace Qor2 {

namespace Platform {
class SoftSurface;
} // namespace Platform

class RendererD3D;

// A render target over a device surface: the back buffer, or the target
// level of a render image.
class BufferD3D : public iRenderTarget, public boost::enable_shared_from_this<BufferD3D> {
public:
    BufferD3D(const boost::weak_ptr<RendererD3D>& renderer, int32_t width, int32_t height,
        std::shared_ptr<Platform::SoftSurface> surface);
    ~BufferD3D() override;

    void BeginRender() override { }
    void EndRender() override { }
    void ReleaseDeviceSurface() override;
    // Restores a missing surface where the target can (the back buffer
    // cannot: the renderer replaces it after a reset); true with a surface.
    bool IsReady() override;
    boost::shared_ptr<Graphics> CreateGraphics() override;

    const std::shared_ptr<Platform::SoftSurface>& GetSurface() const { return m_Surface; }
    void SetTargetOrigin(const Point_t<int32_t>& origin) { SetOrigin(origin); }

protected:
    boost::shared_ptr<RendererD3D> GetRenderer() const { return m_Renderer.lock(); }
    void SetSurface(std::shared_ptr<Platform::SoftSurface> surface);

private:
    boost::weak_ptr<RendererD3D> m_Renderer;
    std::shared_ptr<Platform::SoftSurface> m_Surface;
};

} // namespace Qor2
