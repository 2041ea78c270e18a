#pragma once
#include <cstddef>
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
// Gives back a block of AllocateZeroedBlock with the size it was asked for.
void FreeZeroedBlock(void* block, size_t bytes);
// Whether the system offers large pages to memory that asks for them.
bool LargePagesOffered();
// Whether a block of that size lives in memory asked for large pages.
bool UsesLargePages(size_t bytes);

// A standard allocator over those blocks, for containers of pixels. The
// blocks come zeroed, so a container's new elements are not filled again
// (which would touch every page at once): a container over them is sized
// when it is made and not grown after a shrink.
template <typename T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U>&) { }
    T* allocate(size_t count);
    void deallocate(T* block, size_t count) { FreeZeroedBlock(block, count * sizeof(T)); }
    template <typename U> void construct(U* element)
    {
        static_assert(std::is_trivially_default_constructible<U>::value, "zeroed memory stands for a value");
        ::new (static_cast<void*>(element)) U;
    }
    template <typename U, typename... Arguments> void construct(U* element, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }
    template <typename U> bool operator==(const LargeBlockAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const LargeBlockAllocator<U>&) const { return false; }
};

} // namespace Qor2::Platform

template <typename T> T* Qor2::Platform::LargeBlockAllocator<T>::allocate(size_t count)
{
    void* block = AllocateZeroedBlock(count * sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}
