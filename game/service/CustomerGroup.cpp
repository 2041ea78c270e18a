/*
 * Sets up a customer group when it is created, handles clicks on its members, and unhooks it from
 * tasks and members when it is destroyed. A new group draws on its spawn entry, the running
 * level's day settings, the current player and the bought upgrades, with a fallback when the
 * level, player or upgrade manager is absent. The constructor's steps build on each other, so
 * their order matters: patience needs the factor read together with the times, and the balloon
 * needs the mood and the products.
 */
#include "game/service/CustomerGroup.h"

#include "engine/core/NumberText.h"
#include "engine/graphics/AnchorPoint.h"
#include "engine/scene/SoundNode.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/Sprite.h"
#include "game/service/Customer.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2TaskManager.h"
#include "game/world/GridNode.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>

namespace {

// The drawn number completes a sound name, so raising this count also needs a sound under each
// newly possible name.
constexpr int32_t kEatingLoops = 3;

// Hands out a reference, so the fallback is a static that outlives the call; without a running
// level the callers see default settings.
const DaySettings& Settings()
{
    static const DaySettings unset;
    const Level* level = GetRunningLevel();
    return level ? level->GetDaySettings() : unset;
}

float MoodFactor()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // The clamp keeps the index inside the three mood factors; without a player the last one, 2,
    // applies.
    const int32_t meta = player ? std::clamp(player->m_MetaDifficulty, 0, 2) : 2;
    return Settings().moodFactor[static_cast<size_t>(meta)];
}

// Times and money scaled from file values may lie past the int range.
int32_t Truncated(float value)
{
    return Qor2::ToIntSaturated(value);
}

} // namespace

CustomerGroup::CustomerGroup(const SpawnDescription& spawn, Qor2::GameNode* peopleLayer, GridNode* spawnNode)
    : m_PeopleLayer(peopleLayer)
    , m_Spawn(spawn)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const PeopleDescription description
        = PeopleDescription::Read(spawn.type, player ? player->GetCurrentRestaurantIndex() : 0);
    ReadTimes(description);
    m_Tips = description.tips;
    const int32_t extraMood = g_UpgradeManager ? g_UpgradeManager->m_ExtraStartMood : 0;
    // The upgrade cannot push the mood off the scale: a start mood of 3 with 2 extra gives 5 and
    // is cut to 4.
    m_Mood = std::clamp(Settings().startMood + extraMood, kGroupMoodAngry, kGroupMoodEcstatic);
    ReadPatience();
    m_Products = description.products;
    CreateMembers(description, spawnNode);
    CreateOrder();
    CreateThinkIcon();
    CreateEatingLoop();
    SetMembersClickable(false);
}

CustomerGroup::~CustomerGroup()
{
    // However the group goes, no serve task may keep pointing at it.
    if (g_TaskManager)
        g_TaskManager->FindServeCustomersTask(this, true);
    // Members hold a plain pointer to the group and may outlive it, so each one still listed has
    // to drop it here.
    for (Customer* member : m_Members)
        member->ForgetCustomerGroup();
}

void CustomerGroup::ReadTimes(const PeopleDescription& description)
{
    const DaySettings& settings = Settings();
    // A day setting of 1 or more wins over the customer type; otherwise the type's word completes
    // the name of the constant to read.
    m_ThinkTime = settings.thinkTime >= 1 ? settings.thinkTime
                                          : GetConstantInteger(("think_time_" + description.thinkTime).c_str());
    m_EatTime
        = settings.eatTime >= 1 ? settings.eatTime : GetConstantInteger(("eat_time_" + description.eatTime).c_str());
    m_PatienceFactor
        = settings.patience > 0.0f ? settings.patience : GetConstantFloat(("patience_" + description.patience).c_str());
    // Difficulty scales the think time and the patience but leaves the eating time alone.
    m_ThinkTime
        = Truncated(static_cast<float>(m_ThinkTime) * CurrentDifficultyFactor("DIFFICULTY_MULTIPLIERS_THINKTIME"));
    m_PatienceFactor *= CurrentDifficultyFactor("DIFFICULTY_MULTIPLIERS_PATIENCE");
}

void CustomerGroup::ReadPatience()
{
    const DaySettings& settings = Settings();
    const float queueMultiplier = g_UpgradeManager ? g_UpgradeManager->m_QueuePatienceMultiplier : 1.0f;
    // All factors multiply: a drop time of 10000 with an upgrade of 1.2, a mood factor of 0.5 and
    // a patience factor of 1.5 gives 9000.
    m_QueuePatience
        = Truncated(static_cast<float>(settings.moodDropTimeQueue) * queueMultiplier * MoodFactor() * m_PatienceFactor);
    m_WaitPatience = Truncated(static_cast<float>(settings.moodDropTime) * MoodFactor() * m_PatienceFactor);
    const int32_t extraTime = g_UpgradeManager ? g_UpgradeManager->m_ExtraStartDropTime : 0;
    // The extra time goes into this first countdown only; the two stored patience values stay
    // without it.
    m_PatienceCountdown = (IsTableGroup() ? m_WaitPatience : m_QueuePatience) + extraTime;
}

void CustomerGroup::CreateMembers(const PeopleDescription& description, GridNode* spawnNode)
{
    const int32_t count = m_Spawn.GetMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        // With 2 men in a group of 3, members 0 and 1 become male and member 2 female.
        const std::string sex = i < m_Spawn.male ? "MALE_" : "FEMALE_";
        auto* member = new Customer(this, "INGAME_CUSTOMER_" + sex + m_Spawn.type);
        m_Members.push_back(member);
        if (g_PeopleManager)
            g_PeopleManager->AddPerson(member);
        member->SetAlpha(0.0f);
        member->SetButtX(description.buttOffsetX);
        member->SetButtY(description.buttOffsetY);
        member->SetMoodIconPosition(description.moodOffsetX, description.moodOffsetY);
        member->SetMoodOffsetY(description.moodOffsetY);
        member->SetMoodOffsetSitY(description.moodOffsetSitY);
        member->SetWalkTimePerNode(description.walkSpeed);
        member->SetCurrentNode(spawnNode);
        if (m_PeopleLayer)
            Qor2::GameNode::SetParent(member, m_PeopleLayer);
        if (spawnNode)
            member->Reposition(spawnNode->GetScreenCenterX(), spawnNode->GetScreenCenterYZ());
    }
}

void CustomerGroup::CreateOrder()
{
    m_Order = new Order();
    m_Order->SetMoodIndicator(m_Mood);
    m_Order->SetPosition(0.0f, GetConstantFloat(IsTableGroup() ? "ORDER_ON_TABLE_OFFSET" : "ORDER_ON_CUSTOMER_OFFSET"));
    m_Order->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    m_Order->SetAlpha(0.0f);
    BuildOrder(m_Spawn.order, m_Spawn.noOrder, !IsTableGroup());
}

void CustomerGroup::CreateThinkIcon()
{
    // Copies the balloon's position, so the order must already exist.
    m_ThinkIcon = new Qor2::Sprite(m_Order->GetX(), m_Order->GetY(), FindImage("INGAME_THINK_ICON", "ingame"));
    m_ThinkIcon->SetAlpha(0.0f);
    m_ThinkIcon->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    // A frame time of 0 would step frames for ever.
    const int32_t frameTime = std::max(GetConstantInteger("GROUP_THINK_DOTS_DURATION_PER_DOT"), 1);
    m_ThinkIcon->AddModifier(new Qor2::ModifierFrame(frameTime, -1, Qor2::FRAME_FORWARD, false), true);
}

void CustomerGroup::CreateEatingLoop()
{
    const std::string name = "SOUND_CUSTOMER_EATING_LOOP_" + std::to_string(GameRandom::Below(kEatingLoops));
    m_EatingLoopSound = new Qor2::SoundNode(FindSound(name, "sound"), name);
}

void CustomerGroup::OnClick()
{
    // Only counter groups are served by clicking a person; the second test protects front() on an
    // empty list.
    if (IsTableGroup() || m_Members.empty())
        return;
    Customer* first = m_Members.front();
    // Selection doubles as the mark that a serve task was queued, so a second click does not queue
    // another.
    if (first->IsSelected())
        return;
    if (g_TaskManager)
        g_TaskManager->QueueServeCustomersTask(this);
    first->SetSelected(true);
}

void CustomerGroup::SetMembersClickable(bool clickable)
{
    for (Customer* member : m_Members) {
        // Deselecting also re-arms OnClick, which ignores a first member that is still selected.
        member->SetSelected(false);
        member->SetClickable(clickable);
    }
}
