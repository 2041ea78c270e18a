#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Qor2 {

// An owned block of bytes. The data carry no terminating zero: whoever reads
// them as text bounds the read by the size.
template <typename T> class MemoryBuffer_t {
public:
    MemoryBuffer_t() = default;
    virtual ~MemoryBuffer_t() = default;
    MemoryBuffer_t(const MemoryBuffer_t&) = delete;
    MemoryBuffer_t& operator=(const MemoryBuffer_t&) = delete;

    // Replaces the data (and the second block) with a new block of this size.
    T* Allocate(int64_t size)
    {
        m_Extra.reset();
        m_ExtraSize = 0;
        m_Data.reset(size > 0 ? new T[static_cast<size_t>(size)] : nullptr);
        m_Size = size > 0 ? size : 0;
        return m_Data.get();
    }

    void Clear() { Allocate(0); }

    void Swap(MemoryBuffer_t& other) noexcept
    {
        m_Data.swap(other.m_Data);
        std::swap(m_Size, other.m_Size);
        m_Extra.swap(other.m_Extra);
        std::swap(m_ExtraSize, other.m_ExtraSize);
    }

    T* GetData() { return m_Data.get(); }
    const T* GetData() const { return m_Data.get(); }
    int64_t GetSize() const { return m_Size; }

    // The data as text, bounded by the size.
    std::string ToString() const
    {
        return m_Size > 0 ? std::string(reinterpret_cast<const char*>(m_Data.get()), static_cast<size_t>(m_Size))
                          : std::string();
    }

    // A second block some decoders keep beside the data; freed with it.
    T* AllocateExtra(int64_t size)
    {
        m_Extra.reset(size > 0 ? new T[static_cast<size_t>(size)] : nullptr);
        m_ExtraSize = size > 0 ? size : 0;
        return m_Extra.get();
    }
    T* GetExtra() { return m_Extra.get(); }
    int64_t GetExtraSize() const { return m_ExtraSize; }

private:
    std::unique_ptr<T[]> m_Data;
    int64_t m_Size = 0;
    std::unique_ptr<T[]> m_Extra;
    int64_t m_ExtraSize = 0;
};

using MemoryBuffer = MemoryBuffer_t<uint8_t>;

// Reads the whole file of the given form into the buffer: a plain file or an
// entry of the application's archive, named with ".!" and unscrambled when the
// mode scrambles. False (buffer untouched) when the file or entry is missing,
// empty or cannot be read in full.
bool LoadResourceData(const std::string& path, MemoryBuffer& buffer, int32_t archiveMode);

} // namespace Qor2
