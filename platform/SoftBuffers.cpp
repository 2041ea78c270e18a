/*
 * Keeps vertex and index memory in plain byte arrays and works out where in a vertex the position,
 * colour and texture coordinates lie. A buffer allows one lock at a time, which hands out a
 * pointer into its bytes. Layouts come from a declaration's elements or from vertex format flags,
 * and both ways fill the same VertexLayout.
 */
#include "platform/SoftBuffers.h"

#include <cstring>

namespace Qor2::Platform {

SoftBuffer::SoftBuffer(int lengthBytes, uint32_t usage, Pool pool, std::shared_ptr<const SoftDeviceStatus> status)
    : m_Bytes(static_cast<size_t>(lengthBytes), 0)
    , m_Usage(usage)
    , m_Pool(pool)
    , m_Status(std::move(status))
{
}

Result SoftBuffer::Lock(int offset, int size, void*& data, uint32_t)
{
    data = nullptr;
    // In a 100-byte buffer, offset 60 with size 40 passes and size 41 is refused. On any refusal
    // data stays null.
    if (offset < 0 || size < 0 || offset + size > LengthBytes() || (size == 0 && offset != 0))
        return Result::InvalidCall;
    // The mutex guards the flag and not the bytes: the holder of a lock writes with no mutex held.
    std::lock_guard<std::mutex> guard(m_LockMutex);
    if (m_Locked)
        return Result::InvalidCall;
    // Loss stops new locks of Default pool buffers. Unlock does not ask about it, so a lock taken
    // earlier can still be ended.
    if (m_Pool == Pool::Default && m_Status && m_Status->IsLost())
        return Result::DeviceLost;
    m_Locked = true;
    data = m_Bytes.data() + offset;
    return Result::Ok;
}

Result SoftBuffer::Unlock()
{
    std::lock_guard<std::mutex> guard(m_LockMutex);
    if (!m_Locked)
        return Result::InvalidCall;
    m_Locked = false;
    return Result::Ok;
}

bool SoftBuffer::IsLocked() const
{
    std::lock_guard<std::mutex> guard(m_LockMutex);
    return m_Locked;
}

// The index is not checked, so i must lie from 0 to IndexCount() - 1.
uint32_t SoftIndexBuffer::IndexAt(int i) const
{
    if (m_Format == Format::Index32) {
        uint32_t index;
        std::memcpy(&index, Bytes() + static_cast<size_t>(i) * 4, 4);
        return index;
    }
    uint16_t index;
    std::memcpy(&index, Bytes() + static_cast<size_t>(i) * 2, 2);
    return index;
}

SoftVertexDeclaration::SoftVertexDeclaration(std::vector<VertexElement> elements)
    : m_Elements(std::move(elements))
{
    // Goes over m_Elements because the parameter has been moved from. A later matching element
    // replaces an earlier one, and a type not handled below leaves its offset at what it was.
    for (const VertexElement& element : m_Elements) {
        if (element.stream != 0 || element.usageIndex != 0)
            continue;
        switch (element.usage) {
        case DeclUsage::Position:
            if (element.type == DeclType::Float3 || element.type == DeclType::Float2) {
                m_Layout.positionOffset = element.offset;
                m_Layout.positionBytes = element.type == DeclType::Float3 ? 12 : 8;
                m_Layout.pretransformed = false;
            }
            break;
        case DeclUsage::PositionTransformed:
            if (element.type == DeclType::Float4) {
                m_Layout.positionOffset = element.offset;
                m_Layout.positionBytes = 16;
                m_Layout.pretransformed = true;
            }
            break;
        case DeclUsage::Color:
            if (element.type == DeclType::Color)
                m_Layout.colorOffset = element.offset;
            break;
        case DeclUsage::TexCoord:
            if (element.type == DeclType::Float2)
                m_Layout.texCoordOffset = element.offset;
            break;
        }
    }
}

// Fields follow one another without gaps: Xyz, Diffuse and Tex1 together put the position at 0,
// the colour at 12 and the texture coordinates at 16. XyzRhw wins if both position flags are set.
VertexLayout LayoutOfVertexFormat(uint32_t vertexFormat)
{
    VertexLayout layout;
    int offset = 0;
    if (vertexFormat & VertexFormat::XyzRhw) {
        layout.positionOffset = 0;
        layout.positionBytes = 16;
        layout.pretransformed = true;
        offset = 16;
    } else if (vertexFormat & VertexFormat::Xyz) {
        layout.positionOffset = 0;
        layout.positionBytes = 12;
        offset = 12;
    }
    if (vertexFormat & VertexFormat::Diffuse) {
        layout.colorOffset = offset;
        offset += 4;
    }
    if (vertexFormat & VertexFormat::Tex1)
        layout.texCoordOffset = offset;
    return layout;
}

// Must count the same fields as LayoutOfVertexFormat; the example there comes to 24 bytes.
int SizeOfVertexFormat(uint32_t vertexFormat)
{
    int size = 0;
    if (vertexFormat & VertexFormat::XyzRhw)
        size += 16;
    else if (vertexFormat & VertexFormat::Xyz)
        size += 12;
    if (vertexFormat & VertexFormat::Diffuse)
        size += 4;
    if (vertexFormat & VertexFormat::Tex1)
        size += 8;
    return size;
}

} // namespace Qor2::Platform
