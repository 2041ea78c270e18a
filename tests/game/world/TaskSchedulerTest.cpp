// The scheduler hands queued work to idle actors in order, holds work back
// behind blocking tasks, and fast-forwards a skipped cut-scene.
#include "tests/game/world/WorldTestSupport.h"

#include "game/world/GenericTasks.h"
#include "engine/gui/SceneTransition.h"
#include "game/world/Level.h"

namespace {

using namespace WorldTesting;

// Drives the global task manager with small test actors and checks the order in which queued work
// starts, runs and ends. Tasks wait in one pending list shared by the actors; a frame lets idle
// actors take from it and advances the tasks they hold, and test tasks log their events for
// comparison. The first tests cover blocking, sequential and insert modes and work without an
// owner. The later ones set the scene's movie-skipped flag and call the manager's update directly,
// where a single call runs through the scripted work until a leaving marker or a dead end clears
// the flag.
class TaskSchedulerTest : public WorldFixture { };

struct CountdownCase {
    const char* name;
    int32_t duration;
    bool skipping;
    int32_t updatesToComplete; // -1: not within 100 updates
};

class TimedTaskCountdown : public WorldFixture, public ::testing::WithParamInterface<CountdownCase> { };

TEST_P(TimedTaskCountdown, CompletesAfterItsTimeOrAtOnceWhileACutSceneIsSkipped)
{
    const CountdownCase& c = GetParam();
    scene->SetMovieSkipped(c.skipping);
    DelayTask task(c.duration);
    int32_t updates = 0;
    // Update returns true on the call that finishes the task, so the loop counts the calls before
    // it and the check adds one. With 100 ms and 16 ms steps, six updates reach 96 and the seventh
    // reaches 112, giving 7. An unlimited task hits the cap of 100 and is reported as -1.
    while (updates < 100 && !task.Update(16))
        ++updates;
    EXPECT_EQ(updates == 100 ? -1 : updates + 1, c.updatesToComplete);
}

INSTANTIATE_TEST_SUITE_P(Durations, TimedTaskCountdown,
    ::testing::Values(CountdownCase { "zero", 0, false, 1 }, CountdownCase { "one", 1, false, 1 },
        CountdownCase { "hundred", 100, false, 7 }, CountdownCase { "unlimited", -1, false, -1 },
        CountdownCase { "unlimitedSkipped", -1, true, 1 }, CountdownCase { "hundredSkipped", 100, true, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskSchedulerTest, NegativeDurationsAreStoredAsUnlimited)
{
    DelayTask task(-1);
    EXPECT_EQ(task.GetDuration(), TimedTask::kUnlimited);
    task.SetDuration(250);
    EXPECT_EQ(task.GetDuration(), 250);
}

TEST_F(TaskSchedulerTest, ABlockingTaskHoldsBackEveryLaterTaskUntilTheEarlierOnesAreDone)
{
    TestActor a("a");
    TestActor b("b");
    // The number is how many updates the task takes: it starts in the first frame and is updated
    // in the next three.
    a.QueueTask(new TestTask("A1", 3));
    g_TaskManager->QueueBlocking(&b);
    a.QueueTask(new TestTask("A2"));
    b.QueueTask(new TestTask("B1"));

    Frame({ &a, &b });
    EXPECT_EQ(TakeEvents(), (Names { "start A1" }));
    Frame({ &a, &b });
    Frame({ &a, &b });
    EXPECT_EQ(TakeEvents(), (Names { "update A1", "update A1" }));
    // A1 ends, and a may not pass the blocker; b takes it, as nothing is
    // active now. From then on the later tasks are free again.
    Frame({ &a, &b });
    EXPECT_EQ(TakeEvents(), (Names { "update A1", "complete A1", "a done A1" }));
    ASSERT_EQ(g_TaskManager->GetActiveTasks().size(), 1u);
    EXPECT_EQ(g_TaskManager->GetActiveTasks().front()->GetType(), "BlockingTask");
    Frame({ &a, &b });
    // b finishes the blocker and starts B1 within the same frame, while a already takes A2 ahead
    // of that.
    EXPECT_EQ(TakeEvents(), (Names { "start A2", "b done BlockingTask", "start B1" }));
}

TEST_F(TaskSchedulerTest, SequentialModeRunsTheTasksOfThreeActorsStrictlyInQueueOrder)
{
    TestActor a("a");
    TestActor b("b");
    TestActor c("c");
    g_TaskManager->QueueSequential(true, &a);
    c.QueueTask(new TestTask("C"));
    b.QueueTask(new TestTask("B"));
    a.QueueTask(new TestTask("A"));
    std::vector<std::string> starts;
    for (int i = 0; i < 10; ++i) {
        // The actors are passed as a, b, c, the reverse of the queue order, so starts of C, B, A
        // show that the queue decides and not the order of the actors.
        Frame({ &a, &b, &c });
        EXPECT_LE(g_TaskManager->GetActiveTasks().size(), 1u);
    }
    for (const std::string& event : TakeEvents()) {
        if (event.rfind("start ", 0) == 0)
            starts.push_back(event);
    }
    EXPECT_EQ(starts, (Names { "start C", "start B", "start A" }));
    EXPECT_TRUE(g_TaskManager->IsSequentialMode());
}

TEST_F(TaskSchedulerTest, InsertModePutsARunOfTasksAheadOfThoseWaiting)
{
    TestActor a("a");
    a.QueueTask(new TestTask("C"));
    g_TaskManager->SetInsertMode(true);
    a.QueueTask(new TestTask("A"));
    a.QueueTask(new TestTask("B"));
    g_TaskManager->SetInsertMode(false);
    Names order;
    for (const auto& task : g_TaskManager->GetPendingTasks())
        order.push_back(task->GetType());
    // A and B went in ahead of C but kept their own order, so the insert place moves on behind
    // each added task.
    EXPECT_EQ(order, (Names { "A", "B", "C" }));

    // A new run starts at the front again, even after its last task left.
    g_TaskManager->SetInsertMode(true);
    a.QueueTask(new TestTask("D"));
    Frame({ &a });
    a.QueueTask(new TestTask("E"));
    order.clear();
    for (const auto& task : g_TaskManager->GetPendingTasks())
        order.push_back(task->GetType());
    // D went to the front and was taken in the frame. E, queued in the same run, has no D to
    // follow and goes to the front too, before A.
    EXPECT_EQ(order, (Names { "E", "A", "B", "C" }));
}

TEST_F(TaskSchedulerTest, UnownedWorkGoesToTheFirstIdleActorThatAcceptsIt)
{
    TestActor picky("picky");
    TestActor heroine("heroine", true);
    g_TaskManager->Queue(new TestTask("Unowned", -1), nullptr);
    // Before any frame has run, the unowned task already shows as work to do for the heroine and
    // not for the picky actor.
    EXPECT_FALSE(picky.HasTasksToDo());
    EXPECT_TRUE(heroine.HasTasksToDo());
    Frame({ &picky, &heroine });
    EXPECT_TRUE(picky.IsIdle());
    ASSERT_TRUE(heroine.IsBusy());
    // Taking the task makes the heroine its owner, where it had none while waiting.
    EXPECT_EQ(heroine.GetCurrentTask()->GetOwner(), &heroine);
}

} // namespace

namespace {

using namespace WorldTesting;

class CutSceneSkipTest : public WorldFixture {
protected:
    Names CurrentAndPending(const Actor& actor) const
    {
        Names names;
        if (actor.GetCurrentTask())
            names.push_back("current " + Describe(actor.GetCurrentTask()));
        for (const auto& task : g_TaskManager->GetPendingTasks())
            names.push_back(Describe(task.get()));
        return names;
    }

    static std::string Describe(const B2Task* task)
    {
        const auto* marker = dynamic_cast<const MarkerTask*>(task);
        return marker ? "marker '" + marker->GetName() + "'" : task->GetType();
    }
};

TEST_F(CutSceneSkipTest, TheSkipEndsExactlyWhenTheLeavingMarkerBecomesCurrent)
{
    TestActor norla("norla");
    norla.QWait(5000);
    g_TaskManager->QueueMarker("leaving movie mode ", &norla);
    norla.QWait(-1);
    norla.QueueTask(new TestTask("Scripted", 3));
    g_TaskManager->QueueMarker(MarkerTask::kLeavingMovieMode, &norla);
    norla.QWait(500);
    scene->SetMovieSkipped(true);

    // This one call passes the 5000 ms wait, the unlimited wait and the three-update task, and
    // stops with the real marker current. The 500 ms wait behind it stays pending for normal play.
    g_TaskManager->Update(16);
    EXPECT_FALSE(scene->IsMovieSkipped());
    EXPECT_EQ(CurrentAndPending(norla), (Names { "current marker 'leaving movie mode'", "DelayTask" }));
    // The marker with a trailing blank was passed like any other task.
    EXPECT_EQ(TakeEvents(),
        (Names { "norla done DelayTask", "norla done MarkerTask", "norla done DelayTask", "start Scripted",
            "update Scripted", "update Scripted", "update Scripted", "complete Scripted", "norla done Scripted" }));
}

TEST_F(CutSceneSkipTest, ActorsAtWorkAreRunIdleFirstAndAMarkerReachedThereEndsTheSkip)
{
    TestActor norla("norla");
    TestActor guest("guest");
    guest.QWait(-1);
    norla.QWait(-1);
    guest.QWait(-1);
    g_TaskManager->QueueMarker(MarkerTask::kLeavingMovieMode, &guest);
    guest.QWait(-1);
    // The frame gives each actor its first unlimited wait as current task, so the skip has to
    // finish work in progress and not just pending work.
    Frame({ &norla, &guest });
    scene->SetMovieSkipped(true);

    g_TaskManager->Update(16);
    EXPECT_FALSE(scene->IsMovieSkipped());
    EXPECT_TRUE(norla.IsIdle());
    EXPECT_EQ(CurrentAndPending(guest), (Names { "current marker 'leaving movie mode'", "DelayTask" }));
}

// An actor that takes nothing, not even its own work.
class RefusingActor : public TestActor {
public:
    RefusingActor()
        : TestActor("refusing")
    {
    }
    bool AcceptTask(B2Task*) const override { return false; }
};

TEST_F(CutSceneSkipTest, ASkipThatCannotGoOnEndsInsteadOfHanging)
{
    RefusingActor refusing;
    TestActor worker("worker");
    // Unowned work with no heroine, and a first owner that refuses its task:
    // both are passed over and the next owner goes on.
    g_TaskManager->Queue(new TestTask("Unowned"), nullptr);
    refusing.QWait(-1);
    worker.QWait(-1);
    scene->SetMovieSkipped(true);
    g_TaskManager->Update(16);
    EXPECT_TRUE(worker.IsIdle());
    // The two left over are the unowned task and the refused wait.
    EXPECT_EQ(g_TaskManager->GetPendingTasks().size(), 2u);
    EXPECT_FALSE(scene->IsMovieSkipped()) << "nothing could start any more";

    // A task that never ends, even when skipped, runs out the steps.
    worker.QueueTask(new TestTask("Endless", -1));
    scene->SetMovieSkipped(true);
    g_TaskManager->Update(16);
    EXPECT_FALSE(scene->IsMovieSkipped());
    // Giving up clears the flag but leaves the task with its actor.
    EXPECT_TRUE(worker.IsBusy());
}

TEST_F(CutSceneSkipTest, NothingIsSkippedWhileASceneTransitionRuns)
{
    TestActor norla("norla");
    norla.QWait(-1);
    scene->SetMovieSkipped(true);
    auto* transition = new Qor2::SceneTransition(nullptr, app->GetSceneManager());
    app->GetSceneManager()->SetTransitionScene(transition);
    app->GetSceneManager()->SetNextScene(scene);
    app->GetSceneManager()->Update(0);
    // The skip is held back by the scene shown, so the transition has to be in place before the
    // task manager's update.
    ASSERT_EQ(app->GetSceneManager()->GetShownScene(), transition);
    g_TaskManager->Update(16);
    EXPECT_TRUE(scene->IsMovieSkipped());
    EXPECT_TRUE(g_TaskManager->HasPendingTasks());
}

} // namespace
