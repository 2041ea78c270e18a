#include "platform/LargeBlocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace Qor2::Platform {
namespace {

constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kSmallPage = 4096;

// The block's mapping: whole large pages where the block fills them, small
// pages for a short end; an end that fills most of a large page takes all of
// it, so that pictures a little smaller than 2 MB get one too.
size_t MappedSize(size_t bytes)
{
    const size_t end = bytes % kLargePage;
    if (end >= kLargePage / 4 * 3)
        return bytes - end + kLargePage;
    return (bytes + kSmallPage - 1) / kSmallPage * kSmallPage;
}

} // namespace

// "always" or "madvise" in the kernel's setting; "never" turns them off.
bool LargePagesOffered()
{
#if defined(MADV_HUGEPAGE)
    static const bool offered = [] {
        std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string text;
        std::getline(setting, text);
        return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
    }();
    return offered;
#else
    return false;
#endif
}

bool UsesLargePages(size_t bytes)
{
    return MappedSize(bytes) >= kLargePage && LargePagesOffered();
}

void* AllocateZeroedBlock(size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    if (UsesLargePages(bytes)) {
        // Large pages need 2 MB aligned addresses: map a page more and
        // give back what lies outside the aligned run.
        const size_t size = MappedSize(bytes);
        void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return nullptr;
        const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
        if (aligned > start)
            munmap(mapped, aligned - start);
        const uintptr_t end = start + size + kLargePage;
        if (end > aligned + size)
            munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
        void* block = reinterpret_cast<void*>(aligned);
        madvise(block, size, MADV_HUGEPAGE);
        return block;
    }
#endif
    return std::calloc(std::max<size_t>(bytes, 1), 1);
}

void FreeZeroedBlock(void* block, size_t bytes)
{
    if (!block)
        return;
#if defined(MADV_HUGEPAGE)
    if (UsesLargePages(bytes)) {
        munmap(block, MappedSize(bytes));
        return;
    }
#endif
    std::free(block);
}

} // namespace Qor2::Platform
