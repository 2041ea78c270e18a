// An actor runs one task at a time and tells the scripts about each step.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "game/service/Table.h"
#include "game/world/ActorTask.h"
#include "game/world/B2Object.h"
#include "game/world/GenericTasks.h"
#include "game/service/ServiceTasks.h"

namespace {

using namespace WorldTesting;

// The hook's return value decides: true refuses the task, so only one of type "Refused" is turned
// away. The recorded lines mix with those from TestTask and TestActor, so a test can compare the
// order of script and C++ calls in one list.
constexpr const char* kHookLog = R"(
function onTaskHook(actor, task) record("onTaskHook " .. task) return task == "Refused" end
function onTaskStart(actor, task) record("onTaskStart " .. task) end
function onTaskCancel(actor, task) record("onTaskCancel " .. task) end
function onTaskComplete(actor, task) record("onTaskComplete " .. task) end
)";

class ActorTest : public WorldFixture { };

TEST_F(ActorTest, ATaskDoneAtItsFirstUpdateIsFollowedByTheNextInTheSameFrame)
{
    LoadScript(kHookLog);
    TestActor cook("cook");
    cook.QueueTask(new TestTask("A"));
    cook.QueueTask(new TestTask("B"));

    // Starting and updating fall in separate frames: this one takes A from the queue and starts
    // it, and its first update waits for the next.
    Frame({ &cook });
    EXPECT_EQ(TakeEvents(), (Names { "onTaskHook A", "start A", "onTaskStart A" }));
    Frame({ &cook });
    EXPECT_EQ(TakeEvents(),
        (Names {
            "update A", "onTaskComplete A", "complete A", "cook done A", "onTaskHook B", "start B", "onTaskStart B" }));
    ASSERT_EQ(g_TaskManager->GetActiveTasks().size(), 1u);
    EXPECT_EQ(g_TaskManager->GetActiveTasks().front()->GetType(), "B");
}

TEST_F(ActorTest, ARefusedOrFailingTaskIsCancelledAndTheNextStartsAtOnce)
{
    LoadScript(kHookLog);
    TestActor cook("cook");
    cook.QueueTask(new TestTask("Refused"));
    // The false makes the task's own start fail. Unlike the refused task it gets as far as "start
    // Failing", yet the script hears onTaskCancel in place of onTaskStart.
    cook.QueueTask(new TestTask("Failing", 1, false));
    cook.QueueTask(new TestTask("C"));

    Frame({ &cook });
    EXPECT_EQ(TakeEvents(),
        (Names { "onTaskHook Refused", "onTaskCancel Refused", "onTaskHook Failing", "start Failing",
            "onTaskCancel Failing", "onTaskHook C", "start C", "onTaskStart C" }));
    EXPECT_EQ(cook.GetCurrentTask()->GetType(), "C");
    EXPECT_EQ(g_TaskManager->GetActiveTasks().size(), 1u);
}

TEST_F(ActorTest, AnActorNotAcceptingTasksFinishesItsTaskAndThenStaysIdle)
{
    TestActor cook("cook");
    cook.QueueTask(new TestTask("A", 2));
    cook.QueueTask(new TestTask("B"));
    Frame({ &cook });
    // A was started by the frame before, so the flag no longer stops it. Of the next four frames
    // two update A, the second of them completing it, and the last two must leave B in the queue.
    cook.SetAcceptingTasks(false);
    for (int i = 0; i < 4; ++i)
        Frame({ &cook });
    EXPECT_TRUE(cook.IsIdle());
    EXPECT_TRUE(cook.HasTasksToDo());
    EXPECT_EQ(TakeEvents(), (Names { "start A", "update A", "update A", "complete A", "cook done A" }));
}

TEST_F(ActorTest, ATaskReplacedByAnotherEndsWithoutCompletion)
{
    LoadScript(kHookLog);
    TestActor cook("cook");
    cook.QueueTask(new TestTask("A", -1));
    Frame({ &cook });
    B2Task* first = cook.GetCurrentTask();
    // Queued through the manager so that the test can fetch the pending task. The shared pointer
    // keeps B alive while StartTask gets a bare pointer.
    g_TaskManager->Queue(new TestTask("B"), &cook);
    const boost::shared_ptr<B2Task> second = g_TaskManager->GetPendingTasks().front();
    TakeEvents();

    cook.StartTask(second.get());
    // A gets neither onTaskComplete nor onTaskCancel; the actor's own callback is the one notice
    // of the change.
    EXPECT_EQ(TakeEvents(), (Names { "cook replaced A", "onTaskHook B", "start B", "onTaskStart B" }));
    for (const auto& task : g_TaskManager->GetActiveTasks())
        EXPECT_NE(task.get(), first);
}

// The third argument of the task hooks: work on a sprite hands the sprite to
// every hook but the refusal, a table's task its table to all four, and
// other tasks only the two types.
TEST_F(ActorTest, TheTaskHooksReceiveTheObjectTheWorkIsOn)
{
    // refusals starts at 1, so the first TableTask is refused and the second goes through. A nil
    // target adds nothing to the line, as in "onTaskHook ActorTask".
    LoadScript(R"(
refusals = 1
local function told(hook, task, target)
    record(hook .. ' ' .. task .. (target == nil and '' or ' ' .. target:getType()))
end
function onTaskHook(actor, task, target)
    told('onTaskHook', task, target)
    if task == 'TableTask' and refusals > 0 then refusals = refusals - 1 return true end
    return false
end
function onTaskStart(actor, task, target) told('onTaskStart', task, target) end
function onTaskCancel(actor, task, target) told('onTaskCancel', task, target) end
function onTaskComplete(actor, task, target) told('onTaskComplete', task, target) end
)");
    const Qor2::SmartPtr<B2Object> oven(new B2Object());
    oven->SetType("oven");
    const Qor2::SmartPtr<Table> table(dynamic_cast<Table*>(
        app->GetObjectFactory()->Create(boost::make_shared<Qor2::PropertyNode>("b2object", "Table2"))));
    ASSERT_TRUE(table);
    TestActor cook("cook");
    auto* work = new ActorTask(oven.Get());
    work->SetDuration(0);
    cook.QueueTask(work);
    cook.QueueTask(new TableTask(table.Get()));
    cook.QueueTask(new TableTask(table.Get()));
    cook.QWait(0);

    // Frame 1 starts the ActorTask; frame 2 completes it, drops the refused TableTask and starts
    // the other; frame 3 completes that and starts the DelayTask, which frame 4 completes.
    for (int frame = 0; frame < 4; ++frame)
        Frame({ &cook });
    EXPECT_EQ(TakeEvents(),
        (Names { "onTaskHook ActorTask", "onTaskStart ActorTask oven", "onTaskComplete ActorTask oven",
            "cook done ActorTask", "onTaskHook TableTask Table2", "onTaskCancel TableTask Table2",
            "onTaskHook TableTask Table2", "onTaskStart TableTask Table2", "onTaskComplete TableTask Table2",
            "cook done TableTask", "onTaskHook DelayTask", "onTaskStart DelayTask", "onTaskComplete DelayTask",
            "cook done DelayTask" }));
}

class Counter : public ActorTarget {
public:
    // True at the third update exactly, not from then on: a count set to -100 has to climb to 3
    // first.
    bool OnWorkUpdate(ActorTask*, int32_t) override { return ++updates == 3; }
    int32_t updates = 0;
};

TEST_F(ActorTest, ADyingTargetTakesItsPendingAndActiveTasksAlongWithoutHooks)
{
    LoadScript(kHookLog);
    TestActor cook("cook");
    TestActor waiter("waiter");
    auto counter = std::make_unique<Counter>();
    cook.QueueTask(new ActorTask(counter.get()));
    waiter.QueueTask(new ActorTask(counter.get()));
    // The waiter gets no frame, so its task is still pending while the cook's is active when the
    // target dies.
    Frame({ &cook });
    ASSERT_TRUE(cook.IsBusy());
    TakeEvents();

    counter.reset();
    EXPECT_TRUE(cook.IsIdle());
    EXPECT_FALSE(g_TaskManager->HasActiveTasks());
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());
    Frame({ &cook, &waiter });
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ActorTest, AnActorTaskEndsWhenItsTargetSaysSoOrItsCountdownRunsOut)
{
    TestActor cook("cook");
    Counter counter;
    cook.QueueTask(new ActorTask(&counter));
    for (int i = 0; i < 4; ++i)
        Frame({ &cook });
    EXPECT_EQ(counter.updates, 3);
    EXPECT_TRUE(cook.IsIdle());

    auto* timed = new ActorTask(&counter);
    timed->SetDuration(20);
    cook.QueueTask(timed);
    // From -100 the counter cannot reach 3 in these frames, so the end must come from the
    // countdown: the first frame starts the task, the second leaves part of the 20 and the third
    // uses it up.
    counter.updates = -100;
    Frame({ &cook });
    Frame({ &cook });
    EXPECT_TRUE(cook.IsBusy());
    Frame({ &cook });
    EXPECT_TRUE(cook.IsIdle());
}

} // namespace
