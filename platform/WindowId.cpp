/*
 * Reads a window's SDL id through its native handle; 0 without a handle.
 */
#include "platform/WindowId.h"

#include <SDL.h>

namespace Qor2::Platform {

uint32_t GetWindowId(const Window& window)
{
    return window.GetNativeHandle() ? SDL_GetWindowID(static_cast<SDL_Window*>(window.GetNativeHandle())) : 0;
}

} // namespace Qor2::Platform
