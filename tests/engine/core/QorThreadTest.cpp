/*
 * Runs the thread base class, the recursive mutex and its scoped lock against real threads.
 * FunctionThread turns a lambda into a thread body, and Gate holds that body at a known point
 * while the test asks for a stop or looks at the state. The lambdas capture locals by reference,
 * so each test declares those locals before the thread: the thread is destroyed first, and its
 * destructor joins the body.
 */
#include "engine/core/Mutex.h"
#include "engine/core/QorThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// A gate the test opens for the body.
class Gate {
public:
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Open = true;
        }
        m_Condition.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The predicate lets a Wait that comes after Open pass at once and sends spurious wake-ups
        // back to sleep.
        m_Condition.wait(lock, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Open = false;
};

class FunctionThread : public Qor2::QorThread {
public:
    explicit FunctionThread(std::function<int32_t(FunctionThread&)> body)
        : m_Body(std::move(body))
    {
    }
    // The join has to happen here: m_Body is destroyed before the base destructor runs, and a body
    // still running would use it.
    ~FunctionThread() override { Join(); }
    int32_t Run() override { return m_Body(*this); }
    using Qor2::QorThread::Nap;

private:
    std::function<int32_t(FunctionThread&)> m_Body;
};

TEST(QorThread, WaitForStopOfAThreadNeverStartedAnswersAtOnce)
{
    FunctionThread thread([](FunctionThread&) { return 0; });
    EXPECT_TRUE(thread.WaitForStop(100));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetStartTime(), -1);
}

TEST(QorThread, BodyThatHonoursTheStopRequestEnds)
{
    std::atomic<bool> sawOwnThread { false };
    FunctionThread thread([&](FunctionThread& self) {
        sawOwnThread = self.IsCurrentThread();
        // The flag is tested before each nap, so a stop asked before the first pass ends the body
        // without napping.
        while (!self.IsStopRequested()) {
            self.SetSleepTime(1000);
            self.Nap();
        }
        return 7;
    });
    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.Start()) << "a running thread is not started twice";
    EXPECT_FALSE(thread.IsCurrentThread());
    thread.RequestStop();
    EXPECT_TRUE(thread.WaitForStop(-1));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(sawOwnThread);
    EXPECT_EQ(thread.GetExitCode(), 7);
    EXPECT_GE(thread.GetEndTime(), thread.GetStartTime());
    EXPECT_GE(thread.GetStartTime(), 0);
}

TEST(QorThread, StopAskedRightAfterStartIsNotLost)
{
    Gate gate;
    FunctionThread thread([&](FunctionThread& self) {
        // The gate holds the body back until the stop has been asked, so exit code 1 shows the
        // request outlived the start.
        gate.Wait();
        return self.IsStopRequested() ? 1 : 0;
    });
    ASSERT_TRUE(thread.Start());
    thread.RequestStop();
    gate.Open();
    EXPECT_TRUE(thread.WaitForStop(-1));
    EXPECT_EQ(thread.GetExitCode(), 1);
}

TEST(QorThread, TimedOutWaitLeavesTheThreadRunningUntilJoined)
{
    Gate gate;
    FunctionThread thread([&](FunctionThread&) {
        gate.Wait();
        return 0;
    });
    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.WaitForStop(20));
    EXPECT_TRUE(thread.IsRunning()) << "a thread is never killed";
    gate.Open();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(QorThread, WakeUpEndsALongNap)
{
    std::atomic<int> naps { 0 };
    FunctionThread thread([&](FunctionThread& self) {
        self.SetSleepTime(60 * 60 * 1000);
        self.Nap();
        ++naps;
        return 0;
    });
    ASSERT_TRUE(thread.Start());
    // The sleep time stays 0 until the body sets it, so this waits until the nap is near. WakeUp
    // can still land between SetSleepTime and Nap, so an early wake-up has to count for the nap
    // that follows.
    while (thread.GetSleepTime() == 0 && thread.IsRunning())
        std::this_thread::yield();
    thread.WakeUp();
    EXPECT_TRUE(thread.WaitForStop(-1));
    EXPECT_EQ(naps, 1);
}

TEST(QorThread, ThreadCanStartAgainAfterItsBodyReturned)
{
    std::atomic<int> runs { 0 };
    FunctionThread thread([&](FunctionThread&) { return ++runs; });
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.WaitForStop(-1));
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.WaitForStop(-1));
    EXPECT_EQ(runs, 2);
}

TEST(MutexStd, IsRecursiveAndHoldsOutOthersUntilTheLastUnlock)
{
    std::unique_ptr<Qor2::Mutex> mutex(Qor2::CreateMutex("TestMutex"));
    EXPECT_EQ(static_cast<Qor2::MutexStd&>(*mutex).GetName(), "TestMutex");
    EXPECT_EQ(mutex->Lock(), 1);
    EXPECT_EQ(mutex->Lock(), 1);
    EXPECT_EQ(static_cast<Qor2::MutexStd&>(*mutex).GetLockCount(), 2);
    std::atomic<bool> acquired { false };
    std::thread other([&] {
        Qor2::ScopedLock lock(mutex.get());
        acquired = true;
    });
    EXPECT_TRUE(mutex->Unlock());
    // Gives the other thread time to take the lock wrongly. A slow scheduler can only hide such an
    // error, not make a correct mutex fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(acquired) << "one unlock of two still holds the lock";
    EXPECT_TRUE(mutex->Unlock());
    other.join();
    EXPECT_TRUE(acquired);
}

TEST(ScopedLock, ReleaseUnlocksOnceAndANullMutexIsFine)
{
    Qor2::MutexStd mutex("Scoped");
    {
        Qor2::ScopedLock lock(&mutex);
        EXPECT_EQ(mutex.GetLockCount(), 1);
        lock.Release();
        EXPECT_EQ(mutex.GetLockCount(), 0);
    }
    // Still 0 after the scope: the destructor must not unlock again what Release has unlocked.
    EXPECT_EQ(mutex.GetLockCount(), 0);
    Qor2::ScopedLock none(nullptr);
}

} // namespace
