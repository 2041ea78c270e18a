#pragma once
#include "platform/SoftSurface.h"

#include <vector>

namespace Qor2::Platform {

// Vertex and index memory of the software device. Locks hand out the memory
// itself: a discarding lock and a no-overwrite lock both keep what was drawn
// from earlier, since drawing finishes before the draw call returns.
class SoftBuffer {
public:
    SoftBuffer(int lengthBytes, uint32_t usage, Pool pool, std::shared_ptr<const SoftDeviceStatus> status);

    // offset 0 and size 0 lock the whole buffer.
    Result Lock(int offset, int size, void*& data, uint32_t flags);
    Result Unlock();
    bool IsLocked() const;
    int LengthBytes() const { return static_cast<int>(m_Bytes.size()); }
    uint32_t GetUsage() const { return m_Usage; }
    Pool GetPool() const { return m_Pool; }

    const unsigned char* Bytes() const { return m_Bytes.data(); }

private:
    std::vector<unsigned char> m_Bytes;
    uint32_t m_Usage;
    Pool m_Pool;
    std::shared_ptr<const SoftDeviceStatus> m_Status;
    mutable std::mutex m_LockMutex;
    bool m_Locked = false;
};

class SoftVertexBuffer : public SoftBuffer {
public:
    SoftVertexBuffer(int lengthBytes, uint32_t usage, uint32_t vertexFormat, Pool pool,
        std::shared_ptr<const SoftDeviceStatus> status)
        : SoftBuffer(lengthBytes, usage, pool, std::move(status))
        , m_VertexFormat(vertexFormat)
    {
    }
    uint32_t GetVertexFormat() const { return m_VertexFormat; }

private:
    uint32_t m_VertexFormat;
};

class SoftIndexBuffer : public SoftBuffer {
public:
    SoftIndexBuffer(
        int lengthBytes, uint32_t usage, Format format, Pool pool, std::shared_ptr<const SoftDeviceStatus> status)
        : SoftBuffer(lengthBytes, usage, pool, std::move(status))
        , m_Format(format)
    {
    }
    Format GetFormat() const { return m_Format; }
    int IndexSize() const { return m_Format == Format::Index32 ? 4 : 2; }
    int IndexCount() const { return LengthBytes() / IndexSize(); }
    uint32_t IndexAt(int i) const;

private:
    Format m_Format;
};

// Where a vertex keeps what the device reads from it; -1 for what it lacks.
struct VertexLayout {
    int positionOffset = -1;
    int positionBytes = 0;
    bool pretransformed = false; // x, y in target pixels, then z and 1/w
    int colorOffset = -1;
    int texCoordOffset = -1;
};

class SoftVertexDeclaration {
public:
    explicit SoftVertexDeclaration(std::vector<VertexElement> elements);
    const std::vector<VertexElement>& GetElements() const { return m_Elements; }
    const VertexLayout& GetLayout() const { return m_Layout; }

    // False when the elements name no position the device can read.
    bool IsValid() const { return m_Layout.positionOffset >= 0; }

private:
    std::vector<VertexElement> m_Elements;
    VertexLayout m_Layout;
};

// The layout and size of a flexible vertex format.
VertexLayout LayoutOfVertexFormat(uint32_t vertexFormat);
int SizeOfVertexFormat(uint32_t vertexFormat);

} // namespace Qor2::Platform
