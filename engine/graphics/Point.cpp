/*
 * Makes an integer point from the mouse position, starting from 0, 0.
 */
#include "engine/graphics/Point.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/WindowHelpers.h"

#include <cstdint>

namespace Qor2 {

template <> Point_t<int> Point_t<int>::FromCursor(const GameWindow* window)
{
    int32_t x = 0;
    int32_t y = 0;
    GetMousePosition(window, x, y);
    return Point_t<int>(x, y);
}

} // namespace Qor2
