#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/service/PeopleDescription.h"
#include "game/service/SpawnDescription.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Customer;
class GridNode;
class Order;
class Table;

namespace Qor2 {
class SoundNode;
class Sprite;
} // namespace Qor2

// The life-cycle states of a group; scripts see them as these numbers.
enum eCustomerGroupState : int32_t {
    GROUP_STATE_NEW = 0,
    GROUP_STATE_WALKING_TO_QUEUE = 1,
    GROUP_STATE_QUEUED = 2,
    GROUP_STATE_THINKING_AT_COUNTER = 3,
    GROUP_STATE_ORDERED_AT_COUNTER = 4,
    GROUP_STATE_LEAVING_COUNTER = 5,
    GROUP_STATE_WALKING_TO_TABLE = 6,
    GROUP_STATE_THINKING_AT_TABLE = 7,
    GROUP_STATE_ORDERED_AT_TABLE = 8,
    GROUP_STATE_EATING = 9,
    GROUP_STATE_WAITING_TO_PAY = 10,
    GROUP_STATE_WALKING_TO_REGISTER = 11,
    GROUP_STATE_RETURNING_TO_TABLE = 12,
    GROUP_STATE_QUEUED_AT_REGISTER = 13,
    GROUP_STATE_PAYING = 14,
    GROUP_STATE_LEAVING_TABLE = 15,
};

// What a paying group gives: for its products, its tip, and the heating tip.
struct GroupPayment {
    int32_t money = 0;
    int32_t tip = 0;
    int32_t heating = 0;
};

// A group's mood: 0 angry, 1 annoyed, 2 content, 3 happy, 4 ecstatic.
inline constexpr int32_t kGroupMoodAngry = 0;
inline constexpr int32_t kGroupMoodEcstatic = 4;

// The people who arrive together from one entry of the day's schedule: they
// wait, order one order, sit at one table or stand at the counter, pay once
// and leave. A new group turns its customer type's description, the day's
// settings, the player's difficulty and the bought upgrades into its times
// and patience; makes its members (men first) on the entry cell, invisible;
// its order balloon with the first order composed; its think icon and its
// eating sound. The people manager holds it and its members.
class CustomerGroup : public Qor2::GameNode, public ScriptTracked {
public:
    CustomerGroup(const SpawnDescription& spawn, Qor2::GameNode* peopleLayer, GridNode* spawnNode);
    ~CustomerGroup() override;

    // Composes an order from the prescribed list, or draws one from the
    // group's products without the forbidden ones, and hands it to the
    // order; every call counts one order off the reorder count.
    void BuildOrder(
        const std::vector<std::string>& orderList, const std::vector<std::string>& noOrderList, bool counterGroup);
    // Appends at most one product drawn by chance from the list.
    void PickProduct(std::vector<std::string>& picked, const std::vector<ProductChance>& products) const;

    // Sends a counter group's first member to the free waiting place (with
    // force, to the back of the first line when all are full); false, and
    // nothing changes, when no place is free and force is off.
    bool WalkToQueue(bool force);
    // Takes a table for the group and walks the members to their chairs, one
    // after the other, or all at once when retrying; false, and nothing
    // changes, without a table.
    bool WalkToTable(bool retry);
    // The per-frame work of the state: placement retries of a new group,
    // thinking. Nothing while a cut-scene plays or starts.
    void Update(int32_t elapsedMs) override;
    // A member reached the end of its walk; true lets it stand idle.
    bool OnCustomerArrived(Customer* member);
    // A member that walked out: it leaves the day, and with the last one the
    // group goes.
    void OnCustomerGone(Customer* member);

    // Served products reached a counter group's order; true once it is
    // complete. A group that never ran out of patience gains a mood.
    bool OnProductsServed();
    // A table group's order was served: once complete, it eats.
    void StartEating();
    // A new order after eating (script "createNextOrder").
    void CreateNextOrder();
    // Ready to pay: a completed order at the counter, or the payer at the
    // register's front place.
    bool IsDone() const;
    // The payment, then the walk out.
    void PayAndLeave(Customer* payer);
    // Products at "MONEY_PER_PRODUCT" each, the mood's tip, the heating tip.
    void Pay();
    // What Pay gives now: every order counts as large as the latest one; no
    // tip below mood 2; tips times "MONEY_TIPS_MP_NORMAL" and the upgrade's
    // table or counter multiplier; the day's heating tip once it is heated.
    GroupPayment ComputePayment() const;

    // The countdown runs while the scene drops moods and no reward is
    // pending; each time it runs out the mood drops, at 0 the group leaves.
    void UpdatePatience(int32_t elapsedMs);
    // By delta, kept within 0..4 (script "changeMood").
    void ChangeMood(int32_t delta);
    // A pending reward: one mood up and the patience full again, below 4.
    void RewardMood();
    // The hint arrows of the restaurant's products new to the player that
    // the order holds (one per order in the first two restaurants).
    void CheckFirstOrderHints();
    void SetRewardPending(bool pending) { m_RewardPending = pending; }
    bool IsRewardPending() const { return m_RewardPending; }
    void LeaveAngry();
    bool HasPatienceRunOut() const { return m_PatienceRanOut; }
    // Set by the serve task; a served group waits without losing patience.
    void SetServed(bool served) { m_Served = served; }
    bool IsServed() const { return m_Served; }
    // A click on a member: a counter group's first member is selected.
    void OnClick();
    // Every member deselected, and made clickable or not.
    void SetMembersClickable(bool clickable);
    void IncReorder(int32_t count) { m_Spawn.reorder += count; }
    // -1 for a customer of another group.
    int32_t IndexOfMember(const Customer* member) const;
    int32_t CountSeatedMembers() const;
    // Waiting customers stand in a zigzag: 10 pixels right on odd places,
    // left on even ones; the front one stands straight.
    void NudgeCustomer(Customer* member);
    // The script hook sees every change (also to the same state) while the
    // group still reports the old state.
    void SetState(int32_t state);

    int32_t GetState() const { return m_State; }
    int32_t GetMood() const { return m_Mood; }
    int32_t GetTimer() const { return m_Timer; }
    bool IsTableGroup() const { return m_Spawn.place == SPAWN_PLACE_TABLE; }
    int32_t GetNumber() const { return m_Number; }
    void SetNumber(int32_t number) { m_Number = number; }
    const std::vector<Customer*>& GetMembers() const { return m_Members; }
    Order* GetOrder() const { return m_Order.Get(); }
    Table* GetTable() const { return m_Table; }
    Qor2::Sprite* GetThinkIcon() const { return m_ThinkIcon.Get(); }
    Qor2::SoundNode* GetEatingLoopSound() const { return m_EatingLoopSound.Get(); }
    int32_t GetThinkTime() const { return m_ThinkTime; }
    int32_t GetEatTime() const { return m_EatTime; }
    float GetPatienceFactor() const { return m_PatienceFactor; }
    int32_t GetQueuePatience() const { return m_QueuePatience; }
    int32_t GetWaitPatience() const { return m_WaitPatience; }
    int32_t GetPatienceCountdown() const { return m_PatienceCountdown; }
    const std::array<int32_t, 3>& GetTips() const { return m_Tips; }
    const std::vector<ProductChance>& GetProducts() const { return m_Products; }
    const SpawnDescription& GetSpawn() const { return m_Spawn; }

private:
    void ReadTimes(const PeopleDescription& description);
    void ReadPatience();
    void CreateMembers(const PeopleDescription& description, GridNode* spawnNode);
    void CreateOrder();
    // A seated group's mood dropped: the entertainer is offered (once).
    void OfferEntertainerHint();
    // The bucket of a big table in the restaurant that has them (once).
    void OfferBucketHint(const Table& table);
    void CreateThinkIcon();
    void CreateEatingLoop();

    void EnterQueue(Customer* member);
    void MoveUpQueue(Customer* member);
    // The member's waiting place moves to the place on its cell; false
    // when its cell is no place.
    bool MovePlaceToCell(Customer* member);
    void StartThinking(Customer* member);
    void UpdateThinking(int32_t elapsedMs);
    void ShowCounterOrder(Customer* member);
    void ShowTableOrder();
    // The tray already carries this whole order, beyond what the other
    // groups that ordered want: the pre-prepared trophy.
    void CheckPrePreparedOrder() const;
    void SitAtTable(Customer* member);
    void RetryPlacement(int32_t elapsedMs);
    void UpdateEating(int32_t elapsedMs);
    void FinishEating();
    void AskToPayAtTable();
    void SendPayerToRegister();
    void EnterRegisterQueue(Customer* payer);
    void ReturnToTable(Customer* payer);
    void MoveUpRegisterQueue(Customer* payer);
    void AskToPay(Customer* payer);
    bool IsFirstMemberWalking() const;
    // The patience one mood lasts: in a line, the queue patience; else the
    // wait patience times the table's or the counter's upgrade.
    int32_t PatiencePeriod() const;
    // Every member walks to one exit drawn at random, member i after i
    // steps of delay (at once with stepDelay 0).
    void WalkOut(int32_t stepDelayMs);
    int32_t StepDelay() const;
    bool IsMovieRunning() const;
    std::vector<Customer*> m_Members;
    Qor2::SmartPtr<Qor2::SoundNode> m_EatingLoopSound;
    int32_t m_State = GROUP_STATE_NEW;
    int32_t m_Mood = 0;
    int32_t m_Timer = 0;
    bool m_RewardPending = false;
    bool m_PatienceRanOut = false;
    bool m_Served = false;
    Qor2::SmartPtr<Order> m_Order;
    Qor2::SmartPtr<Qor2::Sprite> m_ThinkIcon;
    Table* m_Table = nullptr;
    Qor2::GameNode* m_PeopleLayer;
    int32_t m_QueuePatience = 0;
    int32_t m_WaitPatience = 0;
    int32_t m_PatienceCountdown = 0;
    int32_t m_ThinkTime = 0;
    int32_t m_EatTime = 0;
    float m_PatienceFactor = 0.0f;
    std::vector<ProductChance> m_Products;
    int32_t m_Number = -1;
    std::array<int32_t, 3> m_Tips {};
    SpawnDescription m_Spawn;
};
