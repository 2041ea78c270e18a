/*
 * Drives a customer through named states, from walking and reading to ordering, eating and paying.
 * Update passes the time to the branch of the current state, and the timed states share
 * m_StateTimer and enter themselves again when it runs out, until something else sets another
 * state. Walks go from QWalkToNodeAfter through StartWalking and StepWalk, and the group is told
 * of the arrival in OnWalkFinished. The group's mood picks both the picture's suffix and the icon.
 */
#include "game/service/Customer.h"

#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/AnchorPoint.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/Sprite.h"
#include "game/shell/DayInPlay.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/GridNode.h"
#include "game/world/HLObject.h"
#include "game/service/WalkToTask.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr const char* kIconSection = "ingame";
constexpr int32_t kContent = 2;

bool IsMoviePlaying()
{
    const DayInPlay* scene = GetDayInPlay();
    return scene && (scene->IsPlayingMovie() || scene->IsStartingMovie());
}

// A cell no walk reaches is reported once per run, however many walk there.
void ReportUnreachable(const GridNode& node)
{
    static std::set<std::pair<int32_t, int32_t>> reported;
    if (reported.insert({ node.GetGridX(), node.GetGridY() }).second) {
        Qor2::DebugPrintf(
            "No path leads to cell %d,%d; customers walking there are set onto it\n", node.GetGridX(), node.GetGridY());
    }
}

} // namespace

Customer::Customer(CustomerGroup* group, const std::string& baseName)
    : B2Person(baseName)
    , m_Group(group)
{
    SetType("customer");
    SetAcceptingTasks(false);
    if (GetDefaultSection() != "customers")
        SetDefaultSection("customers");
    Animate(GetDefaultAnimation(), 0, false, -1, false);
    CreateHighlight();
    m_MoodIcon = new Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>());
    m_MoodIcon->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    m_MoodIcon->AddModifier(new Qor2::ModifierFrame(kMoodIconFrameMs, -1, Qor2::FRAME_FORWARD, false), true);
    Qor2::GameNode::SetParent(m_MoodIcon, this);
    // Comes last because it needs the icon created above.
    UpdateMoodIcon();
}

Customer::~Customer() = default;

void Customer::Update(int32_t elapsedMs)
{
    B2Person::Update(elapsedMs);
    UpdateState(elapsedMs);
}

void Customer::UpdateState(int32_t elapsedMs)
{
    // At most one branch runs per update, even when it changes the state, so a walk begun after
    // its delay takes its first step in the next update.
    if (m_State == "READING") {
        m_StateTimer -= elapsedMs;
        // Entering again sets a fresh interval and drops the overshoot: 100 ms left and a tick of
        // 150 does not shorten the next one by 50.
        if (m_StateTimer < 1)
            EnterReading();
    } else if (m_State == "ORDERING") {
        m_StateTimer -= elapsedMs;
        if (m_StateTimer <= 0)
            EnterOrdering();
    } else if (m_State == "EATING") {
        m_StateTimer -= elapsedMs;
        if (m_StateTimer <= 0)
            EnterEating();
    } else if (m_State == "WAITING_BEFORE_WALKING") {
        m_WalkDelay -= elapsedMs;
        if (m_WalkDelay < 1)
            StartWalking(m_WalkTarget);
    } else if (m_State == "WALKING") {
        StepWalk(elapsedMs);
    }
}

void Customer::StepWalk(int32_t elapsedMs)
{
    // The arrival StartWalking put off. The flag is cleared first because the arrival may set it
    // again.
    if (m_ArrivesNextFrame) {
        m_ArrivesNextFrame = false;
        OnWalkFinished();
        return;
    }
    if (m_WalkTask && m_WalkTask->Update(elapsedMs)) {
        // Out first: the arrival may start the next walk.
        const boost::shared_ptr<WalkToTask> finished = std::move(m_WalkTask);
        m_WalkTask.reset();
        finished->Complete();
    }
    // A walk that just ended has left m_WalkTask empty, so the pose chosen at the arrival is not
    // overwritten. If the arrival began a new walk, its animation starts here.
    if (m_WalkTask && GetDirection() != DIRECTION_NONE)
        Animate("WALK", -1, false, -1, false);
}

void Customer::SetState(const std::string& state)
{
    // The old state is left while m_State still names it, and the new one is entered once m_State
    // is changed. Setting the same state again runs both hooks and makes m_PreviousState equal to
    // it.
    if (!m_State.empty())
        OnStateLeave(m_State);
    m_PreviousState = m_State;
    m_State = state;
    if (!m_State.empty())
        OnStateEnter(m_State);
}

void Customer::OnStateEnter(const std::string& state)
{
    // The timed states and the wait to pay refresh the icon themselves after choosing their
    // animation; walking has no such method, so it is done here.
    if (state == "WALKING")
        UpdateMoodIcon();
}

void Customer::EnterTimedState(
    const char* state, const std::string& animation, const char* minConstant, const char* randomConstant)
{
    // The state goes first because CalcImageName reads it: a reading customer's picture carries no
    // mood.
    SetState(state);
    Animate(animation, 1, false, -1, false);
    UpdateMoodIcon();
    // A minimum of 2000 and a random part of 300 give 2300 ms.
    m_StateTimer
        = Qor2::AddSaturated(GetConstantInteger(minConstant), GameRandom::Below(GetConstantInteger(randomConstant)));
}

void Customer::EnterReading()
{
    EnterTimedState("READING", "READ", "CUSTOMER_READING_MIN_INTERVAL", "CUSTOMER_READING_RND_INTERVAL");
}

void Customer::EnterOrdering()
{
    EnterTimedState("ORDERING", "ORDER", "CUSTOMER_ORDERING_MIN_INTERVAL", "CUSTOMER_ORDERING_RND_INTERVAL");
}

void Customer::EnterEating()
{
    // Drawn anew at each entry, so one meal can mix eating and drinking.
    const char* animation = GameRandom::Below(2) == 1 ? "DRINK" : "EAT";
    EnterTimedState("EATING", animation, "CUSTOMER_EATING_MIN_INTERVAL", "CUSTOMER_EATING_RND_INTERVAL");
}

void Customer::EnterWaitingToPay()
{
    SetState("WAITING_TO_PAY");
    Animate("ORDER", 0, false, -1, false);
    UpdateMoodIcon();
}

void Customer::QWalkToNodeAfter(GridNode* node, int32_t delayMs)
{
    if (!node)
        return;
    m_WalkTarget = node;
    // No delay starts the walk within this call. Otherwise UpdateState counts down: 500 ms at 200
    // per update leaves 300, 100, then -100, and the third update starts the walk.
    if (delayMs < 1) {
        StartWalking(node);
        return;
    }
    m_WalkDelay = delayMs;
    SetState("WAITING_BEFORE_WALKING");
}

void Customer::StartWalking(GridNode* node)
{
    if (!node)
        return;
    // A new walk replaces an arrival still waiting for its frame.
    m_ArrivesNextFrame = false;
    auto walk = boost::make_shared<WalkToTask>(node, false);
    walk->SetOwner(this);
    if (!walk->Start()) {
        // Standing there already, or no path: either way the customer
        // arrives, so its group never waits for it.
        if (GetGridNode() != node) {
            // The customer is put onto the unreachable cell, so the group finds it where it was
            // sent.
            ReportUnreachable(*node);
            SetPosition(node);
        }
        if (m_Arriving) {
            // An arrival sent the customer to its own cell (its place was
            // taken meanwhile): arriving again at once would repeat itself
            // without end, so it arrives on the next frame, after the line
            // has had its turn.
            m_ArrivesNextFrame = true;
            SetState("WALKING");
            return;
        }
        // The group hears of this arrival before StartWalking returns, so callers must expect the
        // state to have changed by then.
        OnWalkFinished();
        return;
    }
    m_WalkTask = walk;
    SetState("WALKING");
}

void Customer::OnWalkFinished()
{
    // Set before the group is told, since its answer may already send the customer on; set
    // afterwards, IDLE would overwrite that new state.
    SetState("IDLE");
    m_Arriving = true;
    // While this call runs, m_Arriving makes a walk that fails to start wait a frame instead of
    // calling back here. The result tells whether the idle pose is wanted; without a group it is
    // false and the animation stays.
    const bool standsIdle = m_Group && m_Group->OnCustomerArrived(this);
    m_Arriving = false;
    if (standsIdle)
        Animate("IDLE", 0, false, -1, false);
}

bool Customer::OnClick()
{
    B2Person::OnClick();
    if (m_Group)
        m_Group->OnClick();
    return true;
}

bool Customer::HitTestOrder(float x, float y) const
{
    const Order* order = m_Group ? m_Group->GetOrder() : nullptr;
    return order && order->IsShownAt(x, y);
}

HLObject* Customer::HoverCandidate(float x, float y, HLObject* found)
{
    HLObject* own = GetHighlight();
    // Pointing at the group's order counts as pointing at the customer. A hit replaces the
    // candidate found so far, and a miss passes it on unchanged.
    const bool hit = own && (own->IsInside(x, y) || HitTestOrder(x, y));
    return hit ? own : found;
}

std::string Customer::CalcImageName(const std::string& name)
{
    const std::string imageName = GetBaseName() + "_" + name + DirectionSuffix(GetDirection());
    // The mood is left out while reading or without a group. Otherwise a mood of 3 turns the name
    // for "EAT" into one ending in "_HAPPY", 1 into "_ANGRY", and 2 adds nothing.
    if (m_State == "READING" || !m_Group)
        return imageName;
    if (m_Group->GetMood() > kContent)
        return imageName + "_HAPPY";
    if (m_Group->GetMood() < kContent)
        return imageName + "_ANGRY";
    return imageName;
}

std::string Customer::CalcLegsName()
{
    // The legs have neither a direction nor a mood of their own in the name; ordering and waiting
    // to pay share one variant.
    std::string name = GetBaseName() + "_LEGS_RIGHT";
    if (m_State == "ORDERING" || m_State == "WAITING_TO_PAY")
        name += "_ORDERING";
    return FindImageName(name);
}

void Customer::SetMoodIconPosition(float x, float y)
{
    m_MoodIcon->SetPosition(x, y);
}

void Customer::ShowMood()
{
    // The picture's name depends on the mood, so the animation is replayed as well as the icon
    // refreshed.
    ReplayAnimation();
    UpdateMoodIcon();
}

void Customer::UpdateMoodIcon()
{
    // During a cut-scene the icon stays as it was, shown or hidden.
    if (IsMoviePlaying())
        return;
    const int32_t mood = m_Group ? m_Group->GetMood() : kContent;
    // The icon is for the two named moods, while the picture's suffix already changes with any
    // step away from content.
    if (!m_Group || (mood != kGroupMoodAngry && mood != kGroupMoodEcstatic)) {
        m_MoodIcon->SetVisible(false);
        return;
    }
    m_MoodIcon->SetResourceImage(FindImage(mood == kGroupMoodAngry ? "INGAME_THUNDER" : "INGAME_HEART", kIconSection));
    m_MoodIcon->SetVisible(true);
    // The stored x serves as a distance whose sign is chosen anew each time. At 20 a sitter facing
    // right gets -20, and the next refresh again starts from 20 instead of flipping back.
    const float x = std::fabs(m_MoodIcon->GetX());
    if (IsSitting())
        m_MoodIcon->SetPosition(IsFacingRight() ? -x : x, m_MoodOffsetSitY);
    else
        m_MoodIcon->SetPosition(x, m_MoodOffsetY);
}
