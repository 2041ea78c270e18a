#pragma once

// How the process allocator treats large blocks that are freed.
namespace Qor2::Platform {

// Textures and decoded pictures are blocks of a megabyte or more. By default
// each such block is mapped afresh and handed back to the system when freed,
// so every picture a section loads first pays a page fault per 4 kB it
// writes (on a virtual machine the larger part of a load's time). From this
// call on, blocks up to 32 MB come from the process heap and up to 64 MB of
// freed heap stays with the process for the next load. Unknown allocators
// ignore it.
void KeepFreedMemoryForReuse();

} // namespace Qor2::Platform
