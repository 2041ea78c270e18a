#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace Qor2 {

// The engine's growable array. Capacity is at least 16 and doubles until it
// fits; it never shrinks. Growth moves the elements (move-constructs them into
// the new block), so any element type is safe to keep here.
template <typename T> class QorVector {
public:
    QorVector() = default;

    QorVector(const QorVector& other)
    {
        if (other.m_Size == 0)
            return;
        m_Data = Allocate(other.m_Size);
        m_Capacity = other.m_Size;
        for (int32_t i = 0; i < other.m_Size; ++i) {
            new (m_Data + i) T(other.m_Data[i]);
            ++m_Size;
        }
    }

    QorVector(QorVector&& other) noexcept
        : m_Data(std::exchange(other.m_Data, nullptr))
        , m_Size(std::exchange(other.m_Size, 0))
        , m_Capacity(std::exchange(other.m_Capacity, 0))
    {
    }

    QorVector& operator=(const QorVector& other)
    {
        if (this != &other) {
            QorVector copy(other);
            Swap(copy);
        }
        return *this;
    }

    QorVector& operator=(QorVector&& other) noexcept
    {
        if (this != &other) {
            QorVector moved(std::move(other));
            Swap(moved);
        }
        return *this;
    }

    virtual ~QorVector()
    {
        Clear();
        Free(m_Data);
    }

    // The growth rule shared by every instance: start at max(current, 16) and
    // double until the needed count fits.
    static int32_t NextCapacity(int32_t current, int32_t needed)
    {
        int64_t capacity = current < 16 ? 16 : current;
        while (capacity < needed)
            capacity *= 2;
        return static_cast<int32_t>(capacity);
    }

    T& PushBack(const T& value)
    {
        if (m_Size + 1 > m_Capacity) {
            T copy(value); // the value may live inside this vector
            Reserve(NextCapacity(m_Capacity, m_Size + 1));
            new (m_Data + m_Size) T(std::move(copy));
        } else {
            new (m_Data + m_Size) T(value);
        }
        return m_Data[m_Size++];
    }

    T& PushBack(T&& value)
    {
        if (m_Size + 1 > m_Capacity) {
            T moved(std::move(value));
            Reserve(NextCapacity(m_Capacity, m_Size + 1));
            new (m_Data + m_Size) T(std::move(moved));
        } else {
            new (m_Data + m_Size) T(std::move(value));
        }
        return m_Data[m_Size++];
    }

    // Moves the elements into a new block of exactly this capacity (never
    // below the current size).
    void Reserve(int32_t capacity)
    {
        if (capacity < m_Size)
            capacity = m_Size;
        T* block = Allocate(capacity);
        for (int32_t i = 0; i < m_Size; ++i) {
            new (block + i) T(std::move_if_noexcept(m_Data[i]));
            m_Data[i].~T();
        }
        Free(m_Data);
        m_Data = block;
        m_Capacity = capacity;
    }

    // Removes the element at an index, keeping the order of the rest.
    void EraseAt(int32_t index)
    {
        for (int32_t i = index; i + 1 < m_Size; ++i)
            m_Data[i] = std::move(m_Data[i + 1]);
        m_Data[--m_Size].~T();
    }

    void PopBack() { m_Data[--m_Size].~T(); }

    // Destroys every element; the block stays.
    void Clear()
    {
        for (int32_t i = 0; i < m_Size; ++i)
            m_Data[i].~T();
        m_Size = 0;
    }

    void Swap(QorVector& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

    int32_t Size() const { return m_Size; }
    int32_t Capacity() const { return m_Capacity; }
    bool IsEmpty() const { return m_Size == 0; }

    T& operator[](int32_t index) { return m_Data[index]; }
    const T& operator[](int32_t index) const { return m_Data[index]; }
    T& Back() { return m_Data[m_Size - 1]; }
    const T& Back() const { return m_Data[m_Size - 1]; }

    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }

private:
    static T* Allocate(int32_t count) { return std::allocator<T>().allocate(static_cast<size_t>(count)); }

    void Free(T* block)
    {
        if (block)
            std::allocator<T>().deallocate(block, static_cast<size_t>(m_Capacity));
    }

    T* m_Data = nullptr;
    int32_t m_Size = 0;
    int32_t m_Capacity = 0;
};

} // namespace Qor2
