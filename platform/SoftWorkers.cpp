/*
 * Keeps helper threads asleep between calls and wakes them to share one job. Run publishes the
 * job, the band count and a new generation number under the mutex, works band 0 itself, then
 * sleeps until the helpers' pending count is zero. The job is borrowed by pointer, which holds
 * because Run returns only after the last helper is done.
 */
#include "platform/SoftWorkers.h"

#include <algorithm>

namespace Qor2::Platform {

SoftWorkers::SoftWorkers(int helpers)
{
    for (int i = 0; i < helpers; ++i)
        m_Threads.emplace_back([this, i] { Work(i + 1); });
}

SoftWorkers::~SoftWorkers()
{
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Stopping = true;
    }
    m_Start.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
}

void SoftWorkers::Run(int bands, const std::function<void(int band)>& job)
{
    bands = std::clamp(bands, 1, Bands());
    if (bands > 1) {
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Job = &job;
        m_BandCount = bands;
        m_Pending = bands - 1;
        ++m_Generation;
    }
    if (bands > 1)
        m_Start.notify_all();
    job(0);
    if (bands > 1) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Done.wait(lock, [this] { return m_Pending == 0; });
        m_Job = nullptr;
    }
}

void SoftWorkers::Work(int band)
{
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Start.wait(lock, [&] { return m_Stopping || m_Generation != seen; });
        if (m_Stopping)
            return;
        seen = m_Generation;
        // Too high a band for this job: with three helpers and Run(2), m_Pending starts at 1 and
        // only helper 1 may lower it.
        if (band >= m_BandCount)
            continue;
        const std::function<void(int)>* job = m_Job;
        lock.unlock();
        (*job)(band);
        lock.lock();
        if (--m_Pending == 0)
            m_Done.notify_one();
    }
}

} // namespace Qor2::Platform
