/*
 * Runs a subclass's body on its own thread and lets the owner wake, stop and await it. Start and
 * Entry hand over the running state, times and exit code under the thread lock, while the sleep
 * time and stop request change under a separate nap mutex, whose condition variable ends a nap.
 */
#include "engine/core/QorThread.h"

#include "engine/core/PlatformHelpers.h"
#include "platform/Clock.h"

#include <system_error>

namespace Qor2 {
namespace {

int64_t Now()
{
    return static_cast<int64_t>(Platform::GetMilliseconds());
}

} // namespace

QorThread::QorThread()
    : m_Lock(CreateMutex("ThreadMutex"))
{
}

QorThread::~QorThread()
{
    Join();
}

bool QorThread::Start()
{
    ScopedLock lock(m_Lock.get());
    if (m_Running)
        return false;
    // The body of an earlier start has returned; its thread is joined before
    // the next one takes its place.
    if (m_Thread.joinable())
        m_Thread.join();
    m_StartTime = -1;
    m_EndTime = -1;
    m_StopRequested = false;
    m_Running = true;
    try {
        m_Thread = std::thread(&QorThread::Entry, this);
    } catch (const std::system_error& error) {
        m_Running = false;
        DebugPrintf("Error: a worker thread could not be started: %s\n", error.what());
        return false;
    }
    // Entry blocks on the lock held here, so the id is in place before Run begins and cannot
    // overwrite the cleared id of a body that ends quickly.
    m_ThreadId = m_Thread.get_id();
    return true;
}

void QorThread::Entry(QorThread* thread)
{
    {
        ScopedLock lock(thread->m_Lock.get());
        thread->m_StartTime = Now();
        thread->m_EndTime = -1;
    }
    const int32_t result = thread->Run();
    ScopedLock lock(thread->m_Lock.get());
    thread->m_ExitCode = result;
    thread->m_ThreadId = std::thread::id();
    thread->m_EndTime = Now();
    // Goes last because IsRunning reads it without the lock: a caller that sees false finds the
    // exit code already set.
    thread->m_Running = false;
}

bool QorThread::WaitForStop(int64_t timeoutMs)
{
    // The thread cannot wait for its own end.
    if (IsCurrentThread())
        return false;
    const int64_t begin = Now();
    while (IsRunning()) {
        WakeUp();
        if (timeoutMs != -1 && Now() - begin >= timeoutMs)
            return false;
        Platform::SleepMilliseconds(1);
    }
    if (m_Thread.joinable() && !IsCurrentThread())
        m_Thread.join();
    return true;
}

void QorThread::SetSleepTime(int64_t milliseconds)
{
    {
        std::lock_guard<std::mutex> nap(m_NapMutex);
        m_SleepTime = milliseconds;
    }
    m_NapCondition.notify_all();
}

void QorThread::WakeUp()
{
    {
        std::lock_guard<std::mutex> nap(m_NapMutex);
        m_SleepTime = 0;
    }
    m_NapCondition.notify_all();
    if (!IsCurrentThread())
        std::this_thread::yield();
}

void QorThread::Join()
{
    RequestStop();
    WakeUp();
    if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id())
        m_Thread.join();
}

void QorThread::RequestStop()
{
    {
        // The flag is atomic, yet the mutex is needed: otherwise the change could fall between
        // Nap's test and its wait, and the notification would be lost.
        std::lock_guard<std::mutex> nap(m_NapMutex);
        m_StopRequested = true;
    }
    m_NapCondition.notify_all();
}

bool QorThread::IsRunning() const
{
    return m_Running;
}

bool QorThread::IsCurrentThread() const
{
    return m_Running && m_ThreadId.load() == std::this_thread::get_id();
}

int64_t QorThread::GetStartTime() const
{
    ScopedLock lock(m_Lock.get());
    return m_StartTime;
}

int64_t QorThread::GetEndTime() const
{
    ScopedLock lock(m_Lock.get());
    return m_EndTime;
}

void QorThread::Nap()
{
    // Every change of the sleep time and the stop request notifies, so the
    // nap needs no polling.
    std::unique_lock<std::mutex> nap(m_NapMutex);
    // The sleep time acts as a switch, not a duration: 5 and 5000 both nap until something
    // changes. After WakeUp it stays 0, so later naps return at once until SetSleepTime raises it.
    m_NapCondition.wait(nap, [this] { return m_SleepTime <= 0 || m_StopRequested; });
}

} // namespace Qor2
