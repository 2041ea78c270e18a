#pragma once
#include "game/scriptkit/CheckedRef.h"
#include "game/world/B2Task.h"

#include <boost/shared_ptr.hpp>
#include <luabind/object.hpp>

#include <cstdint>
#include <string>

class ActorTask;
class B2Person;
class GridNode;

// The task-queue mix-in of everything that does work over time: it runs one
// task at a time (its current task) and takes the next one from the level's
// scheduler. Script hooks hear when a task is about to start (and may refuse
// it), started, was cancelled and completed.
//
// A class that is an actor drives its queue from its per-frame update with
// RunTaskQueue: a task that completes is followed by the next one in the
// same frame; a task started there gets its first update in the next frame.
class Actor : public virtual ScriptTracked {
public:
    Actor();
    virtual ~Actor();

    virtual void OnTaskStart(B2Task* task);
    virtual void OnTaskCancel(B2Task* task);
    virtual void OnTaskReplaced(B2Task* old);
    virtual void OnTaskUpdate(B2Task* task);
    virtual void OnTaskComplete(B2Task* task);
    virtual void OnTaskDone(B2Task* task);
    virtual bool IsIdle() const;
    virtual bool IsBusy() const;
    // The scheduler holds a pending task this actor accepts.
    virtual bool HasTasksToDo() const;
    // By default only tasks owned by this actor.
    virtual bool AcceptTask(B2Task* task) const;
    // The scheduler's form when it sends a person walking: the walk, then
    // the task waiting at its end. By default the walk alone.
    virtual bool StartTask(B2Task* task, B2Task* next);
    // Replaces the current task (without completing it), asks the hooks and
    // starts the task.
    virtual void StartTask(B2Task* task);
    // Drops the current task: no hook, no scheduler call.
    virtual void ClearTask();
    // Takes the current task out of the scheduler's active list and drops it.
    virtual void FinishTask();
    // Hands the task to the scheduler with this actor as its owner; the
    // scheduler takes it over. A null task is ignored.
    virtual void QueueTask(B2Task* task);
    virtual void QWait(int32_t ms);
    // "onNotify" with message when the task is reached.
    virtual void QNotify(const std::string& message);
    // Removes the actor's node; with a name, that script global becomes nil.
    virtual void QDestroy(const std::string& globalName);
    virtual void QDestroy();
    // Calls function with self as its argument when reached.
    virtual void QCallback(const luabind::object& self, const luabind::object& function);
    virtual void QBlockingTask();
    // The actor as a person, for the scheduler's walks; null for others.
    virtual B2Person* AsPerson();
    // The walk the scheduler sends the actor on to the cell of its work
    // first; null when it stands there already. Only persons walk.
    virtual B2Task* NewWalkToWork(GridNode* workNode);

    void UpdateTask(int32_t elapsedMs);
    // Takes the first waiting task that starts; every task that waited when
    // it began is offered once, a refused one or one that could not start
    // lets the next one try at once.
    void StartNextTasks();
    // The fixed per-frame form of every actor.
    void RunTaskQueue(int32_t elapsedMs);

    bool IsAcceptingTasks() const { return m_AcceptingTasks; }
    void SetAcceptingTasks(bool accepting) { m_AcceptingTasks = accepting; }
    const std::string& GetType() const { return m_Type; }
    void SetType(const std::string& type) { m_Type = type; }
    B2Task* GetCurrentTask() const { return m_CurrentTask.get(); }

private:
    void CallTaskHook(const char* hook, TaskHook kind, B2Task* task);
    bool IsRefused(B2Task* task);

    boost::shared_ptr<B2Task> m_CurrentTask;
    bool m_AcceptingTasks = true;
    std::string m_Type = "unknown";
};

// The mix-in of things that tasks work on: an ActorTask forwards its start,
// updates, completion and clicks here. A dying target takes every task aimed
// at it along: pending ones leave the scheduler, active ones end on their
// actors without hooks.
class ActorTarget {
public:
    ActorTarget() = default;
    ActorTarget(const ActorTarget&) = default;
    ActorTarget& operator=(const ActorTarget&) = default;
    virtual ~ActorTarget();

    // True lets the work start; the place to set the work's duration.
    virtual bool OnWorkStart(ActorTask* task);
    // True ends the work.
    virtual bool OnWorkUpdate(ActorTask* task, int32_t elapsedMs);
    virtual void OnWorkComplete(ActorTask* task);
    virtual bool OnWorkClick(ActorTask* task);
    virtual GridNode* GetWorkNode();
    // What the task hooks receive for this target (the sprite it belongs
    // to); nil by default.
    virtual ScriptArgument GetScriptArgument() const;
};
