/*
 * Tasks move from a pending list to an active one and then to an actor. Queuing fills the pending
 * list, and StartNextTaskFor picks what one idle actor may take, either handing it over at once or
 * sending the actor walking first. Both lists hold shared pointers, and calls to actors or scripts
 * can change the lists, so the methods keep copies of the tasks they work on. Update adds the end
 * of the day and the fast-forward of a skipped cut-scene, which drives actors through the same
 * StartNextTaskFor.
 */
#include "game/world/B2TaskManager.h"

#include "engine/core/Application.h"
#include "engine/gui/SceneManager.h"
#include "engine/gui/SceneTransition.h"
#include "game/shell/DayInPlay.h"
#include "game/world/Actor.h"
#include "game/world/ActorTask.h"
#include "game/world/DayService.h"
#include "game/world/GenericTasks.h"
#include "game/world/Level.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

bool IsBlocking(const B2Task* task)
{
    return dynamic_cast<const BlockingTask*>(task) != nullptr;
}

bool IsLeavingMovieMarker(const B2Task* task)
{
    // A null task is fine here: the cast gives null, so an actor without a current task simply has
    // no marker.
    const auto* marker = dynamic_cast<const MarkerTask*>(task);
    return marker && marker->GetName() == MarkerTask::kLeavingMovieMode;
}

bool IsAimedAt(const B2Task* task, const ActorTarget* target)
{
    const auto* work = dynamic_cast<const ActorTask*>(task);
    return work && work->GetTarget() == target;
}

template <class Test> void EraseIf(B2TaskManager::TaskList& list, Test test)
{
    // The erased tasks go after the list is whole again: their end may call back.
    B2TaskManager::TaskList erased;
    for (auto it = list.begin(); it != list.end();) {
        if (test(it->get())) {
            erased.push_back(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

B2TaskManager::TaskList::iterator Find(B2TaskManager::TaskList& list, const B2Task* task)
{
    return std::find_if(list.begin(), list.end(), [task](const auto& entry) { return entry.get() == task; });
}

} // namespace

B2TaskManager::B2TaskManager(Level* level)
    : m_Level(level)
{
}

B2TaskManager::~B2TaskManager()
{
    Clear();
}

void B2TaskManager::Queue(B2Task* task, Actor* owner)
{
    if (!task)
        return;
    // Takes ownership of the raw pointer, so the task must come fresh from new and belong to no
    // other shared pointer. This also arms weak_from_this, on which ScriptLifeOf relies.
    const boost::shared_ptr<B2Task> shared(task);
    task->SetOwner(owner);
    if (!m_InsertMode) {
        m_Pending.push_back(shared);
        return;
    }
    // With A and B waiting, inserting X and then Y gives X, Y, A, B. If X was taken in between, Y
    // goes to the front.
    auto place = m_Pending.begin();
    if (m_LastInserted) {
        const auto last = Find(m_Pending, m_LastInserted.get());
        if (last != m_Pending.end())
            place = last + 1;
    }
    m_Pending.insert(place, shared);
    m_LastInserted = shared;
}

void B2TaskManager::QueueDelay(int32_t ms, Actor* owner)
{
    Queue(new DelayTask(ms), owner);
}

void B2TaskManager::QueueSequential(bool sequential, Actor* owner)
{
    Queue(new SequentialTask(sequential), owner);
}

void B2TaskManager::QueueBlocking(Actor* owner)
{
    Queue(new BlockingTask(), owner);
}

void B2TaskManager::QueueMarker(const std::string& name, Actor* owner)
{
    Queue(new MarkerTask(name), owner);
}

B2TaskManager::Offer::Offer(const TaskList& pending)
{
    m_Tasks.reserve(pending.size());
    for (const boost::shared_ptr<B2Task>& task : pending)
        m_Tasks.emplace(task.get(), task);
}

bool B2TaskManager::Offer::Holds(const B2Task* task) const
{
    const auto offered = m_Tasks.find(task);
    // An expired weak pointer locks to null, so a new task at a reused address does not pass for
    // the old one.
    return offered != m_Tasks.end() && offered->second.lock().get() == task;
}

void B2TaskManager::Offer::Withdraw(const B2Task* task)
{
    m_Tasks.erase(task);
}

bool B2TaskManager::StartNextTaskFor(Actor* actor)
{
    Offer offer(m_Pending);
    return StartNextTaskFor(actor, offer);
}

bool B2TaskManager::StartNextTaskFor(Actor* actor, Offer& offer)
{
    // In sequential mode one active task, whoever owns it, is enough to keep every actor from
    // starting another.
    if (!actor || (m_SequentialMode && !m_Active.empty()) || !actor->IsIdle())
        return false;
    // Indexes, not iterators: a script asked by AcceptTask may queue tasks.
    for (size_t i = 0; i < m_Pending.size(); ++i) {
        const boost::shared_ptr<B2Task> task = m_Pending[i];
        const bool blocking = IsBlocking(task.get());
        // A blocking task is taken only from the front of the list and with nothing active. With
        // A, a blocking task and C waiting, an actor that refuses A stops at the blocking task and
        // never reaches C.
        if (blocking && (!m_Active.empty() || i != 0))
            return false;
        // A task queued by a script during this loop is not in the offer, so it is passed over
        // until a later one. AcceptTask comes last and is asked only about tasks that are still on
        // offer and not owned by another actor.
        const bool skipped = !offer.Holds(task.get()) || (task->GetOwner() && task->GetOwner() != actor)
            || !actor->AcceptTask(task.get());
        if (skipped) {
            // In sequential mode only the front task counts: if this actor cannot have it, nothing
            // behind it may overtake.
            if (blocking || m_SequentialMode)
                return false;
            continue;
        }
        // Withdrawn before the start because a walk leaves the task pending; a caller that reuses
        // the offer would otherwise get it again.
        offer.Withdraw(task.get());
        if (!WalkToWork(task.get(), actor))
            TakeTask(task, actor);
        return true;
    }
    return false;
}

bool B2TaskManager::WalkToWork(B2Task* task, Actor* actor)
{
    // A person walks to the work first; the task stays pending and
    // unowned, and is taken when the person stands there.
    GridNode* workNode = task->GetWorkNode();
    B2Task* walkTask = workNode ? actor->NewWalkToWork(workNode) : nullptr;
    if (!walkTask)
        return false;
    const boost::shared_ptr<B2Task> walk(walkTask);
    walk->SetOwner(actor);
    // The walk counts as active work, so blocking tasks and sequential mode wait for it as for any
    // other task.
    m_Active.push_back(walk);
    actor->StartTask(walk.get(), task);
    return true;
}

void B2TaskManager::TakeTask(const boost::shared_ptr<B2Task>& task, Actor* actor)
{
    task->SetOwner(actor);
    m_Active.push_back(task);
    // Searched again by address, since scripts may have inserted tasks and shifted the index. The
    // caller must pass its own copy, not a reference into m_Pending, which the erase would shift
    // to another task.
    const auto pending = Find(m_Pending, task.get());
    if (pending != m_Pending.end())
        m_Pending.erase(pending);
    actor->StartTask(task.get());
}

bool B2TaskManager::HasPendingTaskFor(const Actor* actor) const
{
    // Only AcceptTask is asked, not ownership, blocking or sequential mode, so true does not
    // promise that StartNextTaskFor will start something. The actor must not be null.
    return std::any_of(
        m_Pending.begin(), m_Pending.end(), [actor](const auto& task) { return actor->AcceptTask(task.get()); });
}

void B2TaskManager::RemoveActive(B2Task* task)
{
    const auto entry = Find(m_Active, task);
    if (entry == m_Active.end())
        return;
    // Keeps the task alive until the list is whole again, because its end may call back into the
    // manager.
    const boost::shared_ptr<B2Task> keep = *entry;
    m_Active.erase(entry);
}

void B2TaskManager::RemoveTasksOf(Actor* actor)
{
    // Active tasks stay. A null actor would match every unowned pending task.
    EraseIf(m_Pending, [actor](const B2Task* task) { return task->GetOwner() == actor; });
}

void B2TaskManager::RemoveTasksTargeting(ActorTarget* target)
{
    EraseIf(m_Pending, [target](const B2Task* task) { return IsAimedAt(task, target); });
    // Collected first, because ClearTask may change m_Active while it is being walked.
    TaskList ended;
    for (const auto& task : m_Active) {
        if (IsAimedAt(task.get(), target))
            ended.push_back(task);
    }
    for (const auto& task : ended) {
        Actor* owner = task->GetOwner();
        // An owner that has already moved on to other work keeps that work.
        if (owner && owner->GetCurrentTask() == task.get())
            owner->ClearTask();
        RemoveActive(task.get());
    }
}

void B2TaskManager::Clear()
{
    // The lists are emptied before any owner is told, so a callback from ClearTask finds no old
    // tasks, while the local copies keep them alive until the end.
    TaskList active = std::move(m_Active);
    TaskList pending = std::move(m_Pending);
    m_Active.clear();
    m_Pending.clear();
    m_LastInserted.reset();
    for (const auto& task : active) {
        Actor* owner = task->GetOwner();
        if (owner && owner->GetCurrentTask() == task.get())
            owner->ClearTask();
    }
}

void B2TaskManager::SetInsertMode(bool insert)
{
    // Setting the same mode again does not break the current run of inserted tasks; only a change
    // starts a new one.
    if (m_InsertMode == insert)
        return;
    m_InsertMode = insert;
    m_LastInserted.reset();
}

void B2TaskManager::Update(int32_t)
{
    if (IsTransitionRunning() || (m_Level && m_Level->IsSuspended()))
        return;
    // Checked before the skip, so a day whose last tasks are run off by the skip ends at a later
    // update.
    CheckDayEnd();
    DayInPlay* scene = GetDayInPlay();
    if (scene && scene->IsMovieSkipped())
        SkipCutScene(*scene);
}

bool B2TaskManager::IsTransitionRunning() const
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    return scenes && dynamic_cast<Qor2::SceneTransition*>(scenes->GetShownScene()) != nullptr;
}

void B2TaskManager::CheckDayEnd()
{
    if (!m_Level || !m_Pending.empty() || !m_Active.empty())
        return;
    // Asking IsDayEnded keeps the hook from being called again for a day that has already ended.
    if (!m_Level->IsLastCustomerGone() || m_Level->IsDayEnded())
        return;
    CallOnDayEndHook();
    m_Level->SetDayEnded();
}

void B2TaskManager::SkipCutScene(DayInPlay& scene)
{
    // One budget for the whole call, shared by all actors and both loops. 10000 steps of 33 ms are
    // at most 330 seconds of play. Reaching the limit or the marker clears the skip flag; lists
    // that merely run dry leave it set, so the next update goes on skipping.
    int32_t steps = 0;
    const auto endSkip = [&scene] { scene.SetMovieSkipped(false); };
    // First the actors at work, each until it is idle.
    while (!m_Active.empty()) {
        const boost::shared_ptr<B2Task> first = m_Active.front();
        Actor* owner = first->GetOwner();
        if (owner && !RunWhileBusy(owner, steps))
            return endSkip();
        // An owner that is idle while its task is still listed breaks no loop.
        if (!m_Active.empty() && m_Active.front() == first)
            m_Active.erase(m_Active.begin());
    }
    // Then the waiting tasks: the first task's owner (the heroine for an
    // unowned task) starts what it can; when it cannot, the next task's
    // owner tries.
    while (!m_Pending.empty() && scene.IsMovieSkipped()) {
        Actor* worker = nullptr;
        std::set<Actor*> tried;
        for (size_t i = 0; i < m_Pending.size() && !worker; ++i) {
            Actor* candidate = m_Pending[i]->GetOwner() ? m_Pending[i]->GetOwner() : FindHeroine();
            // Each actor is tried once per pass, since StartNextTaskFor already looks through the
            // whole list for it. Unowned tasks are passed over when there is no heroine.
            if (!candidate || !tried.insert(candidate).second)
                continue;
            // Attempts count as steps too, so tasks that end as soon as they start cannot keep the
            // loop going forever.
            if (++steps > kSkipStepLimit)
                return endSkip();
            if (StartNextTaskFor(candidate))
                worker = candidate;
        }
        // When nobody can start anything, another pass would change nothing, so the skip ends.
        if (!worker || !RunWhileBusy(worker, steps))
            return endSkip();
    }
}

bool B2TaskManager::RunWhileBusy(Actor* actor, int32_t& steps)
{
    while (actor->IsBusy()) {
        // The marker is tested before the step, so it stays the actor's current task and is not
        // fast-forwarded.
        if (IsLeavingMovieMarker(actor->GetCurrentTask()) || ++steps > kSkipStepLimit)
            return false;
        Step(actor);
    }
    return true;
}

void B2TaskManager::Step(Actor* actor)
{
    actor->UpdateTask(kSkipStepMs);
    // The next task starts within the same step, so RunWhileBusy can follow an actor through a
    // chain of tasks.
    if (actor->IsAcceptingTasks() && actor->IsIdle())
        actor->StartNextTasks();
}

Actor* B2TaskManager::FindHeroine()
{
    const DayService* service = GetDayService();
    return service ? service->GetHeroine() : nullptr;
}
