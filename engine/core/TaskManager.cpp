/*
 * Runs the per-frame tasks and keeps frame timing. The main loop calls StampFrameTime and then
 * Step, which turns the gap between the last two stamps into the elapsed time for Tick; without a
 * new stamp the next Step would count the same gap again. Tick starts and updates the tasks, then
 * refreshes the averages.
 */
#include "engine/core/TaskManager.h"

#include "platform/Clock.h"

namespace Qor2 {
namespace {

int64_t ReadClock()
{
    return static_cast<int64_t>(Platform::GetMilliseconds());
}

} // namespace

TaskManager::TaskManager()
    : m_CurrentFrameTime(ReadClock())
{
}

TaskManager::~TaskManager()
{
    Clear();
}

void TaskManager::ResetStatistics()
{
    // -1 stands for no average yet, as in a new manager.
    m_AverageFrame = -1.0f;
    m_StatisticsStartTime = m_CurrentFrameTime;
    m_StatisticsStartCount = m_FrameCount;
}

void TaskManager::Step()
{
    const int64_t elapsed = ElapsedSincePreviousFrame();
    // Tick takes 32 bits; a larger gap would not fit, so it is capped first.
    Tick(static_cast<int32_t>(elapsed > INT32_MAX ? INT32_MAX : elapsed));
}

void TaskManager::AddTask(const boost::shared_ptr<iTask>& task)
{
    if (!task)
        return;
    m_Tasks.Add(task);
    // m_Started is not cleared, so a task added again does not run Start a second time.
    task->m_Active = true;
}

void TaskManager::RemoveTask(const boost::shared_ptr<iTask>& task)
{
    if (!task)
        return;
    // Cleared before Stop, so a tick under way skips the task although it is still listed.
    task->m_Active = false;
    task->Stop();
    m_Tasks.Remove(task);
}

void TaskManager::Clear()
{
    // A copy, so that a Stop that changes the list cannot disturb the loop.
    const QorVector<boost::shared_ptr<iTask>> tasks = m_Tasks.Items();
    for (const boost::shared_ptr<iTask>& task : tasks) {
        task->m_Active = false;
        task->Stop();
    }
    m_Tasks.Clear();
}

void TaskManager::Tick(int32_t elapsedMs)
{
    m_Tasks.ForEach([this, elapsedMs](const boost::shared_ptr<iTask>& entry) {
        const boost::shared_ptr<iTask> task = entry;
        // Checked before m_Enabled, so a disabled task that has finished is dropped too.
        if (task->m_Finished) {
            m_Tasks.Remove(task);
            return;
        }
        if (!task->m_Enabled || !task->m_Active)
            return;
        if (!task->m_Started) {
            task->Start();
            task->m_Started = true;
        }
        // Start may have removed the task.
        if (task->m_Active)
            task->Update(elapsedMs);
    });
    // Before the increment, so the count equals the gaps between stamps: 50 frames over 1000 ms
    // average 20 ms.
    UpdateStatistics();
    ++m_FrameCount;
}

void TaskManager::StampFrameTime(int64_t now)
{
    m_PreviousFrameTime = m_CurrentFrameTime;
    m_CurrentFrameTime = now;
}

int64_t TaskManager::ElapsedSincePreviousFrame() const
{
    return m_CurrentFrameTime > m_PreviousFrameTime ? m_CurrentFrameTime - m_PreviousFrameTime : 0;
}

void TaskManager::RecordFrameLength(int64_t elapsed)
{
    if (elapsed > m_LongestFrame)
        m_LongestFrame = elapsed;
    if (elapsed < m_ShortestFrame)
        m_ShortestFrame = elapsed;
}

void TaskManager::ReadClockIntoCurrentFrameTime()
{
    m_CurrentFrameTime = ReadClock();
}

void TaskManager::UpdateStatistics()
{
    if (m_StatisticsInterval <= 0 || m_CurrentFrameTime - m_StatisticsStartTime < m_StatisticsInterval)
        return;
    const int64_t frames = m_FrameCount - m_StatisticsStartCount;
    // With no frame counted since the last refresh the average has no value;
    // it keeps what it had.
    if (frames > 0)
        m_AverageFrame = static_cast<float>(m_CurrentFrameTime - m_StatisticsStartTime) / static_cast<float>(frames);
    m_StatisticsStartTime = m_CurrentFrameTime;
    m_StatisticsStartCount = m_FrameCount;
    m_ShortestFrame = 0x7FFFFFFF;
    m_LongestFrame = -1;
}

void TaskManagerTimed::Step()
{
    int64_t elapsed = ElapsedSincePreviousFrame();
    const int64_t minimum = GetMinimumFrameTime();
    if (elapsed < minimum) {
        // With 5 ms gone of 16 this sleeps 11; the clock is read again because a sleep can
        // overrun.
        Platform::SleepMilliseconds(static_cast<uint32_t>(minimum - elapsed));
        ReadClockIntoCurrentFrameTime();
        elapsed = ElapsedSincePreviousFrame();
    }
    // Recorded before the cap: a 250 ms stall counts as 250, while the tasks get 100.
    RecordFrameLength(elapsed);
    if (elapsed > MAXIMUM_ELAPSED)
        elapsed = MAXIMUM_ELAPSED;
    Tick(static_cast<int32_t>(elapsed));
}

} // namespace Qor2
