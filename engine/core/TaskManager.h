#pragma once
#include "engine/core/Task.h"
#include "engine/core/TransactionVector.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>

namespace Qor2 {

// The ordered list of per-frame tasks and the frame clock. The main loop
// stamps the frame time and calls Step; Step ticks every task in list order.
// Tasks added or removed during a tick take effect after it.
class TaskManager {
public:
    TaskManager();
    virtual ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    virtual void ResetStatistics();
    // Ticks the tasks with the time since the previous frame, unpaced.
    virtual void Step();

    // Adds the task once and marks it active at once.
    void AddTask(const boost::shared_ptr<iTask>& task);
    // Marks the task inactive and stops it at once; it leaves the list after
    // the running tick, if any.
    void RemoveTask(const boost::shared_ptr<iTask>& task);
    // Stops every task and empties the list.
    void Clear();

    void Tick(int32_t elapsedMs);

    // previous frame time := current frame time; current := now.
    void StampFrameTime(int64_t now);

    int64_t GetCurrentFrameTime() const { return m_CurrentFrameTime; }
    int64_t GetPreviousFrameTime() const { return m_PreviousFrameTime; }
    int64_t GetFrameCount() const { return m_FrameCount; }
    int64_t GetShortestFrame() const { return m_ShortestFrame; }
    int64_t GetLongestFrame() const { return m_LongestFrame; }
    float GetAverageFrame() const { return m_AverageFrame; }
    int64_t GetMinimumFrameTime() const { return m_MinimumFrameTime; }
    void SetMinimumFrameTime(int64_t milliseconds) { m_MinimumFrameTime = milliseconds; }
    int32_t GetTaskCount() const { return m_Tasks.Size(); }
    bool HasTask(const boost::shared_ptr<iTask>& task) const { return m_Tasks.Contains(task); }

    static constexpr int64_t DEFAULT_MINIMUM_FRAME_TIME = 16;
    // No task ever sees more than this in one update, however long the stall.
    static constexpr int64_t MAXIMUM_ELAPSED = 100;

protected:
    // Time since the previous frame; never negative, even if the clock that
    // stamped the frames went back.
    int64_t ElapsedSincePreviousFrame() const;
    void RecordFrameLength(int64_t elapsed);
    void ReadClockIntoCurrentFrameTime();

private:
    void UpdateStatistics();

    int64_t m_FrameCount = 0;
    // Read by the image manager from the resource loader thread too.
    std::atomic<int64_t> m_CurrentFrameTime;
    int64_t m_PreviousFrameTime = 0;
    int64_t m_ShortestFrame = 0x7FFFFFFF;
    int64_t m_LongestFrame = -1;
    float m_AverageFrame = -1.0f;
    int64_t m_MinimumFrameTime = DEFAULT_MINIMUM_FRAME_TIME;
    int64_t m_StatisticsInterval = 1000;
    int64_t m_StatisticsStartTime = 0;
    int64_t m_StatisticsStartCount = 0;
    TransactionVector<boost::shared_ptr<iTask>> m_Tasks;
};

// The application's task manager: each step waits out the minimum frame time
// and hands the tasks at most MAXIMUM_ELAPSED milliseconds.
class TaskManagerTimed : public TaskManager {
public:
    void Step() override;
};

} // namespace Qor2
