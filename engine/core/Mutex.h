#pragma once
#include <cstdint>
#include <mutex>
#include <string>

namespace Qor2 {

// A lock with a name for debugging. Engine locks are recursive: the thread
// that holds one may take it again and must release it as often.
class Mutex {
public:
    virtual ~Mutex() = default;
    virtual bool Unlock() = 0;
    virtual int32_t Lock() = 0;
};

// The engine's lock over the C++ library's recursive mutex.
class MutexStd : public Mutex {
public:
    explicit MutexStd(const std::string& name)
        : m_Name(name)
    {
    }
    MutexStd(const MutexStd&) = delete;
    MutexStd& operator=(const MutexStd&) = delete;

    // Answers 1 once the lock is held.
    int32_t Lock() override;
    bool Unlock() override;

    const std::string& GetName() const { return m_Name; }
    // How deep the holder has nested; only meaningful to the holder.
    int32_t GetLockCount() const { return m_LockCount; }

private:
    std::recursive_mutex m_Mutex;
    int32_t m_LockCount = 0;
    std::string m_Name;
};

// A new engine lock; the caller owns it.
Mutex* CreateMutex(const std::string& name);

// Holds a lock for a scope. A null mutex holds nothing.
class ScopedLock {
public:
    explicit ScopedLock(Mutex* mutex)
        : m_Mutex(mutex)
    {
        if (m_Mutex)
            m_Mutex->Lock();
    }
    ~ScopedLock() { Release(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    // Unlocks now instead of at the end of the scope.
    void Release()
    {
        if (m_Mutex)
            m_Mutex->Unlock();
        m_Mutex = nullptr;
    }

private:
    Mutex* m_Mutex;
};

} // namespace Qor2
