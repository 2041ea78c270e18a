#include "engine/scene/NodePrefetch.h"

#include <cstddef>

namespace Qor2 {
namespace {

constexpr size_t kCacheLineBytes = 64;
// How much memory from a node's start is asked for: the node's own object,
// with what its classes add (from 300 bytes for a plain node to 1.5 KB for
// the day's people), and the small objects made with it, which lie next to
// it (its shape, its modifiers). Measured on a busy day's whole frames: a
// node's own 300 bytes took 5 % off the frame, 1 KB 3 % more, 2 KB 4 % more
// again, 4 KB nothing more.
constexpr size_t kNodeNeighbourhoodBytes = 2048;

} // namespace

void NodePrefetch::AskForNoted()
{
    for (const void* address : m_Noted) {
        const char* node = static_cast<const char*>(address);
        for (size_t offset = 0; offset < kNodeNeighbourhoodBytes; offset += kCacheLineBytes)
            __builtin_prefetch(node + offset);
    }
    m_Noted.clear();
}

} // namespace Qor2
