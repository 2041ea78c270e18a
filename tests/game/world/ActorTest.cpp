// An actor runs one task at a time and tells the scripts about each step.
#include "tests/game/world/WorldTestSupport.h"

#include "game/world/ActorTask.h"

namespace {

using namespace WorldTesting;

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
    g_TaskManager->Queue(new TestTask("B"), &cook);
    const boost::shared_ptr<B2Task> second = g_TaskManager->GetPendingTasks().front();
    TakeEvents();

    cook.StartTask(second.get());
    EXPECT_EQ(TakeEvents(), (Names { "cook replaced A", "onTaskHook B", "start B", "onTaskStart B" }));
    for (const auto& task : g_TaskManager->GetActiveTasks())
        EXPECT_NE(task.get(), first);
}

class Counter : public ActorTarget {
public:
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
    counter.updates = -100;
    Frame({ &cook });
    Frame({ &cook });
    EXPECT_TRUE(cook.IsBusy());
    Frame({ &cook });
    EXPECT_TRUE(cook.IsIdle());
}

} // namespace
