#pragma once
#include "engine/core/Instance.h"
#include "engine/scene/GameNode.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Actor;
class ActorTarget;
class B2Person;
class B2Task;
class CustomerGroup;
class Jukebox;
class Level;
class Product;
class DayInPlay;
class Table;

// The level's one scheduler. Queued tasks of every actor wait in the pending
// list; a task an actor has taken is active until the actor finishes it.
// Owned tasks go to their owner in queue order, unowned tasks to the first
// idle actor that accepts them; a blocking task holds back everything queued
// after it, and sequential mode runs tasks strictly one after another. Each
// frame it notices the end of the day and fast-forwards a skipped cut-scene.
class B2TaskManager : public Qor2::GameNode, public Qor2::iInstance<B2TaskManager> {
public:
    using TaskList = std::vector<boost::shared_ptr<B2Task>>;

    // level is the day whose end it notices; may be null.
    explicit B2TaskManager(Level* level = nullptr);
    ~B2TaskManager() override;

    // Takes the task over and sets its owner (null: any accepting actor).
    // In insert mode the task goes after the last inserted one (at the
    // front when that one has left the pending list).
    void Queue(B2Task* task, Actor* owner);
    void QueueDelay(int32_t ms, Actor* owner);
    void QueueSequential(bool sequential, Actor* owner);
    void QueueBlocking(Actor* owner);
    void QueueMarker(const std::string& name, Actor* owner);
    // Work on the product for whoever takes unowned work.
    void QueueProductTask(Product* product);
    // Serving or cleaning the table, for whoever takes unowned work.
    void QueueTableTask(Table* table);
    // The register or telephone work of the level's object, for the person
    // (null: whoever takes unowned work). Nothing without the object.
    void QueueRegisterTask(B2Person* person);
    void QueueTelephoneTask(B2Person* person);
    // An unowned serve task for the counter group; false, and nothing
    // queued, while the group has one pending or active.
    bool QueueServeCustomersTask(CustomerGroup* group);
    // Whether the group has a serve task; with remove, every one is
    // withdrawn, a running one dropped by its worker without completing.
    bool FindServeCustomersTask(CustomerGroup* group, bool remove);
    // The heroine starts the jukebox for whoever takes unowned work.
    void QueueJukeboxTask(Jukebox* jukebox);

    // The pending tasks an actor may still be offered while it looks for
    // work in one frame: those that waited when it began to look, each once.
    // Looked up by address, each checked to be still the task it was: a
    // task made during the frame may have the address of one that went.
    class Offer {
    public:
        explicit Offer(const TaskList& pending);
        bool Holds(const B2Task* task) const;
        void Withdraw(const B2Task* task);

    private:
        std::unordered_map<const B2Task*, boost::weak_ptr<B2Task>> m_Tasks;
    };

    // Starts the next suitable pending task of the offer on the idle actor
    // and withdraws it from the offer; true when one was started (a walk to
    // its place counts, even one that could not set out).
    bool StartNextTaskFor(Actor* actor, Offer& offer);
    // The same with every pending task on offer.
    bool StartNextTaskFor(Actor* actor);
    bool HasPendingTasks() const { return !m_Pending.empty(); }
    bool HasActiveTasks() const { return !m_Active.empty(); }
    // Some pending task that the actor accepts.
    bool HasPendingTaskFor(const Actor* actor) const;
    const TaskList& GetPendingTasks() const { return m_Pending; }
    const TaskList& GetActiveTasks() const { return m_Active; }

    void RemoveActive(B2Task* task);
    void RemoveTasksOf(Actor* actor);
    // Pending tasks aimed at the target leave; active ones end on their
    // owners, without hooks or completion.
    void RemoveTasksTargeting(ActorTarget* target);
    // Every active owner drops its task (no hooks, no completion); both
    // lists are emptied.
    void Clear();

    bool IsSequentialMode() const { return m_SequentialMode; }
    void SetSequentialMode(bool sequential) { m_SequentialMode = sequential; }
    bool IsInsertMode() const { return m_InsertMode; }
    // Script "insert" and "append": a new run of inserted tasks starts at
    // the front.
    void SetInsertMode(bool insert);

    void Update(int32_t elapsedMs) override;

    // The most steps one skipped cut-scene may take in a frame.
    static constexpr int32_t kSkipStepLimit = 10000;
    // The time of one step of a skipped cut-scene.
    static constexpr int32_t kSkipStepMs = 33;

private:
    bool IsTransitionRunning() const;
    void CheckDayEnd();
    void SkipCutScene(DayInPlay& scene);
    // Steps the actor until it is idle; false when the skip must end (the
    // marker became current, or the steps ran out).
    bool RunWhileBusy(Actor* actor, int32_t& steps);
    void Step(Actor* actor);
    // The actor that takes unowned tasks while a cut-scene is skipped.
    static Actor* FindHeroine();
    void TakeTask(const boost::shared_ptr<B2Task>& task, Actor* actor);
    // True when the actor was sent walking to the task's place.
    bool WalkToWork(B2Task* task, Actor* actor);

    Level* m_Level;
    TaskList m_Pending;
    TaskList m_Active;
    bool m_SequentialMode = false;
    bool m_InsertMode = false;
    boost::shared_ptr<B2Task> m_LastInserted;
};

inline constexpr Qor2::InstanceHandle<B2TaskManager> g_TaskManager {};
