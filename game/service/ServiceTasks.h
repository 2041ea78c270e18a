#pragma once
#include "game/world/B2Task.h"

#include <cstdint>

class CustomerGroup;
class Register;
class Table;
class Telephone;

// The heroine's and her helpers' work at the service points. A click on the
// object queues the task (unowned, so the heroine takes it); the worker
// walks to the object's work cell, waits the task's time and does the work
// on completion. The object selected by the click is deselected by its task.

// Hands a counter group its products from the tray at the counter.
class ServeCustomersTask : public TimedTask {
public:
    explicit ServeCustomersTask(CustomerGroup* group);

    void Complete() override;
    // The counter's work cell.
    GridNode* GetWorkNode() const override;

    CustomerGroup* GetGroup() const { return m_Group; }

private:
    // The group withdraws its serve tasks before it goes, so this never
    // dangles.
    CustomerGroup* m_Group;
};

// Serves the table's group, or cleans its empty plates; cleaning goes to a
// willing cleaner when there is one.
class TableTask : public TimedTask {
public:
    explicit TableTask(Table* table);
    // Silences a cleaning that did not finish.
    ~TableTask() override;

    bool Start() override;
    void Complete() override;
    GridNode* GetWorkNode() const override;
    // Every task hook, the refusal too, receives the table.
    std::optional<ScriptArgument> GetHookTarget(TaskHook hook) const override;

    // Empty plates with the sign, and no group that waits for its order
    // (script "isCleaningTask").
    bool IsCleaningTask() const;
    Table* GetTable() const { return m_Table; }

private:
    bool StartCleaning();
    void FinishCleaning();

    Table* m_Table;
    bool m_CleaningStarted = false;
    bool m_CleaningSoundPlaying = false;
};

// Collects every payment that waits at the register.
class RegisterTask : public TimedTask {
public:
    explicit RegisterTask(Register* cashRegister);

    void Complete() override;
    GridNode* GetWorkNode() const override;

private:
    Register* m_Register;
};

// Answers the telephone; dropped at the telephone when it is silent.
class TelephoneTask : public TimedTask {
public:
    explicit TelephoneTask(Telephone* telephone);

    bool Start() override;
    void Complete() override;
    GridNode* GetWorkNode() const override;

private:
    Telephone* m_Telephone;
};

// A newspaper on the tray cheers the group up completely; the pink one also
// stops its patience running down. Only the first newspaper is handed over.
void HandOverNewspaper(CustomerGroup& group);
