#pragma once
#include "platform/Window.h"

#include <cstdint>

namespace Qor2::Platform {

// The desktop's id of the window, by which the graphics device finds it.
uint32_t GetWindowId(const Window& window);

} // namespace Qor2::Platform
