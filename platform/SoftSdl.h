#pragma once
#include "platform/SoftSurface.h"

#include <memory>

// The software device's few contacts with SDL's windows, kept apart so that
// the device itself is plain C++.
namespace Qor2::Platform {

// A colour cursor made from the device's cursor picture.
struct SoftCursorSdl {
    explicit SoftCursorSdl(void* cursor)
        : m_Cursor(cursor)
    {
    }
    ~SoftCursorSdl();
    SoftCursorSdl(const SoftCursorSdl&) = delete;
    SoftCursorSdl& operator=(const SoftCursorSdl&) = delete;

    void* m_Cursor;
};

namespace SoftSdl {

// False when there is no such window (or no video at all).
bool GetWindowClientSize(uint32_t windowId, int& width, int& height);

// Copies the frame into the window, scaled to its size. False without a window.
bool PresentFrame(uint32_t windowId, const SoftSurface& frame);

// Makes the picture the window's cursor; null without a window.
std::unique_ptr<SoftCursorSdl> SetWindowCursor(
    uint32_t windowId, const uint32_t* pixels, int width, int height, int hotSpotX, int hotSpotY);
void ShowWindowCursor(uint32_t windowId, bool show);

} // namespace SoftSdl
} // namespace Qor2::Platform
