// The group's way through the restaurant: to a waiting place or a table,
// thinking, showing its order, and out again.
#include "engine/core/PlatformHelpers.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierMethodParam.h"
#include "engine/scene/ModifierSound.h"
#include "engine/scene/SoundNode.h"
#include "game/shell/DayInPlay.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Table.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/world/Grid.h"
#include "game/world/HintManager.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"

#include <algorithm>

namespace {

constexpr float kNudgePixels = 10.0f;
constexpr int32_t kHintNoTable = 1;
constexpr float kHeartY = -100.0f;

// The first-order hints of the group at the order's next update; nothing
// when the group has gone meanwhile, as the order may outlive it.
struct HintCheck {
    // Tested before the plain pointer next to it is used, because that pointer alone cannot tell
    // whether the group still exists.
    boost::weak_ptr<const void> groupLife;
    CustomerGroup* group;
};

Qor2::Modifier* NewHintCheck(Order& order, CustomerGroup& group)
{
    using Call = Qor2::ModifierMethodParam<Qor2::GameNode, HintCheck>;
    return Call::Create(&order, HintCheck { group.GetLifeToken(), &group }, [](Qor2::GameNode&, HintCheck check) {
        if (!check.groupLife.expired())
            check.group->CheckFirstOrderHints();
    });
}

// Counts the group once, however many members it has.
void CountGroupWithoutPlace()
{
    if (Level* level = GetRunningLevel())
        ++level->GetStatistics().m_GroupsLeftWithoutTable;
}

} // namespace

void CustomerGroup::SetState(int32_t state)
{
    if (g_ScriptHost)
        g_ScriptHost->CallHook(ScriptHooks::kOnCustomerGroupStateChange, MakeCheckedRef(this), m_State, state);
    // Assigned after the hook, so a state the script sets from inside the hook is overwritten by
    // this one.
    m_State = state;
}

// A movie that is only starting counts too. Update stops the state's work on it, and the methods
// that show an icon or balloon skip their fades.
bool CustomerGroup::IsMovieRunning() const
{
    const DayInPlay* scene = GetDayInPlay();
    return scene && (scene->IsPlayingMovie() || scene->IsStartingMovie());
}

int32_t CustomerGroup::StepDelay() const
{
    if (m_Members.empty())
        return 0;
    // The delay between two members setting off: 300 ms per node with a factor of 2 gives 600 ms,
    // so the third member starts after 1200 ms.
    return m_Members.front()->GetWalkTimePerNode() * GetConstantInteger("GROUP_WALKING_DELAY_PER_CUSTOMER_FACTOR");
}

int32_t CustomerGroup::IndexOfMember(const Customer* member) const
{
    // The index is also the member's chair number at the table, so the order of m_Members must not
    // change while a group is walking to its chairs or sitting.
    const auto found = std::find(m_Members.begin(), m_Members.end(), member);
    return found == m_Members.end() ? -1 : static_cast<int32_t>(found - m_Members.begin());
}

int32_t CustomerGroup::CountSeatedMembers() const
{
    return static_cast<int32_t>(
        std::count_if(m_Members.begin(), m_Members.end(), [](const Customer* member) { return member->IsSitting(); }));
}

void CustomerGroup::NudgeCustomer(Customer* member)
{
    if (!g_QueueManager || g_QueueManager->IsAtFront(member))
        return;
    // Shifts from the current x, so it belongs once after each arrival; a second call on the same
    // place would move the member 20 pixels instead of 10.
    member->SetX(member->GetX() + (g_QueueManager->IsAtOddPlace(member) ? kNudgePixels : -kNudgePixels));
}

bool CustomerGroup::WalkToQueue(bool force)
{
    if (m_Members.empty() || !g_QueueManager)
        return false;
    GridNode* place = g_QueueManager->GetFreeSlot();
    // With force the target may be an occupied place. Nothing is reserved here; EnterQueue looks
    // for a free place again when the member arrives.
    if (!place && force && !g_QueueManager->GetQueues().empty() && !g_QueueManager->GetQueues().front().empty())
        place = g_QueueManager->GetQueues().front().back().node;
    if (!place)
        return false;
    // The state goes first because a walk without a path can arrive at once, and OnCustomerArrived
    // decides by the state what that arrival means.
    SetState(GROUP_STATE_WALKING_TO_QUEUE);
    m_Members.front()->QWalkToNode(place);
    return true;
}

bool CustomerGroup::WalkToTable(bool retry)
{
    Table* table
        = g_ObjectManager ? g_ObjectManager->FindFreeTable(static_cast<int32_t>(m_Members.size()), retry) : nullptr;
    if (!table)
        return false;
    // Set before the patience is extended, since the period depends on the table's upgrade. The
    // table gets its group only when a member arrives and SitAtTable claims it.
    m_Table = table;
    // One patience period of this table comes on top.
    m_PatienceCountdown += PatiencePeriod();
    OfferBucketHint(*table);
    SetState(GROUP_STATE_WALKING_TO_TABLE);
    const int32_t step = retry ? 0 : StepDelay();
    // A copy, because an arrival during this loop can send the group away and shrink m_Members.
    const std::vector<Customer*> members = m_Members;
    for (size_t i = 0; i < members.size(); ++i) {
        // Member i takes chair i; a member without a chair node of its own heads for the first
        // chair.
        GridNode* chair = table->GetChairNode(static_cast<int32_t>(i));
        members[i]->QWalkToNodeAfter(chair ? chair : table->GetFirstChairNode(), static_cast<int32_t>(i) * step);
    }
    return true;
}

void CustomerGroup::Update(int32_t elapsedMs)
{
    // Runs before the movie check, so the node itself keeps updating while the state's timers
    // stand still.
    Qor2::GameNode::Update(elapsedMs);
    if (IsMovieRunning())
        return;
    switch (m_State) {
    case GROUP_STATE_NEW:
        RetryPlacement(elapsedMs);
        break;
    case GROUP_STATE_THINKING_AT_COUNTER:
    case GROUP_STATE_THINKING_AT_TABLE:
        UpdateThinking(elapsedMs);
        break;
    case GROUP_STATE_QUEUED:
    case GROUP_STATE_QUEUED_AT_REGISTER:
        // Moving up costs no patience: the countdown pauses while the first member is walking.
        if (!IsFirstMemberWalking())
            UpdatePatience(elapsedMs);
        break;
    case GROUP_STATE_ORDERED_AT_COUNTER:
    case GROUP_STATE_ORDERED_AT_TABLE:
    case GROUP_STATE_PAYING:
        UpdatePatience(elapsedMs);
        break;
    case GROUP_STATE_EATING:
        UpdateEating(elapsedMs);
        break;
    case GROUP_STATE_WAITING_TO_PAY:
        // Tried every frame until a place is free; this state does not run the patience countdown.
        SendPayerToRegister();
        break;
    // The walking and leaving states need no frame work, as they move on when members arrive.
    default:
        break;
    }
}

bool CustomerGroup::IsFirstMemberWalking() const
{
    return !m_Members.empty() && m_Members.front()->IsWalking();
}

bool CustomerGroup::IsDone() const
{
    return (m_State == GROUP_STATE_ORDERED_AT_COUNTER && m_Order->IsCompleted()) || m_State == GROUP_STATE_PAYING;
}

void CustomerGroup::StartEating()
{
    // Runs after every serving. While products are still wanted, only the balloon is redrawn with
    // the current mood, and the group keeps waiting.
    if (!m_Order->IsCompleted()) {
        m_Order->SetMoodIndicator(m_Mood);
        m_Order->Draw();
        return;
    }
    // The extra mood, the refilled patience and the heart are only for a group whose patience
    // never ran out.
    if (!m_PatienceRanOut) {
        ChangeMood(1);
        m_PatienceCountdown = m_WaitPatience;
        if (m_Table)
            ShowBigHeart(m_Table, 0.0f, kHeartY);
    }
    SetState(GROUP_STATE_EATING);
    m_Timer = m_EatTime;
    if (m_Table)
        m_Table->SetPlateState(TABLE_PLATES_FULL);
    // Keeps playing until FinishEating stops it.
    if (m_EatingLoopSound)
        m_EatingLoopSound->PlayDefault(true);
    for (Customer* member : m_Members) {
        member->EnterEating();
        if (m_Table)
            m_Table->UpdateLegs(member, IndexOfMember(member));
    }
    AppendModifier(*m_Order, new Qor2::ModifierAlpha(1.0f, 0.0f, GetConstantInteger("ORDER_FADE_TIME")));
}

void CustomerGroup::UpdateEating(int32_t elapsedMs)
{
    // The meal ends on the first frame that brings the timer to 0 or below: 5000 ms at 16 ms a
    // frame ends on frame 313, 8 ms late.
    m_Timer -= elapsedMs;
    if (m_Timer <= 0)
        FinishEating();
}

void CustomerGroup::FinishEating()
{
    if (m_EatingLoopSound)
        m_EatingLoopSound->Stop(true);
    PlayGameSound(
        GameRandom::Below(2) == 1 ? "SOUND_CUSTOMER_FINISHED_EATING_ALT" : "SOUND_CUSTOMER_FINISHED_EATING", "sound");
    AskToPayAtTable();
}

void CustomerGroup::AskToPayAtTable()
{
    // Only a group of mood 2 or better orders again. BuildOrder takes one off the count each time,
    // the constructor's call included, so a spawn count of 2 means two meals and then the bill.
    if (m_Spawn.reorder > 0 && m_Mood > 1) {
        CreateNextOrder();
        return;
    }
    if (m_Table)
        m_Table->SetPlateState(TABLE_PLATES_EMPTY);
    for (Customer* member : m_Members) {
        member->EnterWaitingToPay();
        if (m_Table)
            m_Table->UpdateLegs(member, IndexOfMember(member));
    }
    AppendModifier(*m_Order, new Qor2::ModifierSound("SOUND_CUSTOMER_WANTS_TO_PAY", "sound", true));
    SetState(GROUP_STATE_WAITING_TO_PAY);
}

void CustomerGroup::CreateNextOrder()
{
    BuildOrder(m_Spawn.order, m_Spawn.noOrder, !IsTableGroup());
    // Thinking over a next order is table thinking, whatever the group's
    // place: when it ends, each kind shows its order in its own place.
    SetState(GROUP_STATE_THINKING_AT_TABLE);
    m_Timer = m_ThinkTime;
    if (m_Table)
        m_Table->SetPlateState(TABLE_PLATES_NONE);
    for (Customer* member : m_Members)
        member->EnterReading();
    // Hides the balloon with the new order until thinking ends and the order is shown.
    m_Order->SetAlpha(0.0f);
}

void CustomerGroup::SendPayerToRegister()
{
    // Only the first member goes to pay, and only when a place is free; the others stay seated.
    // The place is not held during the walk, so EnterRegisterQueue checks again on arrival.
    GridNode* place = g_QueueManager ? g_QueueManager->GetFreeSlot() : nullptr;
    if (!place || m_Members.empty())
        return;
    Customer* payer = m_Members.front();
    if (m_Table)
        m_Table->StandUp(payer);
    SetState(GROUP_STATE_WALKING_TO_REGISTER);
    payer->QWalkToNode(place);
}

// Ends in one of three ways: the payer takes the free place it stands on, walks on to another free
// one, or goes back to its chair when the line is full.
void CustomerGroup::EnterRegisterQueue(Customer* payer)
{
    GridNode* place = g_QueueManager ? g_QueueManager->GetFreeSlot() : nullptr;
    QueueSlot* slot = place && place == payer->GetGridNode() ? g_QueueManager->FindSlotByNode(place) : nullptr;
    if (slot && !slot->occupant) {
        slot->occupant = payer;
        SetState(GROUP_STATE_QUEUED_AT_REGISTER);
        // At the front the payer asks to pay straight away, which replaces the queued state just
        // set; further back it waits for MoveUpRegisterQueue.
        if (g_QueueManager->IsAtFront(payer))
            AskToPay(payer);
        return;
    }
    if (place) {
        SetState(GROUP_STATE_WALKING_TO_REGISTER);
        payer->QWalkToNode(place);
        return;
    }
    GridNode* chair = m_Table ? m_Table->GetChairNode(IndexOfMember(payer)) : nullptr;
    SetState(GROUP_STATE_RETURNING_TO_TABLE);
    payer->QWalkToNode(chair);
}

void CustomerGroup::ReturnToTable(Customer* payer)
{
    if (m_Table)
        m_Table->SitDown(payer, IndexOfMember(payer));
    payer->EnterReading();
    // Back in this state, Update looks for a free place again on the next frame, so payer and
    // register are retried until one opens.
    SetState(GROUP_STATE_WAITING_TO_PAY);
}

void CustomerGroup::MoveUpRegisterQueue(Customer* payer)
{
    if (!MovePlaceToCell(payer))
        return;
    if (g_QueueManager->IsAtFront(payer))
        AskToPay(payer);
    // Leaves a payer at the front straight, and shifts one further back to its side of the zigzag.
    NudgeCustomer(payer);
}

void CustomerGroup::AskToPay(Customer* payer)
{
    payer->SetSelected(false);
    payer->SetClickable(true);
    // The balloon used at the table is shown again over the payer, so it needs the offset for a
    // person rather than for a table.
    m_Order->SetPosition(0.0f, GetConstantFloat("ORDER_ON_CUSTOMER_OFFSET"));
    m_Order->SetMoodIndicator(m_Mood);
    m_Order->Draw();
    if (!IsMovieRunning()) {
        m_Order->SetAlpha(0.0f);
        AppendModifier(*m_Order, new Qor2::ModifierAlpha(0.0f, 1.0f, GetConstantInteger("ORDER_FADE_TIME")));
        AppendModifier(*m_Order, new Qor2::ModifierSound("SOUND_CUSTOMER_WANTS_TO_PAY", "sound", false));
    }
    Qor2::GameNode::SetParent(m_Order.Get(), payer);
    SetState(GROUP_STATE_PAYING);
}

void CustomerGroup::RetryPlacement(int32_t elapsedMs)
{
    // A group the full restaurant could not take tries again every frame
    // until its first patience runs out.
    if (IsTableGroup() ? WalkToTable(false) : WalkToQueue(false))
        return;
    // Runs only on frames where no place was found. With 40 ms left, a 50 ms frame brings it to
    // -10 and the group leaves; exactly 0 is enough too.
    m_PatienceCountdown -= elapsedMs;
    if (m_PatienceCountdown >= 1)
        return;
    CountGroupWithoutPlace();
    // Set before walking out, because only the leaving states make an arrival at the exit remove
    // the member.
    SetState(IsTableGroup() ? GROUP_STATE_LEAVING_TABLE : GROUP_STATE_LEAVING_COUNTER);
    WalkOut(0);
}

// The group's state alone tells what an arrival means, which is why each walk's state is set
// before the walk starts. The result matters as well: false keeps the customer from being put to
// idle over a pose or a new walk it was just given.
bool CustomerGroup::OnCustomerArrived(Customer* member)
{
    switch (m_State) {
    case GROUP_STATE_WALKING_TO_QUEUE:
        EnterQueue(member);
        // With an open place ahead the member is not set idle, as it is about to move up.
        return !g_QueueManager || !g_QueueManager->CanAdvance(member);
    case GROUP_STATE_QUEUED:
        MoveUpQueue(member);
        return true;
    case GROUP_STATE_WALKING_TO_TABLE:
        SitAtTable(member);
        return false;
    case GROUP_STATE_WALKING_TO_REGISTER:
        EnterRegisterQueue(member);
        return true;
    case GROUP_STATE_RETURNING_TO_TABLE:
        ReturnToTable(member);
        return false;
    case GROUP_STATE_QUEUED_AT_REGISTER:
        MoveUpRegisterQueue(member);
        return true;
    case GROUP_STATE_LEAVING_COUNTER:
    case GROUP_STATE_LEAVING_TABLE:
        OnCustomerGone(member);
        // The group may already be gone here, so nothing of it may be used after the call.
        return false;
    default:
        return true;
    }
}

void CustomerGroup::EnterQueue(Customer* member)
{
    GridNode* place = g_QueueManager ? g_QueueManager->GetFreeSlot() : nullptr;
    QueueSlot* slot = place == member->GetGridNode() ? g_QueueManager->FindSlotByNode(place) : nullptr;
    // The member gets the place only if the cell it stands on is the one the queue manager offers
    // now, and nobody has taken it.
    if (slot && !slot->occupant) {
        slot->occupant = member;
        SetState(GROUP_STATE_QUEUED);
        // Thinking starts only at the front; a member further back starts from MoveUpQueue once it
        // gets there.
        if (g_QueueManager->IsAtFront(member))
            StartThinking(member);
        NudgeCustomer(member);
        return;
    }
    if (place) {
        // Someone took the place meanwhile: on to the next free one.
        SetState(GROUP_STATE_WALKING_TO_QUEUE);
        member->QWalkToNode(place);
        return;
    }
    // No place is left at all, so the whole group turns round, with no delay between members.
    SetState(GROUP_STATE_LEAVING_COUNTER);
    WalkOut(0);
}

void CustomerGroup::MoveUpQueue(Customer* member)
{
    // An arrival on a cell that is no waiting place changes nothing.
    if (!MovePlaceToCell(member))
        return;
    if (g_QueueManager->IsAtFront(member))
        StartThinking(member);
    NudgeCustomer(member);
}

bool CustomerGroup::MovePlaceToCell(Customer* member)
{
    QueueSlot* slot = g_QueueManager ? g_QueueManager->FindSlotByNode(member->GetGridNode()) : nullptr;
    if (!slot)
        return false;
    // The old place is cleared before the new one is filled. If both are the same slot, the other
    // order would leave it empty with the member still standing there.
    if (QueueSlot* old = g_QueueManager->FindSlotByOccupant(member))
        old->occupant = nullptr;
    slot->occupant = member;
    return true;
}

void CustomerGroup::StartThinking(Customer* member)
{
    // From now on a click on the first member can queue its serve task, even before the order
    // shows.
    SetMembersClickable(true);
    SetState(GROUP_STATE_THINKING_AT_COUNTER);
    m_Timer = m_ThinkTime;
    if (!IsMovieRunning()) {
        m_ThinkIcon->SetAlpha(0.0f);
        // The blocking delay holds back the fade queued after it, so the icon stays invisible for
        // that long first.
        AppendModifier(*m_ThinkIcon, new Qor2::ModifierDelay(GetConstantInteger("GROUP_THINK_DELAY_BEFORE_FADE_IN")),
            Qor2::MODIFIER_BLOCKING);
        AppendModifier(*m_ThinkIcon, new Qor2::ModifierAlpha(0.0f, 1.0f, GetConstantInteger("GROUP_THINK_FADE_TIME")),
            Qor2::MODIFIER_BLOCKING);
    }
    Qor2::GameNode::SetParent(m_ThinkIcon.Get(), member);
}

void CustomerGroup::UpdateThinking(int32_t elapsedMs)
{
    const int32_t fade = GetConstantInteger("GROUP_THINK_FADE_TIME");
    // The moment the icon starts to fade out, early enough to be gone before the order appears.
    // With 5000 ms to think, a delay of 500 and a fade of 300, that is 5000 - (1000 + 300) = 3700.
    const int32_t fadeOutAt = m_ThinkTime - (2 * GetConstantInteger("GROUP_THINK_DELAY_BEFORE_FADE_IN") + fade);
    const int32_t before = m_ThinkTime - m_Timer;
    m_Timer -= elapsedMs;
    const int32_t after = m_ThinkTime - m_Timer;
    // True only on the frame that crosses the moment, so the fade is added once: at 3700, a frame
    // going from 3690 to 3706 triggers it.
    if (before < fadeOutAt && after >= fadeOutAt) {
        AppendModifier(*m_ThinkIcon, new Qor2::ModifierAlpha(1.0f, 0.0f, fade), Qor2::MODIFIER_REMOVE_CLIENT);
    }
    if (m_Timer >= 1)
        return;
    PlayGameSound("SOUND_CUSTOMER_ORDERS", "sound");
    if (IsTableGroup())
        ShowTableOrder();
    else if (!m_Members.empty())
        ShowCounterOrder(m_Members.front());
    // An order of a single product never counts as prepared in advance.
    if (m_Order->GetProducts().size() >= 2)
        CheckPrePreparedOrder();
    AppendModifier(*m_Order, NewHintCheck(*m_Order, *this));
}

void CustomerGroup::ShowCounterOrder(Customer* member)
{
    SetState(GROUP_STATE_ORDERED_AT_COUNTER);
    // During a movie the balloon's alpha is left alone, but the state, the scale and the parent
    // still change.
    if (!IsMovieRunning()) {
        m_Order->SetAlpha(0.0f);
        AppendModifier(*m_Order, new Qor2::ModifierAlpha(0.0f, 1.0f, GetConstantInteger("ORDER_FADE_TIME")));
    }
    m_Order->SetScale(0.0f);
    AddPopEffect(m_Order.Get(), false, true, false);
    Qor2::GameNode::SetParent(m_Order.Get(), member);
}

void CustomerGroup::ShowTableOrder()
{
    SetState(GROUP_STATE_ORDERED_AT_TABLE);
    for (Customer* member : m_Members) {
        member->EnterOrdering();
        if (m_Table)
            m_Table->UpdateLegs(member, IndexOfMember(member));
    }
    m_Order->SetAlpha(1.0f);
    m_Order->SetScale(0.0f);
    // A special height of -1 means the table has none, and the balloon keeps the y it already has.
    if (m_Table && m_Table->GetSpecialOrderY() != -1)
        m_Order->SetY(static_cast<float>(m_Table->GetSpecialOrderY()));
    AddPopEffect(m_Order.Get(), false, true, false);
    if (m_Table)
        Qor2::GameNode::SetParent(m_Order.Get(), m_Table->GetFloaterNode());
}

void CustomerGroup::SitAtTable(Customer* member)
{
    for (Customer* each : m_Members)
        each->ClearOverhead();
    Table* table = m_Table;
    // The first member to arrive claims the table, and later ones pass because it already belongs
    // to their group. An unclaimed table must also be unreserved, large enough for the whole group
    // and free of empty plates.
    const bool usable = table
        && (table->GetCustomerGroup() == this
            || (!table->GetCustomerGroup() && !table->IsReserved()
                && table->GetNumChairs() >= static_cast<int32_t>(m_Members.size()) && !table->HasEmptyPlates()));
    if (usable) {
        table->SetCustomerGroup(this);
        table->SitDown(member, IndexOfMember(member));
        member->EnterReading();
        PlayGameSound("SOUND_CUSTOMER_SITS_AT_TABLE", "sound");
        // Thinking waits for the last chair: in a group of three, the first two arrivals only sit
        // down and read.
        if (CountSeatedMembers() == static_cast<int32_t>(m_Members.size())) {
            SetState(GROUP_STATE_THINKING_AT_TABLE);
            m_Timer = m_ThinkTime;
        }
        return;
    }
    // The table was lost on the way. Everyone is sent to another one at once, including members
    // still walking to the old chairs.
    if (WalkToTable(true))
        return;
    CountGroupWithoutPlace();
    SetState(GROUP_STATE_LEAVING_TABLE);
    const Customer* last = m_Members.back();
    // Read before WalkOut, which can remove the members and with them the group; the hint after it
    // uses only these local values.
    const float x = last->GetScreenX();
    const float y = last->GetScreenY();
    WalkOut(0);
    if (g_HintManager)
        g_HintManager->OpenHint(kHintNoTable, x, y, false);
}

void CustomerGroup::WalkOut(int32_t stepDelayMs)
{
    // A copy, because OnCustomerGone erases from m_Members while these loops run.
    const std::vector<Customer*> members = m_Members;
    GridNode* exit = g_Grid ? g_Grid->GetExitNode() : nullptr;
    if (!exit) {
        Qor2::LogOutput("CustomerGroup", "the grid has no exit; the leaving group goes at once\n");
        // Removing the last member can end the group itself, so the loop uses only the local list
        // and returns straight after.
        for (Customer* member : members)
            OnCustomerGone(member);
        return;
    }
    for (size_t i = 0; i < members.size(); ++i) {
        // Ends the reading, ordering or waiting pose before the walk begins.
        members[i]->SetState("IDLE");
        members[i]->QWalkToNodeAfter(exit, static_cast<int32_t>(i) * stepDelayMs);
    }
}

void CustomerGroup::OnCustomerGone(Customer* member)
{
    const auto found = std::find(m_Members.begin(), m_Members.end(), member);
    // A member no longer in the list is ignored, so a repeated call does nothing.
    if (found == m_Members.end())
        return;
    m_Members.erase(found);
    member->SetObsolete(true);
    // Once erased, the member is out of reach of the group's destructor, so its pointer to the
    // group has to be cleared here.
    member->ForgetCustomerGroup();
    // The group may go with its last member: nothing of it is touched after.
    const bool last = m_Members.empty();
    if (g_PeopleManager)
        g_PeopleManager->RemovePerson(member);
    if (last && g_PeopleManager)
        g_PeopleManager->OnGroupGone(this);
}
