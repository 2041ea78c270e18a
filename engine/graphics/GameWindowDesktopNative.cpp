/*
 * Gives the platform id of the native window, or 0 while there is none.
 */
#include "engine/graphics/GameWindowDesktop.h"

#include "platform/WindowId.h"

namespace Qor2 {

uint32_t GameWindowDesktop::GetNativeWindowId() const
{
    return m_Native ? Platform::GetWindowId(*m_Native) : 0;
}

} // namespace Qor2
