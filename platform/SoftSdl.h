#pragma once
#include "platform/SoftSurface.h"

#include <cstdint>

// The software device's few contacts with SDL's windows, kept apart so that
// the device itself is plain C++.
namespace Qor2::Platform {

namespace SoftSdl {

// False when there is no such window (or no video at all).
bool GetWindowClientSize(uint32_t windowId, int& width, int& height);

// The device's cursor picture (A8R8G8B8 rows of the given width), drawn over
// the presented frame with its hot spot on the pointer.
struct CursorOverlay {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int hotSpotX = 0;
    int hotSpotY = 0;
};

// Copies the frame into the window, scaled to its size, then draws the cursor
// over it when one is given. False without a window.
bool PresentFrame(uint32_t windowId, const SoftSurface& frame, const CursorOverlay* cursor);

} // namespace SoftSdl
} // namespace Qor2::Platform
