#pragma once
#include <cstddef>

// The memory of a script state. Every block goes where a userdata's contents
// start on a 16-byte boundary: Lua aligns them to 8 bytes only, while luabind
// keeps its object record, declared 16-byte aligned, in a userdata, and
// optimised code may touch such a record with aligned vector instructions.
namespace Qor2 {

// The alignment a userdata's contents get.
constexpr size_t kScriptUserdataAlignment = 16;

// A Lua allocator (lua_Alloc) over the program's heap with that placement:
// a size of 0 frees the block, a null block makes a new one.
void* ResizeScriptBlock(void* block, size_t oldSize, size_t size);

} // namespace Qor2
