#pragma once
#include "engine/graphics/Lockable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Qor2 {

// One vertex of the batch, 24 bytes, the layout every back end reads.
struct BatchVertex {
    float x; // target pixels
    float y; // target pixels, down is positive
    float z; // always 0
    uint32_t color; // packed ARGB: bytes blue, green, red, alpha
    float u; // 0..1 across the texture width
    float v; // 0..1 down the texture height
};
static_assert(sizeof(BatchVertex) == 24, "back ends rely on 24-byte vertices");

// The renderer's one batch vertex buffer. A discarding lock starts a new
// batch (the fill goes back to 0); a keeping lock adds to what is there.
class VertexBuffer : public Lockable {
public:
    VertexBuffer(int32_t capacity);

    // Takes the place of the lockable's Lock: a keeping lock is taken
    // read-only, so that it cannot also serve a discarding one.
    bool Lock(bool discard) override;
    // The locked vertices; null while not locked.
    virtual BatchVertex* GetData() = 0;
    virtual void ReleaseDeviceBuffer() { }

    int32_t GetStride() const { return static_cast<int32_t>(sizeof(BatchVertex)); }
    int32_t GetSizeInBytes() const { return m_Capacity * GetStride(); }
    int32_t GetCapacity() const { return m_Capacity; }
    // Vertices handed out since the last discarding lock.
    int32_t GetFill() const { return m_Fill; }
    void SetFill(int32_t fill) { m_Fill = fill; }

private:
    int32_t m_Capacity;
    int32_t m_Fill = 0;
};

// The renderer's one batch index buffer: 16-bit absolute vertex numbers.
class IndexBuffer {
public:
    IndexBuffer(int32_t capacity);
    virtual ~IndexBuffer() = default;
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    // Fails when already locked; a discarding lock sets the fill to 0.
    virtual bool Lock(bool discard);
    // Fails when not locked.
    virtual bool Unlock();
    // The index memory while locked, else null.
    virtual uint16_t* GetData();
    virtual void ReleaseDeviceBuffer() = 0;

    int32_t GetIndexSize() const { return 2; }
    int32_t GetSizeInBytes() const { return m_Capacity * GetIndexSize(); }
    int32_t GetCapacity() const { return m_Capacity; }
    int32_t GetFill() const { return m_Fill; }
    void SetFill(int32_t fill) { m_Fill = fill; }
    bool IsLocked() const { return m_Locked; }

protected:
    std::vector<uint16_t> m_Storage;

private:
    int32_t m_Capacity;
    int32_t m_Fill = 0;
    bool m_Locked = false;
};

// Batch buffers in system memory, for a back end that draws from client
// memory. The stored data stays readable after the unlock, when the slices
// are drawn.
class MemoryVertexBuffer : public VertexBuffer {
public:
    explicit MemoryVertexBuffer(int32_t capacity);

    BatchVertex* GetData() override;
    const BatchVertex* GetStorage() const { return m_Storage.get(); }

protected:
    bool DoLock(bool) override { return true; }
    bool DoUnlock() override { return true; }

private:
    // Not cleared: every vertex is written by the batch before it is drawn,
    // and clearing would touch the whole buffer's memory at start-up.
    std::unique_ptr<BatchVertex[]> m_Storage;
};

class MemoryIndexBuffer : public IndexBuffer {
public:
    explicit MemoryIndexBuffer(int32_t capacity)
        : IndexBuffer(capacity)
    {
    }

    void ReleaseDeviceBuffer() override { }
    const uint16_t* GetStorage() const { return m_Storage.data(); }
};

} // namespace Qor2
