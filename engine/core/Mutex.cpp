/*
 * Implements the recursive lock, changing its nesting count only while the mutex is held.
 */
#include "engine/core/Mutex.h"

namespace Qor2 {

int32_t MutexStd::Lock()
{
    m_Mutex.lock();
    ++m_LockCount;
    return 1;
}

bool MutexStd::Unlock()
{
    --m_LockCount;
    m_Mutex.unlock();
    return true;
}

Mutex* CreateMutex(const std::string& name)
{
    return new MutexStd(name);
}

} // namespace Qor2
