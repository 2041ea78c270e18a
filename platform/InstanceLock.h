#pragma once
#include <string>

namespace Qor2::Platform {

// An exclusive lock on a file, held for as long as this object holds it. The
// system drops the lock when the process ends in any way, so a crashed run
// never leaves a stale lock behind.
class InstanceLock {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Opens (creating it private to the user, never through a symbolic link)
    // and locks the file without waiting.
    Result Acquire(const std::string& path);
    void Release();
    bool IsHeld() const { return m_Descriptor >= 0; }
    // Why the last Acquire failed, in words; empty after any other result.
    const std::string& GetFailure() const { return m_Failure; }

private:
    int m_Descriptor = -1;
    std::string m_Failure;
};

} // namespace Qor2::Platform
