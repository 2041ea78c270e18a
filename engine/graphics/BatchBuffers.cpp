/*
 * Keeps the lock state and fill count shared by the batch buffers, plus their system-memory
 * storage. Writers lock, fill the memory from GetData and unlock; a discarding lock restarts the
 * fill at 0.
 */
#include "engine/graphics/BatchBuffers.h"

#include <cstddef>

namespace Qor2 {

VertexBuffer::VertexBuffer(int32_t capacity)
    : m_Capacity(capacity < 0 ? 0 : capacity)
{
}

bool VertexBuffer::Lock(bool discard)
{
    if (!Lockable::Lock(!discard))
        return false;
    // Reset only once the lock is held, so a refused lock leaves the current batch's count intact.
    if (discard)
        m_Fill = 0;
    return true;
}

IndexBuffer::IndexBuffer(int32_t capacity)
    : m_Storage(static_cast<size_t>(capacity < 0 ? 0 : capacity))
    , m_Capacity(capacity < 0 ? 0 : capacity)
{
}

bool IndexBuffer::Lock(bool discard)
{
    if (m_Locked)
        return false;
    m_Locked = true;
    if (discard)
        m_Fill = 0;
    return true;
}

bool IndexBuffer::Unlock()
{
    if (!m_Locked)
        return false;
    m_Locked = false;
    return true;
}

uint16_t* IndexBuffer::GetData()
{
    return m_Locked ? m_Storage.data() : nullptr;
}

// Sized by GetCapacity, where a negative capacity is already 0.
MemoryVertexBuffer::MemoryVertexBuffer(int32_t capacity)
    : VertexBuffer(capacity)
    , m_Storage(new BatchVertex[static_cast<size_t>(GetCapacity())])
{
}

BatchVertex* MemoryVertexBuffer::GetData()
{
    return IsLocked() ? m_Storage.get() : nullptr;
}

} // namespace Qor2
