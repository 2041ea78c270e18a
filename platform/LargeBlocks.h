#pragma once
#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace Qor2::Platform {

// Zeroed memory for pixel blocks (textures, surfaces, back buffers). Where
// the system offers large pages, blocks of 64 kB or more live in memory asked
// for them: writing a fresh block then costs one page fault per 2 MB instead
// of one per 4 kB, which on a virtual machine is most of the time a fresh
// picture takes. Blocks of 1.5 MB and more are mapped on their own; smaller
// ones share runs of large pages. Everything else comes from calloc. Null
// when the memory cannot be had.
void* AllocateZeroedBlock(size_t bytes);
// A zeroed block of which only the first writtenBytes are ever written (a
// square texture of a wide picture, whose rows below the picture nothing
// draws into). When 64 kB or more lie past them, the block is mapped on its
// own and only the written part may lie in large pages: the rest stays zero
// and, read or not, costs no memory. The written part is faulted in at once.
// Otherwise it is AllocateZeroedBlock(bytes).
void* AllocateZeroedBlock(size_t bytes, size_t writtenBytes);
// Gives back a block of AllocateZeroedBlock with the sizes it was asked for.
void FreeZeroedBlock(void* block, size_t bytes);
void FreeZeroedBlock(void* block, size_t bytes, size_t writtenBytes);
// Whether the system offers large pages to memory that asks for them.
bool LargePagesOffered();
// Whether a block of that size lives in memory asked for large pages.
bool UsesLargePages(size_t bytes);

// A standard allocator over those blocks, for containers of pixels. The
// blocks come zeroed, so a container's new elements are not filled again
// (which would touch every page at once): a container over them is sized
// when it is made and not grown after a shrink. Made with writtenBytes, its
// blocks are written in their first writtenBytes only.
template <typename T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    explicit LargeBlockAllocator(size_t written)
        : writtenBytes(written)
    {
    }
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U>& other)
        : writtenBytes(other.writtenBytes)
    {
    }
    T* allocate(size_t count);
    void deallocate(T* block, size_t count)
    {
        FreeZeroedBlock(block, count * sizeof(T), std::min(writtenBytes, count * sizeof(T)));
    }
    template <typename U> void construct(U* element)
    {
        static_assert(std::is_trivially_default_constructible<U>::value, "zeroed memory stands for a value");
        ::new (static_cast<void*>(element)) U;
    }
    template <typename U, typename... Arguments> void construct(U* element, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }
    template <typename U> bool operator==(const LargeBlockAllocator<U>& other) const
    {
        return writtenBytes == other.writtenBytes;
    }
    template <typename U> bool operator!=(const LargeBlockAllocator<U>& other) const { return !(*this == other); }

    size_t writtenBytes = std::numeric_limits<size_t>::max();
};

} // namespace Qor2::Platform

template <typename T> T* Qor2::Platform::LargeBlockAllocator<T>::allocate(size_t count)
{
    void* block = AllocateZeroedBlock(count * sizeof(T), std::min(writtenBytes, count * sizeof(T)));
    if (!block)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}
