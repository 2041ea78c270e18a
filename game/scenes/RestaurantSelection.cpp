/*
 * Runs the map's row of restaurant switches, their locks, the unlock animation and the snow behind
 * them. The constructor leaves the switches hidden and without input until ShowProgress opens them
 * as far as the current player has come. A click reaches OnSwitchClicked, which stores the choice
 * in m_Selected and passes the click on to the handler set on this object. PlayUnlockAnimation
 * works on the lock that an earlier ShowProgress placed, and ends by calling ShowProgress again to
 * settle the final state.
 */
#include "game/scenes/RestaurantSelection.h"

#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/gui/Label.h"
#include "engine/gui/Switch.h"
#include "engine/resources/Mask.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierMethodParam.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ModifierChain.h"

#include <lua.hpp>

#include <algorithm>

namespace {

constexpr int32_t kLastRestaurant = kNumRestaurants - 1;
constexpr int32_t kInitialFlakes = 50;
constexpr float kSnowY = -50.0f;
constexpr float kSnowWidth = 800.0f;
constexpr float kSnowHeight = 68.0f;
constexpr int32_t kInitialFlakeRows = 70;
constexpr float kNewFlakeY = -10.0f;
constexpr int32_t kFlakeIntervalMin = 50;
constexpr int32_t kFlakeIntervalSpread = 100;
constexpr float kFlakeFall = 200.0f;
constexpr int32_t kFlakeDrift = 15;
constexpr int32_t kFlakeFallMin = 4000;
constexpr int32_t kFlakeFallSpread = 2500;
constexpr int32_t kLockWait = 400;
constexpr int32_t kLockFade = 500;
constexpr int32_t kUnlockFade = 900;
constexpr int32_t kUnlockDone = 1200;

int32_t FurthestRestaurant()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // The clamp keeps a stored index usable for the switches: -1 becomes 0, and one past the end
    // becomes the last restaurant. Without a player only the first is open.
    return player ? std::clamp(player->m_LastRestaurantIdx, 0, kLastRestaurant) : 0;
}

void EnableSwitch(Qor2::Button& button, bool enabled)
{
    button.SetEnabled(enabled);
}

} // namespace

RestaurantSelection::RestaurantSelection(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::Sprite(node)
{
    // The handler casts its void pointer back to GameNode, so the pointer must be a GameNode
    // before it loses its type; with two base classes another base could have a different address.
    void* self = static_cast<Qor2::GameNode*>(this);
    for (int32_t i = 0; i < kNumRestaurants; ++i) {
        auto* restaurant = FindSceneChild<Qor2::Switch>(this, "REST" + Qor2::IntToString(i + 1));
        // An absent switch is stored as null, so that a position in the list stays equal to the
        // restaurant's index.
        m_Switches.emplace_back(restaurant);
        if (!restaurant)
            continue;
        // OnSwitchClicked reads this tag to learn which restaurant was picked.
        restaurant->SetTag(i);
        restaurant->SetMethod(self, &RestaurantSelection::OnSwitchClicked);
        restaurant->SetEnabled(false);
        restaurant->SetClickableState(false);
        restaurant->SetAlpha(0.0f);
    }
    // The strip that shows runs from y -50 to -50 + 68 = 18, so a flake at y 60 in the layer
    // stands at 10 and can still be seen.
    m_SnowLayer = new Qor2::Sprite(0.0f, kSnowY, 0.0f, 0.0f);
    // The clip is given in this selection's coordinates.
    m_SnowLayer->SetClipRect(0.0f, kSnowY, kSnowWidth, kSnowHeight);
    AddChild(m_SnowLayer.Get());
    // The snow must be the first child to lie behind the switches; when it is the only child it
    // already is, and is not moved behind itself.
    if (GetFirstChild() != m_SnowLayer.Get())
        Qor2::GameNode::MoveBehind(m_SnowLayer.Get(), GetFirstChild());
    const int32_t width = static_cast<int32_t>(GetWidth());
    // Fills the strip at once, so the snow does not begin with an empty sky.
    for (int32_t i = 0; i < kInitialFlakes; ++i)
        SpawnSnowflake(
            static_cast<float>(GameRandom::Below(width)), static_cast<float>(GameRandom::Below(kInitialFlakeRows)));
    static const luaL_Reg functions[] = {
        { "enabled", &RestaurantSelection::ScriptEnabled },
        { "isEnabled", &RestaurantSelection::ScriptEnabled },
        { "setEnabled", &RestaurantSelection::ScriptSetEnabled },
        { nullptr, nullptr },
    };
    SetupScriptClass("", this, "kora.RestaurantSelection", "kora.Sprite", "RestaurantSelection", functions);
}

RestaurantSelection::~RestaurantSelection() = default;

Qor2::Switch* RestaurantSelection::GetSwitch(int32_t restaurant) const
{
    return restaurant >= 0 && restaurant < static_cast<int32_t>(m_Switches.size())
        ? m_Switches[static_cast<size_t>(restaurant)].Get()
        : nullptr;
}

void RestaurantSelection::SpawnSnowflake(float x, float y)
{
    const boost::shared_ptr<Qor2::Image> image = FindSceneImage(kSnowflake, SceneInterstitial::kSection);
    if (!image)
        return;
    auto* flake = new Qor2::Sprite(x, y, image);
    // Gives scales from 0.03 up to 0.22.
    flake->SetScale(static_cast<float>(3 + GameRandom::Below(20)) / 100.0f);
    m_SnowLayer->AddChild(flake);
    const float drift = static_cast<float>(GameRandom::Below(kFlakeDrift));
    // The flake leaves the layer when its fall ends. With a fall of 4 to 6.5 seconds and a new
    // flake about every 100 ms, roughly 40 to 65 exist at a time, near the 50 of the start.
    AppendModifier(*flake,
        new Qor2::ModifierLocationLine(
            kFlakeFallMin + GameRandom::Below(kFlakeFallSpread), -drift, kFlakeFall, true, Qor2::EASING_LINEAR),
        Qor2::MODIFIER_REMOVE_CLIENT);
}

void RestaurantSelection::Update(int32_t elapsedMs)
{
    Qor2::Sprite::Update(elapsedMs);
    m_SnowTimer -= elapsedMs;
    if (m_SnowTimer > 0)
        return;
    // The interval is added to the remainder, so lateness is carried over: 20 ms left and 50 ms
    // elapsed give -30, and an interval of 100 makes 70. One update makes at most one flake, so
    // after a long pause the next updates make one each until the timer is positive again.
    m_SnowTimer += kFlakeIntervalMin + GameRandom::Below(kFlakeIntervalSpread);
    SpawnSnowflake(static_cast<float>(GameRandom::Below(static_cast<int32_t>(GetWidth()))), kNewFlakeY);
}

int32_t RestaurantSelection::ProgressPercent(int32_t furthestRestaurant, int32_t furthestDay)
{
    // Multiplies before dividing, so no part is lost early: restaurant 2 and day 3 give (3 + 20) *
    // 100 / 50 = 46.
    return std::min(100, (furthestDay + kNumDaysPerRestaurant * furthestRestaurant) * 100 / 50);
}

void RestaurantSelection::ShowProgress(int32_t selected)
{
    m_Selected = selected;
    const int32_t furthest = FurthestRestaurant();
    for (int32_t i = 0; i < kNumRestaurants; ++i) {
        Qor2::Switch* restaurant = GetSwitch(i);
        if (!restaurant)
            continue;
        const bool open = i <= furthest;
        // Drops the locks of an earlier call, which would otherwise pile up, and the copy that
        // PlayUnlockAnimation adds.
        restaurant->RemoveAllChildren();
        // The lock picture shows at full strength on a switch that is not.
        restaurant->SetRenderFlag(Qor2::RENDER_FLAG_PASS_ALPHA, false);
        restaurant->SetEnabled(open);
        restaurant->SetClickableState(open);
        restaurant->SetAlpha(open ? 1.0f : 0.0f);
        // Places the switches at x 80, 240, 400 and so on.
        restaurant->SetX(kFirstX + kSpacing * static_cast<float>(i));
        if (const boost::shared_ptr<Qor2::Mask>& mask = restaurant->GetMask(); mask && !mask->IsLoaded())
            mask->Load();
        if (open)
            continue;
        // Without its picture the lock still stands, so the unlock's steps run.
        Qor2::Sprite* lock = NewSceneSprite(kLockPicture, SceneInterstitial::kSection);
        lock->SetAnchorPointType(Qor2::ANCHOR_CENTER);
        restaurant->AddChild(lock);
    }
    if (Qor2::Switch* shown = GetSwitch(selected)) {
        shown->SetChecked(true);
        Qor2::GameNode::SetParent(shown, this);
    }
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (auto* label = FindSceneChild<Qor2::Label>(this, "LABEL_PROGRESS"); label && player) {
        // Takes the player's stored numbers without the clamp, as ProgressPercent caps the result
        // itself.
        label->SetText(Qor2::IntToString(ProgressPercent(player->m_LastRestaurantIdx, player->m_LastDayIdx)) + "% "
            + Qor2::GetText("TEXT_LEVEL_PROGRESSION"));
    }
}

void RestaurantSelection::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    for (const Qor2::SmartPtr<Qor2::Switch>& restaurant : m_Switches) {
        // Locked switches are passed over, so turning input on again does not open them. A later
        // ShowProgress makes the open switches clickable whatever this flag says.
        if (restaurant && restaurant->IsEnabled())
            restaurant->SetClickableState(enabled);
    }
}

void RestaurantSelection::PlayUnlockAnimation()
{
    const int32_t furthest = FurthestRestaurant();
    Qor2::Switch* opened = GetSwitch(furthest);
    // The copy is a plain sprite at the switch's own origin. It goes when OnUnlockDone has
    // ShowProgress remove the children.
    if (furthest == 3 && opened) {
        auto* copy = new Qor2::Sprite(*opened);
        copy->SetPosition(0.0f, 0.0f);
        opened->AddChild(copy);
    }
    // The first child is the lock only if ShowProgress last ran while this restaurant was still
    // closed. With no child there is no fade, and just the closing delay runs.
    if (opened && opened->GetFirstChild()) {
        Qor2::GameNode& lock = *opened->GetFirstChild();
        // Each node works through its own list, so the three chains run side by side: the lock
        // waits 400 ms and fades for 500, the switch fades in over the same 900, and the end
        // follows at 1200.
        AppendModifier(lock, new Qor2::ModifierDelay(kLockWait), Qor2::MODIFIER_BLOCKING);
        AppendModifier(
            lock, new Qor2::ModifierAlpha(0.0f, kLockFade), Qor2::MODIFIER_BLOCKING | Qor2::MODIFIER_REMOVE_CLIENT);
        AppendModifier(*opened, new Qor2::ModifierAlpha(1.0f, kUnlockFade), Qor2::MODIFIER_BLOCKING);
        // Stands behind the blocking fade, so the switch is enabled only when it has fully
        // appeared.
        AppendModifier(*opened, Qor2::ModifierMethodParam<Qor2::Button, bool>::Create(opened, true, &EnableSwitch));
    }
    AppendModifier(*this, new Qor2::ModifierDelay(kUnlockDone), Qor2::MODIFIER_BLOCKING);
    // The 0 merely fills the parameter that the modifier passes on; the lambda ignores it.
    AppendModifier(*this,
        Qor2::ModifierMethodParam<RestaurantSelection, int32_t>::Create(
            this, 0, [](RestaurantSelection& selection, int32_t) { selection.OnUnlockDone(); }));
}

void RestaurantSelection::OnUnlockDone()
{
    ShowProgress(m_Selected);
}

int32_t RestaurantSelection::OnSwitchClicked(void* selection, void* restaurantSwitch)
{
    auto* self = dynamic_cast<RestaurantSelection*>(static_cast<Qor2::GameNode*>(selection));
    auto* picked = dynamic_cast<Qor2::Switch*>(static_cast<Qor2::GameNode*>(restaurantSwitch));
    if (!self || !picked)
        return 0;
    // The highlight stays on the old restaurant until the map script asks
    // for "updateObjects".
    if (Qor2::Switch* previous = self->GetSwitch(self->m_Selected)) {
        // Picking the selected restaurant again brings the same switch here, and it takes no
        // clicks until ShowProgress or SetEnabled restores them.
        previous->SetClickableState(false);
        previous->SetChecked(true);
    }
    // Stored before the handler runs, so a handler that asks GetSelected gets the new restaurant.
    self->m_Selected = picked->GetTag();
    Qor2::GameNode::SetParent(picked, self);
    self->InvokeIfSet(restaurantSwitch);
    return 0;
}

int RestaurantSelection::ScriptEnabled(lua_State* raw)
{
    auto* selection = dynamic_cast<RestaurantSelection*>(Qor2::GameNode::GetScriptSelf(raw, 1));
    if (!selection)
        return luaL_argerror(raw, 1, "not a RestaurantSelection");
    lua_pushboolean(raw, selection->m_Enabled ? 1 : 0);
    return 1;
}

int RestaurantSelection::ScriptSetEnabled(lua_State* raw)
{
    // An absent argument would read as false and turn the input off without a word, so it raises
    // an error. An explicit nil counts as a value and means false.
    if (lua_gettop(raw) < 2)
        return luaL_error(raw, "value expected");
    auto* selection = dynamic_cast<RestaurantSelection*>(Qor2::GameNode::GetScriptSelf(raw, 1));
    if (!selection)
        return luaL_argerror(raw, 1, "not a RestaurantSelection");
    selection->SetEnabled(lua_toboolean(raw, 2) != 0);
    return 0;
}

Qor2::BaseObject* RestaurantSelection::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new RestaurantSelection(node);
}
