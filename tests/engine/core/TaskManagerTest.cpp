/*
 * Drives a timed task manager through frames without waiting in real time. RunFrame moves a fake
 * clock, stamps it and steps the manager, which covers pacing and statistics; tests of task order
 * call Tick with a fixed time instead. Tasks write their calls into one shared journal, and
 * comparing it whole checks order as well as content. A reaction run inside Update lets a test
 * change the manager in the middle of a tick.
 */
#include "engine/core/TaskManager.h"

#include "platform/Clock.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Qor2::TaskManagerTimed;

// A clock that moves only when the test or a sleep moves it.
class FakeTime {
public:
    // Both lambdas capture this, so the object must stay at one address until the destructor puts
    // the previous hooks back. A sleep moves m_Now by its own length, so the clock read afterwards
    // shows the time as passed.
    FakeTime()
    {
        m_PreviousClock = Qor2::Platform::SetClockSource([this] { return m_Now; });
        m_PreviousSleeper = Qor2::Platform::SetSleeper([this](uint32_t ms) {
            m_Sleeps.push_back(ms);
            m_Now += ms;
        });
    }
    ~FakeTime()
    {
        Qor2::Platform::SetClockSource(m_PreviousClock);
        Qor2::Platform::SetSleeper(m_PreviousSleeper);
    }

    uint64_t m_Now = 50000;
    std::vector<uint32_t> m_Sleeps;

private:
    Qor2::Platform::ClockSource m_PreviousClock;
    Qor2::Platform::Sleeper m_PreviousSleeper;
};

// Writes what happens to it into a shared journal; Update runs an optional
// reaction.
class JournalTask : public Qor2::iTask {
public:
    JournalTask(std::string name, std::vector<std::string>& journal)
        : m_Name(std::move(name))
        , m_Journal(journal)
    {
    }

    void Start() override { m_Journal.push_back(m_Name + " start"); }
    void Update(int32_t elapsedMs) override
    {
        m_Journal.push_back(m_Name + " update " + std::to_string(elapsedMs));
        if (m_React)
            m_React();
    }
    void Stop() override { m_Journal.push_back(m_Name + " stop"); }
    void Finish() { SetFinished(true); }

    // The tests capture their task pointers by reference here: a task that stored a shared pointer
    // to itself would keep itself alive.
    std::function<void()> m_React;

private:
    std::string m_Name;
    std::vector<std::string>& m_Journal;
};

class TaskManagerTest : public ::testing::Test {
protected:
    boost::shared_ptr<JournalTask> MakeTask(const std::string& name)
    {
        return boost::make_shared<JournalTask>(name, m_Journal);
    }

    // What the main loop does each turn: stamp the clock, then step.
    void RunFrame(uint64_t frameLengthMs)
    {
        m_Time.m_Now += frameLengthMs;
        m_Manager.StampFrameTime(static_cast<int64_t>(m_Time.m_Now));
        m_Manager.Step();
    }

    // Members are built in this order and destroyed in reverse, so the fake clock is installed
    // before the manager exists, and the journal outlives tasks the manager still holds.
    FakeTime m_Time;
    std::vector<std::string> m_Journal;
    TaskManagerTimed m_Manager;
};

TEST_F(TaskManagerTest, ShortFrameSleepsOutTheMinimumFrameTime)
{
    auto task = MakeTask("t");
    m_Manager.AddTask(task);
    // The clock reaches 50005, which leaves 16 - 5 = 11 ms to sleep. The task is given the whole
    // 16 ms, sleep included.
    RunFrame(5);
    EXPECT_EQ(m_Time.m_Sleeps, std::vector<uint32_t> { 11 });
    EXPECT_EQ(m_Journal, (std::vector<std::string> { "t start", "t update 16" }));
    EXPECT_EQ(m_Manager.GetCurrentFrameTime(), 50016);
}

TEST_F(TaskManagerTest, StallIsTickedWithAtMostOneHundredMilliseconds)
{
    auto task = MakeTask("t");
    m_Manager.AddTask(task);
    RunFrame(20); // the first tick also starts a statistics interval
    // The cap holds for the tasks, not for the statistics: this frame reaches the task as 100 but
    // counts as the longest with its full 250.
    RunFrame(250);
    RunFrame(100);
    RunFrame(40);
    EXPECT_TRUE(m_Time.m_Sleeps.empty());
    EXPECT_EQ(m_Journal,
        (std::vector<std::string> { "t start", "t update 20", "t update 100", "t update 100", "t update 40" }));
    EXPECT_EQ(m_Manager.GetLongestFrame(), 250);
    EXPECT_EQ(m_Manager.GetShortestFrame(), 40);
}

TEST_F(TaskManagerTest, MinimumFrameTimeFollowsTheSetting)
{
    m_Manager.SetMinimumFrameTime(33);
    RunFrame(3);
    m_Manager.SetMinimumFrameTime(0);
    RunFrame(0);
    EXPECT_EQ(m_Time.m_Sleeps, std::vector<uint32_t> { 30 });
}

// A clock that goes back must neither hand a negative time to the tasks nor
// make the step sleep longer than the minimum frame time.
TEST_F(TaskManagerTest, ClockGoingBackNeverGivesNegativeTimeOrLongSleep)
{
    auto task = MakeTask("t");
    m_Manager.AddTask(task);
    RunFrame(20);
    // The clock falls from 50020 to 49520, a frame of -500 ms. Taken at face value it would ask
    // for a sleep of 16 + 500 = 516 ms.
    m_Time.m_Now -= 500;
    m_Manager.StampFrameTime(static_cast<int64_t>(m_Time.m_Now));
    m_Manager.Step();
    ASSERT_EQ(m_Time.m_Sleeps.size(), 1u);
    EXPECT_LE(m_Time.m_Sleeps[0], 16u);
    EXPECT_EQ(m_Journal.back(), "t update 0");
}

// An added task is active at once, but its Start waits for the tick that first updates it. The
// reaction adds b again in the second tick, which leaves the count at 2.
TEST_F(TaskManagerTest, TaskAddedDuringTickFirstRunsNextTick)
{
    auto adder = MakeTask("a");
    auto added = MakeTask("b");
    adder->m_React = [this, &added] { m_Manager.AddTask(added); };
    m_Manager.AddTask(adder);
    m_Manager.Tick(10);
    EXPECT_TRUE(added->IsActive());
    m_Manager.Tick(20);
    EXPECT_EQ(
        m_Journal, (std::vector<std::string> { "a start", "a update 10", "a update 20", "b start", "b update 20" }));
    EXPECT_EQ(m_Manager.GetTaskCount(), 2);
}

// The victim comes after its remover in the list and has not been ticked yet, so its journal holds
// a stop without a start.
TEST_F(TaskManagerTest, TaskRemovedDuringTickStopsAtOnceAndIsNotUpdated)
{
    auto remover = MakeTask("a");
    auto victim = MakeTask("b");
    remover->m_React = [this, &victim] { m_Manager.RemoveTask(victim); };
    m_Manager.AddTask(remover);
    m_Manager.AddTask(victim);
    m_Manager.Tick(10);
    EXPECT_EQ(m_Journal, (std::vector<std::string> { "a start", "a update 10", "b stop" }));
    EXPECT_FALSE(victim->IsActive());
    EXPECT_FALSE(m_Manager.HasTask(victim));
}

TEST_F(TaskManagerTest, TaskRemovingItselfIsStoppedAndLeavesAfterTheTick)
{
    auto task = MakeTask("t");
    task->m_React = [this, &task] { m_Manager.RemoveTask(task); };
    m_Manager.AddTask(task);
    m_Manager.Tick(10);
    m_Manager.Tick(10);
    EXPECT_EQ(m_Journal, (std::vector<std::string> { "t start", "t update 10", "t stop" }));
    EXPECT_EQ(m_Manager.GetTaskCount(), 0);
}

// A task that finishes during a tick stays listed until the next one drops it. Cleanup written in
// Stop does not run for a task that ends this way.
TEST_F(TaskManagerTest, FinishedTaskIsDroppedWithoutStop)
{
    auto task = MakeTask("t");
    task->m_React = [&task] { task->Finish(); };
    m_Manager.AddTask(task);
    m_Manager.Tick(10);
    EXPECT_TRUE(m_Manager.HasTask(task));
    m_Manager.Tick(10);
    EXPECT_FALSE(m_Manager.HasTask(task));
    EXPECT_TRUE(task->IsActive()) << "dropping a finished task does not touch its active flag";
    EXPECT_EQ(m_Journal, (std::vector<std::string> { "t start", "t update 10" }));
}

// A second add leaves one entry. After removal and a new add, the update of 12 comes without
// another start, so having been started outlasts leaving the manager.
TEST_F(TaskManagerTest, DisabledTaskStaysButIsSkippedAndReAddedTaskIsNotRestarted)
{
    auto task = MakeTask("t");
    m_Manager.AddTask(task);
    m_Manager.AddTask(task);
    EXPECT_EQ(m_Manager.GetTaskCount(), 1);
    task->SetEnabled(false);
    m_Manager.Tick(10);
    task->SetEnabled(true);
    m_Manager.Tick(11);
    m_Manager.RemoveTask(task);
    m_Manager.AddTask(task);
    m_Manager.Tick(12);
    EXPECT_EQ(m_Journal, (std::vector<std::string> { "t start", "t update 11", "t stop", "t update 12" }));
}

TEST_F(TaskManagerTest, ClearStopsEveryTaskInOrder)
{
    auto first = MakeTask("a");
    auto second = MakeTask("b");
    m_Manager.AddTask(first);
    m_Manager.AddTask(second);
    m_Manager.Clear();
    EXPECT_EQ(m_Journal, (std::vector<std::string> { "a stop", "b stop" }));
    EXPECT_EQ(m_Manager.GetTaskCount(), 0);
    EXPECT_FALSE(first->IsActive());
}

TEST_F(TaskManagerTest, StatisticsRefreshEverySecondAndKeepMinusOneWithoutFrames)
{
    // The first tick refreshes with no frame counted yet.
    RunFrame(20);
    EXPECT_FLOAT_EQ(m_Manager.GetAverageFrame(), -1.0f);
    // Fifty frames of 20 ms fill the 1000 ms interval begun by the first tick, giving 1000 / 50 =
    // 20. The frame count includes that first frame, hence 51.
    for (int i = 0; i < 50; ++i)
        RunFrame(20);
    EXPECT_FLOAT_EQ(m_Manager.GetAverageFrame(), 20.0f);
    EXPECT_EQ(m_Manager.GetFrameCount(), 51);
    m_Manager.ResetStatistics();
    EXPECT_FLOAT_EQ(m_Manager.GetAverageFrame(), -1.0f);
}

} // namespace
