#pragma once
#include "engine/core/Mutex.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace Qor2 {

// The base of a worker thread. The owner starts it once, asks it to stop and
// waits for it. A thread is never killed: its body checks IsStopRequested
// between pieces of work, so a stop waits at most for the piece in hand.
//
// A subclass whose Run uses its own members must stop and join the thread in
// its own destructor (Join), because those members are gone by the time this
// base's destructor runs.
class QorThread {
public:
    QorThread();
    virtual ~QorThread();
    QorThread(const QorThread&) = delete;
    QorThread& operator=(const QorThread&) = delete;

    // Starts Run on a new thread; false when the thread is already running or
    // cannot be made. The stop request is cleared here, before the thread
    // exists, so a stop asked right after Start is never lost.
    virtual bool Start();
    // Wakes the body and waits until it has returned; -1 waits without limit.
    // False when the time ran out (the thread goes on, and the owner joins it
    // later with Join) and when called on the thread itself.
    virtual bool WaitForStop(int64_t timeoutMs);
    // The body naps while the sleep time is above 0 (see Nap).
    virtual void SetSleepTime(int64_t milliseconds);
    // Ends the body's nap at once; a caller other than the thread itself also
    // gives up the rest of its time slice.
    virtual void WakeUp();
    // Asks the body to stop, wakes it and waits without limit until it has
    // returned. Called on the thread itself it only asks.
    virtual void Join();
    virtual void RequestStop();
    virtual bool IsRunning() const;
    virtual bool IsCurrentThread() const;

    // The thread body; its result is the thread's exit code.
    virtual int32_t Run() = 0;

    bool IsStopRequested() const { return m_StopRequested; }
    int64_t GetSleepTime() const { return m_SleepTime; }
    // Clock values at the start and end of the last body; -1 when unset.
    int64_t GetStartTime() const;
    int64_t GetEndTime() const;
    int32_t GetExitCode() const { return m_ExitCode; }

protected:
    // Idles while the sleep time is above 0 and no stop is requested; WakeUp,
    // SetSleepTime (0) and RequestStop end it at once.
    void Nap();
    // The lock around start and end of the thread ("ThreadMutex").
    Mutex* GetThreadLock() const { return m_Lock.get(); }

private:
    static void Entry(QorThread* thread);

    std::unique_ptr<Mutex> m_Lock;
    std::thread m_Thread;
    // Read without the lock: the loader holds its own locks in an order that
    // IsCurrentThread, called under them, must not disturb.
    std::atomic<std::thread::id> m_ThreadId;
    std::atomic<bool> m_Running { false };
    std::atomic<bool> m_StopRequested { false };
    std::atomic<int64_t> m_SleepTime { 0 };
    std::atomic<int32_t> m_ExitCode { 0 };
    int64_t m_StartTime = -1;
    int64_t m_EndTime = -1;

    std::mutex m_NapMutex;
    std::condition_variable m_NapCondition;
};

} // namespace Qor2
