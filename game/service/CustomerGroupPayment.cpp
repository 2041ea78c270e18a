// A group's mood, its patience, and what it pays.
#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/scene/ModifierAlpha.h"
#include "game/shell/DayInPlay.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/Table.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Level.h"
#include "game/service/QueueManager.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kHeartY = -100.0f;
constexpr int32_t kMoodAnnoyed = 1;
constexpr int32_t kFirstTippingMood = 2;

// Times and money scaled from file values may lie past the int range.
int32_t Truncated(float value)
{
    return Qor2::ToIntSaturated(value);
}

// Takes a pointer to member so that callers can choose the multiplier by condition. Without an
// upgrade manager the factor is 1, which leaves the scaled value as it was.
float Upgrade(float UpgradeManager::*value)
{
    return g_UpgradeManager ? g_UpgradeManager.Get()->*value : 1.0f;
}

void AddMoney(int32_t amount, bool isTip)
{
    if (DayInPlay* scene = GetDayInPlay())
        scene->AddMoney(amount, isTip);
}

void FadeOut(Order& order)
{
    AppendModifier(order, new Qor2::ModifierAlpha(1.0f, 0.0f, GetConstantInteger("ORDER_FADE_TIME")));
}

} // namespace

// Queued groups get the plain queue patience; all other states scale m_WaitPatience by an upgrade.
// A wait of 10000 with a multiplier of 1.25 gives 12500. A table group whose m_Table is null fails
// the cast and uses the ordinary table multiplier.
int32_t CustomerGroup::PatiencePeriod() const
{
    if (m_State == GROUP_STATE_QUEUED || m_State == GROUP_STATE_QUEUED_AT_REGISTER)
        return m_QueuePatience;
    if (IsTableGroup()) {
        const bool small = dynamic_cast<const Table1*>(m_Table) != nullptr;
        return Truncated(static_cast<float>(m_WaitPatience)
            * Upgrade(
                small ? &UpgradeManager::m_SmallTablePatienceMultiplier : &UpgradeManager::m_TablePatienceMultiplier));
    }
    return Truncated(static_cast<float>(m_WaitPatience) * Upgrade(&UpgradeManager::m_CounterPatienceMultiplier));
}

// Handles at most one expiry per call, however large elapsedMs is. The clock stands still while a
// reward is pending, once the group is served, or while the scene does not drop moods.
void CustomerGroup::UpdatePatience(int32_t elapsedMs)
{
    const DayInPlay* scene = GetDayInPlay();
    if (!scene || !scene->IsDropMood() || m_RewardPending || m_Served)
        return;
    // With 30 left, a step of 50 gives -20, and a new period of 10000 then starts at 9980.
    // Reaching exactly 0 counts as expired.
    m_PatienceCountdown -= elapsedMs;
    if (m_PatienceCountdown >= 1)
        return;
    // The mood is tested before it is lowered, so a group at 1 drops first and leaves only when a
    // later period runs out.
    if (m_Mood < 1) {
        LeaveAngry();
        PlayGameSound("SOUND_CUSTOMER_OUT_ANGRY", "sound");
    } else {
        ChangeMood(-1);
    }
    // Added, not set: an overshoot is not forgiven.
    m_PatienceCountdown += PatiencePeriod();
    // Remembered for OnProductsServed, which then grants no mood rise for completing the order.
    m_PatienceRanOut = true;
}

// Moves two values by the same delta: the indicator shown on the order and the group's own m_Mood.
// Each is limited separately, and the sound follows from the mood reached, not from delta.
void CustomerGroup::ChangeMood(int32_t delta)
{
    const int32_t indicator = m_Order->GetMoodIndicator() + delta;
    m_Order->SetMoodIndicator(std::max(indicator, 0));
    if (indicator >= 0)
        m_Order->ClampMoodIndicator();
    // The range test relies on the enum order: states placed between GROUP_STATE_WAITING_TO_PAY
    // and GROUP_STATE_PAYING are redrawn as well.
    if (m_State == GROUP_STATE_ORDERED_AT_COUNTER
        || (m_State >= GROUP_STATE_WAITING_TO_PAY && m_State <= GROUP_STATE_PAYING))
        m_Order->Draw();
    if (delta < 0)
        OfferEntertainerHint();
    m_Mood = std::clamp(m_Mood + delta, kGroupMoodAngry, kGroupMoodEcstatic);
    // Also for a change of 0: a script may call it to sound the mood.
    if (m_Mood == kMoodAnnoyed)
        PlayGameSound("SOUND_CUSTOMER_ANNOYED", "sound");
    else if (m_Mood == kGroupMoodAngry)
        PlayGameSound("SOUND_CUSTOMER_ANGRY", "sound");
    for (Customer* member : m_Members)
        member->ShowMood();
}

// Clearing the flag uses up the reward and lets UpdatePatience count again, even when the mood is
// already at its top and nothing else happens.
void CustomerGroup::RewardMood()
{
    if (!m_RewardPending)
        return;
    m_RewardPending = false;
    if (m_Mood >= kGroupMoodEcstatic)
        return;
    ChangeMood(1);
    m_PatienceCountdown = m_WaitPatience;
    if (m_Table)
        ShowBigHeart(m_Table, 0.0f, kHeartY);
    PlayGameSound("SOUND_CUSTOMER_HAPPY", "sound");
}

// Returns whether the order is complete, not whether the mood rose. A partial delivery only brings
// the indicator back in line with m_Mood and redraws it.
bool CustomerGroup::OnProductsServed()
{
    m_Order->SetMoodIndicator(m_Mood);
    m_Order->Draw();
    if (!m_Order->IsCompleted())
        return false;
    m_Order->SetAlpha(1.0f);
    AddPopEffect(m_Order.Get(), false, false, false);
    if (m_PatienceRanOut)
        return true;
    ChangeMood(1);
    m_PatienceCountdown = m_WaitPatience;
    if (!m_Members.empty())
        ShowBigHeart(m_Members.front(), 0.0f, kHeartY);
    return true;
}

// Settles the queue or table first, then sends the members out and books the money for an angry
// departure.
void CustomerGroup::LeaveAngry()
{
    FadeOut(*m_Order);
    SetMembersClickable(false);
    if (Level* level = GetRunningLevel())
        ++level->GetStatistics().m_NumAngryCustomersLeft;
    if (g_TaskManager)
        g_TaskManager->FindServeCustomersTask(this, true);
    if (!IsTableGroup()) {
        if (g_QueueManager && !m_Members.empty())
            g_QueueManager->Leave(m_Members.front());
        SetState(GROUP_STATE_LEAVING_COUNTER);
    } else {
        // The table is cleared only while it still belongs to this group, so another group seated
        // there is left alone.
        if (m_Table && m_Table->GetCustomerGroup() == this) {
            m_Table->ClearOverhead();
            m_Table->StandAllUp();
        }
        // Reads the old state, so it has to stay ahead of SetState; afterwards neither comparison
        // could hold and the first member would remain in the queue.
        if ((m_State == GROUP_STATE_QUEUED_AT_REGISTER || m_State == GROUP_STATE_PAYING) && g_QueueManager
            && !m_Members.empty())
            g_QueueManager->Leave(m_Members.front());
        SetState(GROUP_STATE_LEAVING_TABLE);
    }
    // The position is taken before WalkOut, so the floater appears where the first member stood. A
    // group without members falls back to 0, 0.
    const float x = m_Members.empty() ? 0.0f : m_Members.front()->GetScreenX();
    const float y = m_Members.empty() ? 0.0f : m_Members.front()->GetScreenY() - m_Members.front()->GetHeight() / 2;
    WalkOut(StepDelay());
    const int32_t money = GetConstantInteger("MONEY_ANGRY_CUSTOMER_WALKS_OUT");
    AddMoney(money, false);
    CreateFloater(Qor2::GetText("TEXT_MONEY_ANGRY_CUSTOMER_LEAVES") + " " + std::to_string(money), x, y, 0);
    if (g_WorkerTray)
        g_WorkerTray->CheckUnwantedHint();
}

// Pay runs before the state changes and the members walk out. A null payer merely skips leaving
// the queue.
void CustomerGroup::PayAndLeave(Customer* payer)
{
    FadeOut(*m_Order);
    Pay();
    SetMembersClickable(false);
    if (g_QueueManager && payer)
        g_QueueManager->Leave(payer);
    if (!IsTableGroup()) {
        SetState(GROUP_STATE_LEAVING_COUNTER);
        WalkOut(0);
        return;
    }
    if (m_Table)
        m_Table->StandAllUp();
    SetState(GROUP_STATE_LEAVING_TABLE);
    WalkOut(StepDelay());
}

// Only calculates; Pay does the booking. With 5 per product, a timed count of 2 and an original
// size of 3, money is 30. The products saturate instead of overflowing.
GroupPayment CustomerGroup::ComputePayment() const
{
    GroupPayment payment;
    payment.money = Qor2::MultiplySaturated(
        Qor2::MultiplySaturated(GetConstantInteger("MONEY_PER_PRODUCT"), m_Order->GetTimedOrdered()),
        m_Order->GetOriginalOrderSize());
    // The mood test comes first so that the index cannot be negative. Mood 2 reads m_Tips[0] and
    // mood 3 reads m_Tips[1]; a tip of 4 times 10, with a multiplier of 1.5, pays 60.
    if (m_Mood >= kFirstTippingMood && m_Tips[static_cast<size_t>(m_Mood - kFirstTippingMood)] > 0) {
        const int32_t tip = Qor2::MultiplySaturated(
            m_Tips[static_cast<size_t>(m_Mood - kFirstTippingMood)], GetConstantInteger("MONEY_TIPS_MP_NORMAL"));
        payment.tip = Truncated(static_cast<float>(tip)
            * Upgrade(
                IsTableGroup() ? &UpgradeManager::m_TableTipMultiplier : &UpgradeManager::m_CounterTipMultiplier));
    }
    const Level* level = GetRunningLevel();
    if (g_UpgradeManager && g_UpgradeManager->IsHeated() && level)
        payment.heating = level->GetHeatedTip();
    return payment;
}

void CustomerGroup::Pay()
{
    const GroupPayment payment = ComputePayment();
    if (const BrunchleyPlayer* player = GetCurrentPlayer()) {
        if (BrunchleyTrophyManager* trophies = player->GetTrophyManager())
            trophies->CheckCustomersServed();
    }
    AddMoney(payment.money, false);
    AddMoney(payment.tip, true);
    const float x = m_Order->GetScreenX();
    const float y = m_Order->GetScreenY() - m_Order->GetHeight() / 2;
    // The same conditions under which ComputePayment fills in heating, so the amount is booked
    // only when it was set. Its floater is delayed because both start at the same spot.
    if (g_UpgradeManager && g_UpgradeManager->IsHeated() && GetRunningLevel()) {
        AddMoney(payment.heating, true);
        CreateScoreFloater("+" + std::to_string(payment.heating) + " " + Qor2::GetText("TEXT_COZY_FIRE"), x, y,
            GetConstantInteger("MONEY_FLOATER_DELAY"));
    }
    // Heating is left out of this sum, as it has its own floater: money 30, tip 60 and heating 5
    // show as +90 and +5.
    CreateScoreFloater("+" + std::to_string(Qor2::AddSaturated(payment.money, payment.tip)), x, y, 0);
}
