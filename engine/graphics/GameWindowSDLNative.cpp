/*
 * Asks the platform layer for the window's id, 0 without a window.
 */
#include "engine/graphics/GameWindowSDL.h"

#include "platform/WindowId.h"

namespace Qor2 {

uint32_t GameWindowSDL::GetNativeWindowId() const
{
    return m_Native ? Platform::GetWindowId(*m_Native) : 0;
}

} // namespace Qor2
