/*
 * Backs the batch buffers with device memory and describes the vertex layout to the device. The
 * Create functions ask the device first and build a wrapper only on success. Each lock maps the
 * whole device buffer and keeps the pointer that GetData returns, and unlocking clears it.
 * Releasing or destroying a wrapper first ends a lock that is still open.
 */
#include "engine/graphics/BatchBuffersD3D.h"

#include "engine/graphics/RendererD3D.h"
#include "platform/SoftDevice.h"

namespace Qor2 {
namespace {

constexpr uint32_t kDynamicUsage = Platform::Usage::WriteOnly | Platform::Usage::Dynamic;

} // namespace

VertexBufferD3D::VertexBufferD3D(
    const boost::weak_ptr<RendererD3D>& renderer, int32_t capacity, std::shared_ptr<Platform::SoftVertexBuffer> buffer)
    : VertexBuffer(capacity)
    , m_Renderer(renderer)
    , m_Buffer(std::move(buffer))
{
}

// Unlocks the device buffer directly, since a base destructor could no longer reach this class's
// DoUnlock.
VertexBufferD3D::~VertexBufferD3D()
{
    if (m_Locked && m_Buffer)
        m_Buffer->Unlock();
}

boost::shared_ptr<VertexBufferD3D> VertexBufferD3D::Create(
    const boost::shared_ptr<RendererD3D>& renderer, Platform::SoftDevice& device, bool softwareProcessing)
{
    const int32_t capacity = renderer->GetVertexCapacity();
    const int32_t stride = static_cast<int32_t>(sizeof(BatchVertex));
    const uint32_t usage = kDynamicUsage | (softwareProcessing ? Platform::Usage::SoftwareProcessing : 0);
    std::shared_ptr<Platform::SoftVertexBuffer> buffer;
    // The size is in bytes: 1000 vertices of 24 bytes need 24000.
    if (!Platform::Succeeded(device.CreateVertexBuffer(capacity * stride, usage, 0, Platform::Pool::Default, buffer)))
        return {};
    return boost::shared_ptr<VertexBufferD3D>(new VertexBufferD3D(renderer, capacity, std::move(buffer)));
}

bool VertexBufferD3D::DoLock(bool readOnly)
{
    // The weak pointer doesn't keep the renderer alive. Once the renderer is gone, the lost-device
    // check is skipped and the buffer alone decides.
    const boost::shared_ptr<RendererD3D> renderer = m_Renderer.lock();
    if (!m_Buffer || (renderer && renderer->CheckDeviceLost()))
        return false;
    void* data = nullptr;
    // A keeping lock arrives here as read-only, though vertices are still written through it.
    // NoOverwrite promises to leave alone the vertices already handed out, which the device may
    // still be drawing; Discard gives up the old contents.
    const uint32_t flags = readOnly ? Platform::LockFlags::NoOverwrite : Platform::LockFlags::Discard;
    if (!Platform::Succeeded(m_Buffer->Lock(0, 0, data, flags)))
        return false;
    m_Locked = static_cast<BatchVertex*>(data);
    return true;
}

bool VertexBufferD3D::DoUnlock()
{
    m_Locked = nullptr;
    return m_Buffer && Platform::Succeeded(m_Buffer->Unlock());
}

// The buffer is unlocked before the reference is dropped, because other holders of the shared
// pointer may keep it alive.
void VertexBufferD3D::ReleaseDeviceBuffer()
{
    if (m_Locked && m_Buffer)
        m_Buffer->Unlock();
    m_Locked = nullptr;
    m_Buffer.reset();
}

IndexBufferD3D::IndexBufferD3D(int32_t capacity, std::shared_ptr<Platform::SoftIndexBuffer> buffer)
    : IndexBuffer(capacity)
    , m_Buffer(std::move(buffer))
{
}

IndexBufferD3D::~IndexBufferD3D()
{
    if (m_Locked && m_Buffer)
        m_Buffer->Unlock();
}

boost::shared_ptr<IndexBufferD3D> IndexBufferD3D::Create(Platform::SoftDevice& device, int32_t capacity)
{
    std::shared_ptr<Platform::SoftIndexBuffer> buffer;
    if (!Platform::Succeeded(device.CreateIndexBuffer(static_cast<int32_t>(capacity * sizeof(uint16_t)), kDynamicUsage,
            Platform::Format::Index16, Platform::Pool::Default, buffer)))
        return {};
    return boost::shared_ptr<IndexBufferD3D>(new IndexBufferD3D(capacity, std::move(buffer)));
}

bool IndexBufferD3D::Lock(bool discard)
{
    if (IsLocked() || !m_Buffer)
        return false;
    void* data = nullptr;
    const uint32_t flags = discard ? Platform::LockFlags::Discard : Platform::LockFlags::NoOverwrite;
    if (!Platform::Succeeded(m_Buffer->Lock(0, 0, data, flags)))
        return false;
    m_Locked = static_cast<uint16_t*>(data);
    // The base lock comes last, so its flag and fill change only after the device has granted the
    // memory. It can't refuse here, as IsLocked was checked above.
    return IndexBuffer::Lock(discard);
}

bool IndexBufferD3D::Unlock()
{
    if (!IsLocked())
        return false;
    m_Locked = nullptr;
    const bool unlocked = m_Buffer && Platform::Succeeded(m_Buffer->Unlock());
    // The base flag is cleared even when the device unlock fails, so that one failure doesn't
    // block every later lock.
    IndexBuffer::Unlock();
    return unlocked;
}

void IndexBufferD3D::ReleaseDeviceBuffer()
{
    if (m_Locked && m_Buffer)
        m_Buffer->Unlock();
    m_Locked = nullptr;
    // Without this the buffer would still count as locked with no memory behind it. A later Unlock
    // now returns false.
    if (IsLocked())
        IndexBuffer::Unlock();
    m_Buffer.reset();
}

std::unique_ptr<VertexDeclarationD3D> VertexDeclarationD3D::Create(Platform::SoftDevice& device)
{
    using Platform::DeclType;
    using Platform::DeclUsage;
    // The offsets follow BatchVertex: three floats take bytes 0 to 11, the colour 12 to 15 and the
    // texture coordinates 16 to 23. Changing the struct means changing this table too.
    const std::vector<Platform::VertexElement> elements = {
        { 0, 0, DeclType::Float3, Platform::DeclMethod::Default, DeclUsage::Position, 0 },
        { 0, 12, DeclType::Color, Platform::DeclMethod::Default, DeclUsage::Color, 0 },
        { 0, 16, DeclType::Float2, Platform::DeclMethod::Default, DeclUsage::TexCoord, 0 },
    };
    std::shared_ptr<Platform::SoftVertexDeclaration> declaration;
    if (!Platform::Succeeded(device.CreateVertexDeclaration(elements, declaration)))
        return nullptr;
    return std::unique_ptr<VertexDeclarationD3D>(new VertexDeclarationD3D(std::move(declaration)));
}

} // namespace Qor2
