#pragma once
#include "engine/graphics/BatchBuffers.h"

#include <boost/weak_ptr.hpp>

#include <memory>

namespace Qor2 {

namespace Platform {
class SoftDevice;
class SoftIndexBuffer;
class SoftVertexBuffer;
class SoftVertexDeclaration;
} // namespace Platform

class RendererD3D;

// The batch vertex buffer on the device: dynamic and write-only, refilled
// after a discarding lock, appended to after a keeping one. Locks fail while
// the device is lost.
class VertexBufferD3D : public VertexBuffer {
public:
    VertexBufferD3D(const boost::weak_ptr<RendererD3D>& renderer, int32_t capacity,
        std::shared_ptr<Platform::SoftVertexBuffer> buffer);
    ~VertexBufferD3D() override;

    BatchVertex* GetData() override { return m_Locked; }
    void ReleaseDeviceBuffer() override;
    const std::shared_ptr<Platform::SoftVertexBuffer>& GetDeviceBuffer() const { return m_Buffer; }

    // The buffer for the renderer's capacity; empty when the device refuses.
    static boost::shared_ptr<VertexBufferD3D> Create(
        const boost::shared_ptr<RendererD3D>& renderer, Platform::SoftDevice& device, bool softwareProcessing);

protected:
    bool DoLock(bool readOnly) override;
    bool DoUnlock() override;

private:
    boost::weak_ptr<RendererD3D> m_Renderer;
    std::shared_ptr<Platform::SoftVertexBuffer> m_Buffer;
    BatchVertex* m_Locked = nullptr;
};

// The batch index buffer on the device: 16-bit indices, one lock at a time.
class IndexBufferD3D : public IndexBuffer {
public:
    IndexBufferD3D(int32_t capacity, std::shared_ptr<Platform::SoftIndexBuffer> buffer);
    ~IndexBufferD3D() override;

    bool Lock(bool discard) override;
    bool Unlock() override;
    uint16_t* GetData() override { return m_Locked; }
    void ReleaseDeviceBuffer() override;
    const std::shared_ptr<Platform::SoftIndexBuffer>& GetDeviceBuffer() const { return m_Buffer; }

    // capacity indices; empty when the device refuses.
    static boost::shared_ptr<IndexBufferD3D> Create(Platform::SoftDevice& device, int32_t capacity);

private:
    std::shared_ptr<Platform::SoftIndexBuffer> m_Buffer;
    uint16_t* m_Locked = nullptr;
};

// The device's description of the batch vertex: position, colour, texture
// coordinate.
class VertexDeclarationD3D {
public:
    // Empty when the device refuses.
    static std::unique_ptr<VertexDeclarationD3D> Create(Platform::SoftDevice& device);

    const std::shared_ptr<Platform::SoftVertexDeclaration>& GetDeclaration() const { return m_Declaration; }
    void Release() { m_Declaration.reset(); }

private:
    explicit VertexDeclarationD3D(std::shared_ptr<Platform::SoftVertexDeclaration> declaration)
        : m_Declaration(std::move(declaration))
    {
    }

    std::shared_ptr<Platform::SoftVertexDeclaration> m_Declaration;
};

} // namespace Qor2
