/*
 * Holds the surface a render target draws to and hands out drawing contexts for it. A released
 * surface is asked for again only when IsReady is called.
 */
#include "engine/graphics/BufferD3D.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RendererD3D.h"
#include "platform/SoftSurface.h"

namespace Qor2 {

BufferD3D::BufferD3D(const boost::weak_ptr<RendererD3D>& renderer, int32_t width, int32_t height,
    std::shared_ptr<Platform::SoftSurface> surface)
    : iRenderTarget(width, height)
    , m_Renderer(renderer)
    , m_Surface(std::move(surface))
{
}

BufferD3D::~BufferD3D() = default;

void BufferD3D::ReleaseDeviceSurface()
{
    m_Surface.reset();
}

bool BufferD3D::IsReady()
{
    if (!m_Surface)
        RestoreDeviceSurface();
    // The restore may leave the surface missing, so the answer is read from the pointer.
    return m_Surface != nullptr;
}

boost::shared_ptr<Graphics> BufferD3D::CreateGraphics()
{
    // shared_from_this needs a buffer already owned by a boost::shared_ptr.
    const boost::shared_ptr<iRenderTarget> self(shared_from_this());
    return boost::shared_ptr<Graphics>(new Graphics(GetRenderer(), self));
}

void BufferD3D::SetSurface(std::shared_ptr<Platform::SoftSurface> surface)
{
    m_Surface = std::move(surface);
}

} // namespace Qor2
