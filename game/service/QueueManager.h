#pragma once
#include "engine/core/Instance.h"
#include "engine/scene/GameNode.h"

#include <cstdint>
#include <vector>

class B2Person;
class GridNode;

namespace Qor2 {
class PropertyNode;
}

// One place of a waiting line: its cell and the person standing there.
// Customers write themselves in when they reach the cell and clear the
// place they leave; the occupant is not counted.
struct QueueSlot {
    GridNode* node = nullptr;
    B2Person* occupant = nullptr;
};

// The day's waiting lines (take-away customers at the counter, payers at
// the register), as the layout lays them out: each a list of places from
// the front (served) to the back (where newcomers arrive). It tells a
// newcomer which line to join and, every frame, moves the first idle waiter
// behind each gap up to the front-most free place of that gap. One per
// level (g_QueueManager).
class QueueManager : public Qor2::GameNode, public Qor2::iInstance<QueueManager> {
public:
    using Queue = std::vector<QueueSlot>;

    QueueManager();
    ~QueueManager() override;

    // The list "queuesystem": one list of "gridx"/"gridy" places per line,
    // the front first. A place outside the grid, or on a cell that is a
    // place already, is skipped (logged).
    void ReadLayout(const Qor2::PropertyNode& layout);
    void Update(int32_t elapsedMs) override;

    // The back cell of the line to join: of the lines with room, the one
    // with the fewest occupants, the first on ties; whether or not that
    // place is free now. Null when every line is full.
    GridNode* GetFreeSlot() const;
    QueueSlot* FindSlotByNode(const GridNode* node);
    QueueSlot* FindSlotByOccupant(const B2Person* person);
    // The person holds the first place of a line.
    bool IsAtFront(const B2Person* person) const;
    // The person's place, counted from the front from 0, is odd.
    bool IsAtOddPlace(const B2Person* person) const;
    // The place just ahead of the person's is free.
    bool CanAdvance(const B2Person* person) const;
    // Frees the first place the person holds; false when it holds none.
    bool Leave(const B2Person* person);
    // Frees every place the person holds: it is going away.
    void ReleasePlacesOf(const B2Person* person);

    // The register's work: the group of each line's front customer pays and
    // leaves when it is ready to pay, then every person a script listed
    // gets its pay call (the list is emptied). Answers how many paid.
    int32_t CollectPayments();
    // Scripts "addPayingCustomer", "removePayingCustomer" (the first entry).
    void AddPayingCustomer(B2Person* person);
    void RemovePayingCustomer(B2Person* person);

    // The developer labels "<line>.<place>" (from 1) on every place's cell.
    void RenderDebug();

    const std::vector<Queue>& GetQueues() const { return m_Queues; }
    int32_t GetQueueCount() const { return static_cast<int32_t>(m_Queues.size()); }

private:
    // The line and place index the person holds; false when none.
    bool Locate(const B2Person* person, int32_t& queue, int32_t& place) const;
    static void FillGaps(Queue& queue);

    std::vector<Queue> m_Queues;
    std::vector<Qor2::SmartPtr<B2Person>> m_PayingCustomers;
};

inline constexpr Qor2::InstanceHandle<QueueManager> g_QueueManager {};
