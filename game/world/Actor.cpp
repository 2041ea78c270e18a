/*
 * Runs an actor's work one task at a time, between the scheduler that holds the tasks and the
 * script hooks that hear of them. RunTaskQueue updates the current task and, when there is none,
 * offers the waiting ones; StartTask asks for refusal and starts, UpdateTask carries a task to
 * completion. A hook or task may replace or end the current task in the middle of this, so these
 * methods hold a shared pointer of their own and compare it with m_CurrentTask before they end
 * anything.
 */
#include "game/world/Actor.h"

#include "engine/core/PlatformHelpers.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/world/B2TaskManager.h"
#include "game/world/GenericTasks.h"

Actor::Actor() = default;

Actor::~Actor()
{
    if (g_TaskManager) {
        // No task hook is called here. The current task leaves the active list while this actor
        // still holds it; only then are the actor's other tasks removed.
        if (m_CurrentTask)
            g_TaskManager->RemoveActive(m_CurrentTask.get());
        m_CurrentTask.reset();
        g_TaskManager->RemoveTasksOf(this);
    }
}

void Actor::OnTaskStart(B2Task* task)
{
    CallTaskHook(ScriptHooks::kOnTaskStart, TaskHook::Start, task);
}

void Actor::OnTaskCancel(B2Task* task)
{
    CallTaskHook(ScriptHooks::kOnTaskCancel, TaskHook::Cancel, task);
}

void Actor::OnTaskReplaced(B2Task*)
{
}

void Actor::OnTaskUpdate(B2Task*)
{
}

void Actor::OnTaskComplete(B2Task* task)
{
    CallTaskHook(ScriptHooks::kOnTaskComplete, TaskHook::Complete, task);
}

void Actor::OnTaskDone(B2Task*)
{
}

bool Actor::IsIdle() const
{
    return !m_CurrentTask;
}

bool Actor::IsBusy() const
{
    return static_cast<bool>(m_CurrentTask);
}

bool Actor::HasTasksToDo() const
{
    return g_TaskManager && g_TaskManager->HasPendingTaskFor(this);
}

bool Actor::AcceptTask(B2Task* task) const
{
    return task && task->GetOwner() == this;
}

bool Actor::StartTask(B2Task* task, B2Task*)
{
    StartTask(task);
    return true;
}

void Actor::StartTask(B2Task* task)
{
    // Comes before the null check, so StartTask with a null task simply ends the current one.
    if (m_CurrentTask) {
        OnTaskReplaced(m_CurrentTask.get());
        FinishTask();
    }
    if (!task)
        return;
    // A raw pointer would not keep the task alive through the hooks below, so shared ownership is
    // taken first; that works only if a shared pointer already owns the task.
    const boost::shared_ptr<B2Task> held = task->weak_from_this().lock();
    if (!held) {
        Qor2::LogOutput("Actor", "a task that no scheduler holds cannot start: " + task->GetType() + "\n");
        return;
    }
    m_CurrentTask = held;
    // Hooks may finish or replace the task; only the task still current ends here.
    const auto endIfCurrent = [this, &held] {
        if (m_CurrentTask == held)
            FinishTask();
    };
    // The task is already current when the hook is asked, so the hook sees it through
    // GetCurrentTask. A refused task gets the cancel hook without Start() being called.
    if (IsRefused(task)) {
        OnTaskCancel(task);
        endIfCurrent();
        return;
    }
    if (task->Start()) {
        OnTaskStart(task);
    } else {
        OnTaskCancel(task);
        endIfCurrent();
    }
}

void Actor::ClearTask()
{
    m_CurrentTask.reset();
}

void Actor::FinishTask()
{
    if (!m_CurrentTask)
        return;
    // m_CurrentTask is empty before the scheduler is called, so a nested FinishTask returns at
    // once, while the local pointer keeps the task alive until its active entry is removed.
    const boost::shared_ptr<B2Task> task = std::move(m_CurrentTask);
    m_CurrentTask.reset();
    if (g_TaskManager)
        g_TaskManager->RemoveActive(task.get());
}

void Actor::QueueTask(B2Task* task)
{
    if (!task)
        return;
    // The actor gives the task away in either case: without a scheduler it is deleted here, so
    // callers must not touch it afterwards.
    if (g_TaskManager)
        g_TaskManager->Queue(task, this);
    else
        delete task;
}

void Actor::QWait(int32_t ms)
{
    QueueTask(new DelayTask(ms));
}

void Actor::QNotify(const std::string& message)
{
    QueueTask(NewFunctionTask(g_ScriptHost.Get(), &ScriptHost::OnNotify, message));
}

void Actor::QDestroy(const std::string& globalName)
{
    QueueTask(new DestroyTask(globalName));
}

void Actor::QDestroy()
{
    QueueTask(new DestroyTask());
}

void Actor::QCallback(const luabind::object& self, const luabind::object& function)
{
    if (g_ScriptHost)
        QueueTask(new LuaCallbackTask(g_ScriptHost->Keep(self), g_ScriptHost->Keep(function)));
}

void Actor::QBlockingTask()
{
    if (g_TaskManager)
        g_TaskManager->QueueBlocking(this);
}

B2Person* Actor::AsPerson()
{
    return nullptr;
}

B2Task* Actor::NewWalkToWork(GridNode*)
{
    return nullptr;
}

void Actor::UpdateTask(int32_t elapsedMs)
{
    const boost::shared_ptr<B2Task> task = m_CurrentTask;
    if (!task)
        return;
    OnTaskUpdate(task.get());
    // The first comparison skips the update if OnTaskUpdate changed the current task; the last
    // skips completion if the update itself did.
    if (m_CurrentTask != task || !task->Update(elapsedMs) || m_CurrentTask != task)
        return;
    OnTaskComplete(task.get());
    task->Complete();
    OnTaskDone(task.get());
    // Completing may already have started another task, which must not be ended here.
    if (m_CurrentTask == task)
        FinishTask();
}

void Actor::StartNextTasks()
{
    if (!g_TaskManager)
        return;
    // One look a frame: each task waiting now is offered once. Work that
    // cannot start (its place out of reach) waits for the next frame rather
    // than being offered again and again, and so does work that the hooks
    // queue meanwhile, so that no frame goes on for ever.
    B2TaskManager::Offer offer(g_TaskManager->GetPendingTasks());
    // A task that ends during its own start leaves m_CurrentTask empty, so the next one is tried
    // in the same call. The scheduler is tested each round because a hook may run in between.
    while (!m_CurrentTask && g_TaskManager && g_TaskManager->StartNextTaskFor(this, offer)) { }
}

void Actor::RunTaskQueue(int32_t elapsedMs)
{
    if (m_CurrentTask)
        UpdateTask(elapsedMs);
    // Not accepting tasks holds back new work only; a task already running is still updated to its
    // end.
    if (m_AcceptingTasks && !m_CurrentTask)
        StartNextTasks();
}

void Actor::CallTaskHook(const char* hook, TaskHook kind, B2Task* task)
{
    if (!g_ScriptHost)
        return;
    if (const auto target = task->GetHookTarget(kind))
        g_ScriptHost->CallHook(hook, m_Type, task->GetType(), *target);
    else
        g_ScriptHost->CallHook(hook, m_Type, task->GetType());
}

bool Actor::IsRefused(B2Task* task)
{
    if (!g_ScriptHost)
        return false;
    // A true answer refuses the task. The target goes to the script only when the task has one.
    if (const auto target = task->GetHookTarget(TaskHook::Refusal))
        return g_ScriptHost->CallBoolHook(ScriptHooks::kOnTaskHook, false, m_Type, task->GetType(), *target);
    return g_ScriptHost->OnTaskHook(m_Type, task->GetType());
}

ActorTarget::~ActorTarget()
{
    if (g_TaskManager)
        g_TaskManager->RemoveTasksTargeting(this);
}

bool ActorTarget::OnWorkStart(ActorTask*)
{
    return true;
}

bool ActorTarget::OnWorkUpdate(ActorTask*, int32_t)
{
    return false;
}

void ActorTarget::OnWorkComplete(ActorTask*)
{
}

bool ActorTarget::OnWorkClick(ActorTask*)
{
    return false;
}

GridNode* ActorTarget::GetWorkNode()
{
    return nullptr;
}

ScriptArgument ActorTarget::GetScriptArgument() const
{
    return ScriptArgument();
}
