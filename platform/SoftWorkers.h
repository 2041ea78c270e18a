#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Qor2::Platform {

// A few threads that draw horizontal bands of the target side by side. Each
// band sees every primitive in order but writes only its own rows, so the
// picture does not depend on how many bands there are.
class SoftWorkers {
public:
    // helpers: threads besides the caller's own.
    explicit SoftWorkers(int helpers);
    ~SoftWorkers();
    SoftWorkers(const SoftWorkers&) = delete;
    SoftWorkers& operator=(const SoftWorkers&) = delete;

    // Bands that can run at once, the caller's included.
    int Bands() const { return static_cast<int>(m_Threads.size()) + 1; }

    // Runs job(band) for every band below bands (at most Bands()) and returns
    // when all are done. The caller runs band 0.
    void Run(int bands, const std::function<void(int band)>& job);

private:
    void Work(int band);

    std::vector<std::thread> m_Threads;
    std::mutex m_Mutex;
    std::condition_variable m_Start;
    std::condition_variable m_Done;
    const std::function<void(int)>* m_Job = nullptr;
    int m_BandCount = 0;
    int m_Pending = 0;
    unsigned m_Generation = 0;
    bool m_Stopping = false;
};

} // namespace Qor2::Platform
