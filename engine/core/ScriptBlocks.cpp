#include "engine/core/ScriptBlocks.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Qor2 {
namespace {

constexpr size_t kAlignment = kScriptUserdataAlignment;

// Lua asks for a new userdata with the kind in place of the old size: the
// size it asks for an empty one is the header that comes before the contents.
void* RecordUserdataHeader(void* header, void* block, size_t oldSize, size_t size)
{
    if (!block && oldSize == LUA_TUSERDATA && size > 0)
        *static_cast<size_t*>(header) = std::min(*static_cast<size_t*>(header), size);
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

size_t MeasureUserdataHeader()
{
    size_t header = SIZE_MAX;
    lua_State* probe = lua_newstate(RecordUserdataHeader, &header);
    if (!probe)
        return 0;
    lua_newuserdata(probe, 0);
    lua_close(probe);
    return header == SIZE_MAX ? 0 : header;
}

size_t UserdataHeader()
{
    static const size_t header = MeasureUserdataHeader();
    return header;
}

// Where a block starts within the allocation at base: one to 16 bytes in, so
// that the byte before it can tell how far, and where a userdata header
// there ends on a boundary.
unsigned char* Place(unsigned char* base)
{
    const uintptr_t wanted = (kAlignment - UserdataHeader() % kAlignment) % kAlignment;
    const uintptr_t first = reinterpret_cast<uintptr_t>(base) + 1;
    const uintptr_t step = (wanted + kAlignment - first % kAlignment) % kAlignment;
    return base + 1 + step;
}

} // namespace

void* ResizeScriptBlock(void* block, size_t oldSize, size_t size)
{
    auto* placed = static_cast<unsigned char*>(block);
    unsigned char* base = placed ? placed - placed[-1] : nullptr;
    if (size == 0) {
        std::free(base);
        return nullptr;
    }
    const size_t offset = placed ? static_cast<size_t>(placed - base) : 0;
    auto* moved = static_cast<unsigned char*>(std::realloc(base, size + kAlignment));
    if (!moved)
        return nullptr;
    unsigned char* replaced = Place(moved);
    // The heap may have moved the block to a start of another alignment.
    if (placed && replaced != moved + offset)
        std::memmove(replaced, moved + offset, std::min(oldSize, size));
    replaced[-1] = static_cast<unsigned char>(replaced - moved);
    return replaced;
}

} // namespace Qor2
