#pragma once
// Times our way of doing a piece of work against a peer's way in one
// process. The two sides take turns, round by round and in alternating
// order, so that a change in the machine's load falls on both; the figure
// is the median over the rounds of the peer's time over ours.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <sched.h>

namespace PairTiming {

// CPU seconds of the whole process: every thread of both sides counts, and
// time lost to other programs on a busy machine does not.
inline double ProcessSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double WallSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Keeps the calling thread, and every thread it starts after, on the core it
// runs on, for a pair whose sides work on different threads one at a time:
// the cores of a virtual machine can differ in speed by a quarter, and each
// side's thread would otherwise land where it happens to.
inline void KeepToOneCore()
{
    const int core = sched_getcpu();
    if (core < 0)
        return;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    sched_setaffinity(0, sizeof cores, &cores);
}

struct Result {
    double oursMs = 0; // median per run
    double peerMs = 0;
    double ratio = 0; // median of peer / ours per round
};

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Options {
    int rounds = 15;
    double secondsPerSide = 0.1; // per round
    bool wallClock = false; // for work spread over threads that wait on each other
    // Run after each of our runs, untimed: undoes what a run left behind.
    std::function<void()> resetOurs;
};

inline Result Measure(const std::function<void()>& ours, const std::function<void()>& peer, Options options = {})
{
    const auto clock = options.wallClock ? WallSeconds : ProcessSeconds;
    auto runs = [&](const std::function<void()>& work, int count) {
        const bool resets = &work == &ours && options.resetOurs;
        double total = 0;
        double start = clock();
        for (int i = 0; i < count; ++i) {
            work();
            if (resets) {
                total += clock() - start;
                options.resetOurs();
                start = clock();
            }
        }
        if (!resets)
            total = clock() - start;
        return total / count;
    };
    // One warm-up run each, which also sizes the rounds.
    auto countFor = [&](double seconds) {
        return std::max(1, static_cast<int>(options.secondsPerSide / std::max(seconds, 1e-6)));
    };
    const int oursCount = countFor(runs(ours, 1));
    const int peerCount = countFor(runs(peer, 1));
    std::vector<double> oursTimes, peerTimes, ratios;
    for (int round = 0; round < options.rounds; ++round) {
        double oursTime = 0;
        double peerTime = 0;
        if (round % 2 == 0) {
            oursTime = runs(ours, oursCount);
            peerTime = runs(peer, peerCount);
        } else {
            peerTime = runs(peer, peerCount);
            oursTime = runs(ours, oursCount);
        }
        oursTimes.push_back(oursTime);
        peerTimes.push_back(peerTime);
        ratios.push_back(peerTime / std::max(oursTime, 1e-12));
    }
    return Result { Median(oursTimes) * 1e3, Median(peerTimes) * 1e3, Median(ratios) };
}

// "<ours> vs <peer>: R times as fast", after a line with the two times.
inline void Print(const std::string& ours, const std::string& peer, const Result& result)
{
    std::printf("  %s: %.3f ms, %s: %.3f ms\n", ours.c_str(), result.oursMs, peer.c_str(), result.peerMs);
    std::printf("%s vs %s: %.2f times as fast\n", ours.c_str(), peer.c_str(), result.ratio);
    std::fflush(stdout);
}

} // namespace PairTiming
