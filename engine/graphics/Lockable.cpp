/*
 * Counts nested locks so that only the outermost pair reaches the device.
 */
#include "engine/graphics/Lockable.h"

namespace Qor2 {

bool Lockable::Lock(bool readOnly)
{
    if (m_LockCount == 0) {
        // A refusal leaves the count at 0: there is nothing to unlock.
        if (!DoLock(readOnly))
            return false;
        m_ReadOnly = readOnly;
        m_LockCount = 1;
        return true;
    }
    if (m_ReadOnly && !readOnly)
        return false;
    ++m_LockCount;
    return true;
}

bool Lockable::Unlock()
{
    if (m_LockCount <= 0)
        return true;
    if (--m_LockCount > 0)
        return true;
    return DoUnlock();
}

} // namespace Qor2
