#pragma once
#include "platform/SoftSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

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

// Where the pointer is in the window, in window pixels.
void GetPointerPosition(int& x, int& y);

// The memory of a window's own surface, where SDL presents from, when it
// holds 32-bit words of red, green and blue (with or without alpha) in rows
// of exactly the width; false without a window or for another layout. SDL
// may make the window surface anew here (after a change of size); the
// surfaces that borrow the old one's memory then take their own copy first.
struct WindowPixels {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    // A surface an earlier call gave, its pixels as they were left: SDL makes
    // the surface anew when the window's size changes.
    bool seenBefore = false;
};
bool GetWindowPixels(uint32_t windowId, WindowPixels& pixels);

// A surface that borrows the window surface's memory; it takes its own copy
// before SDL frees that memory (in GetWindowPixels, or when the window goes).
void LendWindowPixels(uint32_t windowId, const std::shared_ptr<SoftSurface>& surface);
// Every surface that borrows the window's memory takes its own copy.
void ReturnWindowPixels(uint32_t windowId);

// Puts the window surface's content on screen: the rectangles of it given
// (parts outside the window are left out), or all of it without any. False
// without a window, or when the window surface is no longer valid (its size
// changed); its memory then stays until the next GetWindowPixels.
bool UpdateWindow(uint32_t windowId, const std::vector<Rect>* rects = nullptr);

// For a window surface of another layout: copies the frame into it through
// SDL's conversion, scaled to its size, draws the cursor over it when one is
// given and puts it on screen. False without a window.
bool PresentFrame(uint32_t windowId, const SoftSurface& frame, const CursorOverlay* cursor);

} // namespace SoftSdl
} // namespace Qor2::Platform
