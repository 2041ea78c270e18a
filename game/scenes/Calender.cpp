/*
 * Shows how far the player has come in one restaurant and lets a day be picked. The constructor
 * collects the switches and backgrounds by name into lists indexed by day from 0; Refresh then
 * sets them from the current player's progress, and the expert marks and mouse indicator follow. A
 * click comes in through OnDaySelected, which refreshes for the new day, animates the indicator if
 * it changed and passes the click to the calendar's own handler. Scripts reach SetEnabled through
 * the registered class.
 */
#include "game/scenes/Calender.h"

#include "engine/core/NumberText.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierVisible.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scenes/SpecialSwitch.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"

#include <lua.hpp>

namespace {

constexpr float kMarkX = -1.0f;
constexpr float kMarkY = -9.0f;
// The indicator rests on its last frame of the caught look.
constexpr int32_t kMouseRestFrame = 2;
constexpr float kBurstX = 10.0f;
constexpr float kBurstY = 10.0f;

// Guards the score tables, which are indexed directly: a restaurant of -1 or a day equal to
// kNumDaysPerRestaurant must not reach them.
bool IsCareerDay(int32_t restaurant, int32_t day)
{
    return restaurant >= 0 && restaurant < kNumRestaurants && day >= 0 && day < kNumDaysPerRestaurant;
}

// The expert target was reached: the stored target is set (a day never won
// keeps 0) and the best score is at least that.
bool HasExpertMark(const BrunchleyPlayer& player, int32_t restaurant, int32_t day)
{
    if (!IsCareerDay(restaurant, day))
        return false;
    // With a target of 500, a best score of 500 earns the mark and 499 does not; a target of 0
    // never does, even though a score of 0 would reach it.
    const int32_t target = player.m_CareerExpertScores[restaurant][day];
    return target > 0 && player.m_CareerScores[restaurant][day] >= target;
}

} // namespace

Calender::Calender(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::Sprite(node)
{
    // The callback gets a bare void*, and this class has two bases, so the pointer is turned into
    // a GameNode* first; OnDaySelected casts back through exactly that type.
    void* self = static_cast<Qor2::GameNode*>(this);
    for (int32_t n = 1; n <= kNumDaysPerRestaurant; ++n) {
        auto* day = FindSceneChild<SpecialSwitch>(this, "DAY" + Qor2::IntToString(n));
        if (day) {
            // Names count from 1 and tags from 0: "DAY1" carries tag 0, the day index that
            // OnDaySelected reads back.
            day->SetTag(n - 1);
            day->SetMethod(self, &Calender::OnDaySelected);
        }
        // A child that is not found still takes its place as null, so list position and day index
        // stay equal.
        m_DaySwitches.emplace_back(day);
        auto* background = FindSceneChild<Qor2::Sprite>(this, "BG" + Qor2::IntToString(n));
        if (background)
            background->SetTag(n - 1);
        m_DayBackgrounds.emplace_back(background);
    }
    m_MouseIndicator = FindSceneChild<Qor2::Sprite>(this, "MOUSE");
    static const luaL_Reg functions[] = {
        { "enabled", &Calender::ScriptEnabled },
        { "isEnabled", &Calender::ScriptEnabled },
        { "setEnabled", &Calender::ScriptSetEnabled },
        { nullptr, nullptr },
    };
    SetupScriptClass("", this, "kora.Calender", "kora.Sprite", "Calender", functions);
}

Calender::~Calender() = default;

SpecialSwitch* Calender::GetDaySwitch(int32_t day) const
{
    return day >= 0 && day < static_cast<int32_t>(m_DaySwitches.size()) ? m_DaySwitches[static_cast<size_t>(day)].Get()
                                                                        : nullptr;
}

Qor2::Sprite* Calender::GetDayBackground(int32_t day) const
{
    return day >= 0 && day < static_cast<int32_t>(m_DayBackgrounds.size())
        ? m_DayBackgrounds[static_cast<size_t>(day)].Get()
        : nullptr;
}

int32_t Calender::LastOpenDay(int32_t restaurant)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return 0;
    if (restaurant < 0)
        restaurant = player->GetCurrentRestaurantIndex();
    // The day count is one past the last index, so in a restaurant that is not the furthest all
    // days pass the test i <= lastOpen and all backgrounds pass i <= lastOpen - 1.
    return restaurant == player->m_LastRestaurantIdx ? player->m_LastDayIdx : kNumDaysPerRestaurant;
}

void Calender::Refresh(int32_t restaurant, int32_t day, const boost::shared_ptr<EndLevelInfo>& record)
{
    // Stored before the helpers run, because both of them read m_Restaurant.
    m_SelectedDay = day;
    m_Restaurant = restaurant;
    if (SpecialSwitch* selected = GetDaySwitch(day))
        selected->SetChecked(true);
    const int32_t lastOpen = LastOpenDay(restaurant);
    for (int32_t i = 0; i < kNumDaysPerRestaurant; ++i) {
        // With lastOpen 3, "DAY1" to "DAY4" can be picked while "BG1" to "BG3" show as done: the
        // last open day is still to be won.
        if (SpecialSwitch* daySwitch = GetDaySwitch(i))
            daySwitch->SetEnabled(i <= lastOpen);
        if (Qor2::Sprite* background = GetDayBackground(i))
            background->SetVisible(i <= lastOpen - 1);
    }
    UpdateExpertMarks(record);
    UpdateMouseIndicator(day);
}

Qor2::Sprite* Calender::AddExpertMark(int32_t day)
{
    Qor2::Sprite* background = GetDayBackground(day);
    const boost::shared_ptr<Qor2::Image> image
        = background ? FindSceneImage(kExpertMark, SceneInterstitial::kSection) : nullptr;
    if (!image)
        return nullptr;
    auto* mark = new Qor2::Sprite(kMarkX, kMarkY, image);
    background->AddChild(mark);
    return mark;
}

void Calender::UpdateExpertMarks(const boost::shared_ptr<EndLevelInfo>& record)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    const int32_t restaurant = m_Restaurant < 0 ? player->GetCurrentRestaurantIndex() : m_Restaurant;
    for (int32_t i = 0; i < kNumDaysPerRestaurant; ++i) {
        // Old marks go first, so repeated refreshes do not stack them.
        if (Qor2::Sprite* background = GetDayBackground(i))
            background->RemoveAllChildren();
        if (HasExpertMark(*player, restaurant, i))
            AddExpertMark(i);
    }
    if (!record || record->m_ExpertReachedBefore || !HasExpertMark(*player, record->m_Restaurant, record->m_Day))
        return;
    // Reached for the first time on this day: the mark arrives after the
    // panel has told it.
    if (Qor2::Sprite* background = GetDayBackground(record->m_Day))
        background->RemoveAllChildren();
    Qor2::Sprite* mark = AddExpertMark(record->m_Day);
    if (!mark)
        return;
    // Hidden at first, held back by the delay of 3500 ms, then faded in over 400 ms, so the mark
    // stands fully visible after about 3900 ms.
    mark->SetAlpha(0.0f);
    AppendModifier(*mark, new Qor2::ModifierDelay(kMarkDelay), Qor2::MODIFIER_BLOCKING);
    Qor2::Modifier* fade = AppendModifier(*mark, new Qor2::ModifierAlpha(1.0f, kMarkFade));
    CreateSparkleBurst(mark, kBurstX, kBurstY, fade);
}

void Calender::UpdateMouseIndicator(int32_t day)
{
    if (!m_MouseIndicator)
        return;
    // Drops an animation still running from an earlier pick, which could otherwise hide the
    // indicator or change its frame after this.
    m_MouseIndicator->RemoveModifiers();
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const BrunchleyTrophyManager* trophies = player ? player->GetTrophyManager() : nullptr;
    m_MouseIndicator->SetVisible(trophies && !trophies->IsMouseUncaught(m_Restaurant, day));
    m_MouseIndicator->SetCurrentFrame(kMouseRestFrame);
}

void Calender::AnimateMouseIndicator(bool wasVisible)
{
    if (!m_MouseIndicator || wasVisible == m_MouseIndicator->IsVisible())
        return;
    if (wasVisible) {
        // The caught mouse runs off before the indicator goes.
        m_MouseIndicator->SetVisible(true);
        // The hide waits behind the blocking frame run; without that the indicator would vanish
        // before it has moved.
        AppendModifier(*m_MouseIndicator,
            new Qor2::ModifierFrame(kMouseFrameTime, kMouseRestFrame, 0, 1, Qor2::FRAME_BACKWARD, false),
            Qor2::MODIFIER_BLOCKING);
        AppendModifier(*m_MouseIndicator, new Qor2::ModifierVisible(Qor2::VISIBLE_HIDE));
        return;
    }
    m_MouseIndicator->SetCurrentFrame(0);
    AppendModifier(*m_MouseIndicator, new Qor2::ModifierFrame(kMouseFrameTime, 1, Qor2::FRAME_FORWARD, false));
}

void Calender::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    for (const Qor2::SmartPtr<SpecialSwitch>& day : m_DaySwitches) {
        // Days closed by Refresh are left alone, so enabling the calendar does not make them
        // clickable.
        if (day && day->IsEnabled())
            day->SetClickableState(enabled);
    }
}

int32_t Calender::OnDaySelected(void* calender, void* daySwitch)
{
    auto* self = dynamic_cast<Calender*>(static_cast<Qor2::GameNode*>(calender));
    auto* day = dynamic_cast<SpecialSwitch*>(static_cast<Qor2::GameNode*>(daySwitch));
    if (!self || !day)
        return 0;
    // Must be read before Refresh, which overwrites the visibility.
    const bool wasVisible = self->m_MouseIndicator && self->m_MouseIndicator->IsVisible();
    // No record is passed, so a pick does not replay the first-time mark.
    self->Refresh(self->m_Restaurant, day->GetTag(), nullptr);
    self->AnimateMouseIndicator(wasVisible);
    self->InvokeIfSet(daySwitch);
    return 0;
}

int Calender::ScriptEnabled(lua_State* raw)
{
    if (!dynamic_cast<Calender*>(Qor2::GameNode::GetScriptSelf(raw, 1)))
        return luaL_argerror(raw, 1, "not a Calender");
    lua_pushboolean(raw, 1);
    return 1;
}

int Calender::ScriptSetEnabled(lua_State* raw)
{
    if (lua_gettop(raw) < 2)
        return luaL_error(raw, "value expected");
    auto* calender = dynamic_cast<Calender*>(Qor2::GameNode::GetScriptSelf(raw, 1));
    if (!calender)
        return luaL_argerror(raw, 1, "not a Calender");
    // By Lua's rules nil and false disable, while other values, even 0, enable.
    calender->SetEnabled(lua_toboolean(raw, 2) != 0);
    return 0;
}

Qor2::BaseObject* Calender::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Calender(node);
}
