#pragma once
#include <cstdint>

namespace Qor2 {

// A device resource whose memory is reached only while it is locked. Locks
// nest: the first one reaches the device (DoLock), the last unlock releases
// it (DoUnlock). A read-only lock refuses a nested writable one, because the
// device was not asked to take the changes back.
class Lockable {
public:
    Lockable() = default;
    Lockable(const Lockable&) = delete;
    Lockable& operator=(const Lockable&) = delete;
    virtual ~Lockable() = default;

    virtual bool Lock(bool readOnly);
    // True when nothing was locked; otherwise the device's answer once the
    // last lock goes.
    virtual bool Unlock();

    bool IsLocked() const { return m_LockCount > 0; }
    int32_t GetLockCount() const { return m_LockCount; }
    bool IsLockedReadOnly() const { return m_ReadOnly; }

protected:
    virtual bool DoLock(bool readOnly) = 0;
    virtual bool DoUnlock() = 0;

    // For a device that dropped its memory under the lock (a released texture).
    void ForgetLocks() { m_LockCount = 0; }

private:
    int32_t m_LockCount = 0;
    bool m_ReadOnly = false;
};

} // namespace Qor2
