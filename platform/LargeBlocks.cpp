#include "platform/LargeBlocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace Qor2::Platform {
namespace {

constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kSmallPage = 4096;
// Mid-size blocks share runs of this many large pages.
constexpr size_t kRunSize = 8 * kLargePage;
constexpr size_t kSmallestSharedBlock = 64 * 1024;
// Blocks with at least this much past their written part are mapped on
// their own.
constexpr size_t kSmallestUnwrittenEnd = 64 * 1024;

size_t RoundToSmallPages(size_t bytes)
{
    return (bytes + kSmallPage - 1) / kSmallPage * kSmallPage;
}

// The block's mapping: whole large pages where the block fills them, small
// pages for a short end; an end that fills most of a large page takes all of
// it, so that pictures a little smaller than 2 MB get one too.
size_t MappedSize(size_t bytes)
{
    const size_t end = bytes % kLargePage;
    if (end >= kLargePage / 4 * 3)
        return bytes - end + kLargePage;
    return RoundToSmallPages(bytes);
}

#if defined(MADV_HUGEPAGE)
// Anonymous memory starting on a large page, its first largeBytes asked for
// large pages and the rest kept out of them.
void* MapLargePages(size_t size, size_t largeBytes)
{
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
    auto* block = reinterpret_cast<uint8_t*>(aligned);
    if (largeBytes > 0)
        madvise(block, largeBytes, MADV_HUGEPAGE);
    if (largeBytes < size)
        madvise(block + largeBytes, size - largeBytes, MADV_NOHUGEPAGE);
    return block;
}

void* MapLargePages(size_t size)
{
    return MapLargePages(size, size);
}

bool HasUnwrittenEnd(size_t bytes, size_t writtenBytes)
{
    return writtenBytes < bytes && RoundToSmallPages(bytes) - RoundToSmallPages(writtenBytes) >= kSmallestUnwrittenEnd;
}

// The written part's large pages are those it fills or mostly fills, as for
// any block; its last small ones are faulted in at once, which costs much
// less than a fault per page as it is written.
void* MapWithUnwrittenEnd(size_t bytes, size_t writtenBytes)
{
    const size_t size = RoundToSmallPages(bytes);
    const size_t written = RoundToSmallPages(writtenBytes);
    const size_t largeBytes
        = LargePagesOffered() ? std::min(MappedSize(writtenBytes), size) / kLargePage * kLargePage : 0;
    auto* block = static_cast<uint8_t*>(MapLargePages(size, largeBytes));
#if defined(MADV_POPULATE_WRITE)
    if (block && written > largeBytes)
        madvise(block + largeBytes, written - largeBytes, MADV_POPULATE_WRITE);
#endif
    return block;
}

// Mid-size blocks (most pictures) carved from shared runs of large pages,
// first fit, with freed neighbours joined again. Memory past a run's
// high-water mark was never handed out and is zero; reused memory is
// cleared when it is handed out again. A run that empties goes back to the
// system unless it is the last one.
class SharedRuns {
public:
    void* Allocate(size_t bytes)
    {
        const size_t size = RoundToSmallPages(bytes);
        std::lock_guard<std::mutex> guard(m_Mutex);
        for (Run& run : m_Runs) {
            if (void* block = Carve(run, size))
                return block;
        }
        Run run;
        run.base = static_cast<uint8_t*>(MapLargePages(kRunSize));
        if (!run.base)
            return nullptr;
        run.free[0] = kRunSize;
        m_Runs.push_back(std::move(run));
        return Carve(m_Runs.back(), size);
    }

    void Free(void* block, size_t bytes)
    {
        const size_t size = RoundToSmallPages(bytes);
        auto* at = static_cast<uint8_t*>(block);
        std::lock_guard<std::mutex> guard(m_Mutex);
        for (auto run = m_Runs.begin(); run != m_Runs.end(); ++run) {
            if (at < run->base || at >= run->base + kRunSize)
                continue;
            GiveBack(*run, static_cast<size_t>(at - run->base), size);
            if (run->free.size() == 1 && run->free.begin()->second == kRunSize && m_Runs.size() > 1) {
                munmap(run->base, kRunSize);
                m_Runs.erase(run);
            }
            return;
        }
    }

private:
    struct Run {
        uint8_t* base = nullptr;
        // Free extents: offset to length.
        std::map<size_t, size_t> free;
        size_t highWater = 0;
    };

    static void* Carve(Run& run, size_t size)
    {
        for (auto extent = run.free.begin(); extent != run.free.end(); ++extent) {
            if (extent->second < size)
                continue;
            const size_t offset = extent->first;
            const size_t rest = extent->second - size;
            run.free.erase(extent);
            if (rest > 0)
                run.free[offset + size] = rest;
            if (offset < run.highWater)
                std::memset(run.base + offset, 0, std::min(offset + size, run.highWater) - offset);
            run.highWater = std::max(run.highWater, offset + size);
            return run.base + offset;
        }
        return nullptr;
    }

    static void GiveBack(Run& run, size_t offset, size_t size)
    {
        auto next = run.free.lower_bound(offset);
        if (next != run.free.end() && next->first == offset + size) {
            size += next->second;
            next = run.free.erase(next);
        }
        if (next != run.free.begin()) {
            const auto previous = std::prev(next);
            if (previous->first + previous->second == offset) {
                previous->second += size;
                return;
            }
        }
        run.free[offset] = size;
    }

    std::mutex m_Mutex;
    std::vector<Run> m_Runs;
};

// Never destroyed: blocks may be given back by other objects' destructors
// at exit.
SharedRuns& TheSharedRuns()
{
    static SharedRuns* runs = new SharedRuns;
    return *runs;
}
#endif

bool SharesRuns(size_t bytes)
{
    return bytes >= kSmallestSharedBlock && MappedSize(bytes) < kLargePage && LargePagesOffered();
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
    return (MappedSize(bytes) >= kLargePage && LargePagesOffered()) || SharesRuns(bytes);
}

void* AllocateZeroedBlock(size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    if (SharesRuns(bytes))
        return TheSharedRuns().Allocate(bytes);
    if (UsesLargePages(bytes))
        return MapLargePages(MappedSize(bytes));
#endif
    return std::calloc(std::max<size_t>(bytes, 1), 1);
}

void* AllocateZeroedBlock(size_t bytes, size_t writtenBytes)
{
#if defined(MADV_HUGEPAGE)
    if (HasUnwrittenEnd(bytes, writtenBytes))
        return MapWithUnwrittenEnd(bytes, writtenBytes);
#endif
    return AllocateZeroedBlock(bytes);
}

void FreeZeroedBlock(void* block, size_t bytes, size_t writtenBytes)
{
#if defined(MADV_HUGEPAGE)
    if (block && HasUnwrittenEnd(bytes, writtenBytes)) {
        munmap(block, RoundToSmallPages(bytes));
        return;
    }
#endif
    FreeZeroedBlock(block, bytes);
}

void FreeZeroedBlock(void* block, size_t bytes)
{
    if (!block)
        return;
#if defined(MADV_HUGEPAGE)
    if (SharesRuns(bytes)) {
        TheSharedRuns().Free(block, bytes);
        return;
    }
    if (UsesLargePages(bytes)) {
        munmap(block, MappedSize(bytes));
        return;
    }
#endif
    std::free(block);
}

} // namespace Qor2::Platform
