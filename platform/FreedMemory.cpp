#include "platform/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace Qor2::Platform {

void KeepFreedMemoryForReuse()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
    constexpr int kFreedHeapKept = 64 * 1024 * 1024;
    // Fixed values also stop the allocator from moving these on its own.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kFreedHeapKept);
#endif
}

} // namespace Qor2::Platform
