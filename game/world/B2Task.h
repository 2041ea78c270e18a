#pragma once
#include "engine/core/BaseObject.h"
#include "game/scriptkit/ScriptPush.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <optional>
#include <string>

class Actor;
class B2Person;
class GridNode;

// The task hooks that may receive the object a task works on.
enum class TaskHook { Refusal, Start, Cancel, Complete };

// One unit of scheduled work of one actor. The scheduler holds queued and
// running tasks through shared pointers; the actor running a task shares it.
// An actor calls Start once, Update every frame until it answers true, then
// Complete.
//
// To add a kind: derive from B2Task (TimedTask for a countdown, ActorTask for
// work on a target), pass the kind's type name to the base, and override
// Start, Update and Complete as the work needs; GetWorkNode when a person
// walks there first; GetHookTarget when the task hooks should receive the
// object the task works on. Queue it with Actor::QueueTask (owned) or
// B2TaskManager::Queue (null owner: any accepting actor).
class B2Task : public Qor2::BaseObject, public boost::enable_shared_from_this<B2Task> {
public:
    explicit B2Task(const std::string& type);
    ~B2Task() override;

    // False cancels the task.
    virtual bool Start();
    // True reports completion.
    virtual bool Update(int32_t elapsedMs);
    virtual void Complete();
    // A click offered to every active task; true when handled.
    virtual bool OnClick();
    // Where the work is done; a person walks there first.
    virtual GridNode* GetWorkNode() const;
    virtual const std::string& GetType() const;
    // The third argument of the task hooks: the object the task works on.
    // Nothing for tasks whose hooks get only the actor and task types.
    virtual std::optional<ScriptArgument> GetHookTarget(TaskHook hook) const;

    Actor* GetOwner() const { return m_Owner; }
    void SetOwner(Actor* owner) { m_Owner = owner; }
    // The owner when it is a person.
    B2Person* GetPerson() const;

private:
    Actor* m_Owner = nullptr;
    std::string m_Type;
};

// Scripts hold tasks as weak references: a task lives while the scheduler
// or its actor holds it.
inline boost::weak_ptr<const void> ScriptLifeOf(const B2Task& task)
{
    return task.weak_from_this();
}

// A task with a countdown. A negative duration means unlimited and is
// stored as -10. Every timed task ends at its next update while the player
// skips a cut-scene.
class TimedTask : public B2Task {
public:
    explicit TimedTask(const std::string& type, int32_t durationMs = kUnlimited);

    bool Update(int32_t elapsedMs) override;

    int32_t GetDuration() const { return m_Duration; }
    void SetDuration(int32_t durationMs);

    static constexpr int32_t kUnlimited = -10;

private:
    int32_t m_Duration = kUnlimited;
};

// True while the running playing scene skips its cut-scene.
bool IsCutSceneSkipped();
