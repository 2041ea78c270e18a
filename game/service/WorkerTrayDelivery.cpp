// The tray's carried side: made products flying into their places, arrival,
// the hints the tray raises and retires, and items leaving the tray.
#include "game/service/WorkerTray.h"

#include "engine/graphics/Polygon.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierFrame.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/HintManager.h"
#include "game/service/IconManager.h"
#include "game/world/Level.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int32_t kFlightMs = 300;
constexpr int32_t kFlightSteps = 8;
constexpr float kFlightLift = 75.0f;
constexpr int32_t kThrownExtraMs = 200;
constexpr int32_t kCrossFadeMs = 200;
constexpr float kGrowth = 10.0f;
constexpr int32_t kUnwantedHint = 2;
constexpr float kUnwantedHintLift = 20.0f;

// The first rule of the restaurant whose prefix begins the arrived product's
// name retires its hints.
struct RetireRule {
    int32_t restaurant;
    std::vector<const char*> prefixes;
    std::vector<int32_t> hints;
};

// Built on the first call and kept from then on, so the returned reference stays valid.
const std::vector<RetireRule>& RetireRules()
{
    static const std::vector<RetireRule> rules {
        { 2, { "MEAT" }, { 46, 47, 48 } },
        { 3, { "CARPACCIO" }, { 87, 88 } },
        { 3, { "LASAGNE", "PORTOBELLO" }, { 89, 90, 91 } },
        { 3, { "FISH_READY", "MEAT_READY" }, { 92, 93, 94 } },
        { 4, { "POPCORN" }, { 99, 100 } },
    };
    return rules;
}

// Days whose own script explains surplus products: (restaurant, day).
constexpr std::pair<int32_t, int32_t> kQuietUnwantedDays[]
    = { { 0, 3 }, { 1, 3 }, { 2, 4 }, { 2, 9 }, { 3, 3 }, { 4, 3 } };

bool StartsWith(const std::string& name, const char* prefix)
{
    // Searching backwards from position 0 can match nowhere but at the start, so the rest of the
    // name is not scanned.
    return name.rfind(prefix, 0) == 0;
}

boost::shared_ptr<Qor2::Image> ProductIcon(const std::string& name)
{
    return g_IconManager ? g_IconManager->GetProductIcon(name, "") : boost::shared_ptr<Qor2::Image>();
}

// The pointer must really be a Qor2::Modifier; the cast cannot check it.
Qor2::GameNode* ClientOf(void* modifier)
{
    return modifier ? static_cast<Qor2::Modifier*>(modifier)->GetClient() : nullptr;
}

// Runs when a flight is over. The name travels on the flying sprite, where FlyProductToTray put
// it, and the tray is looked up anew because it may be gone by then.
int32_t ArrivalPathEnd(void*, void* modifier)
{
    const Qor2::GameNode* flyer = ClientOf(modifier);
    if (flyer && g_WorkerTray)
        g_WorkerTray->OnProductArrived(flyer->GetName());
    return 0;
}

int32_t RemoveFinished(void*, void* modifier)
{
    if (Qor2::GameNode* icon = ClientOf(modifier); icon && g_WorkerTray)
        g_WorkerTray->OnRemoveFinished(icon);
    return 0;
}

// The restaurant is compared first, so one name can retire different hints: MEAT_READY retires 46
// to 48 in restaurant 2, by the prefix MEAT, and 92 to 94 in restaurant 3. The search stops at the
// first matching rule.
void RetireProductHints(const std::string& name)
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    const int32_t restaurant = player->GetCurrentRestaurantIndex();
    for (const RetireRule& rule : RetireRules()) {
        if (rule.restaurant != restaurant
            || std::none_of(rule.prefixes.begin(), rule.prefixes.end(),
                [&name](const char* prefix) { return StartsWith(name, prefix); }))
            continue;
        for (int32_t hint : rule.hints)
            player->SetNeverShowHint(hint);
        return;
    }
}

} // namespace

bool WorkerTray::DeliverProduct(Product* product)
{
    if (!product)
        return false;
    const auto item = std::find_if(m_Items.begin(), m_Items.end(), [](const TrayItem& candidate) {
        return candidate.queuedstate != QUEUED_STATE_NOT_QUEUED && !candidate.animating;
    });
    if (item == m_Items.end())
        return false;
    // Set before the flight starts, for two reasons: a second delivery during the flight then goes
    // to the next ordered item, and OnProductArrived, which may be called at once, looks for an
    // item with this flag.
    item->animating = true;
    // What was ordered gives way to what was made, and the item takes its name and picture from
    // the delivered product.
    item->ClearProducts();
    item->AddProduct(product);
    ShowItemPicture(*item);
    FlyProductToTray(*product, *item, static_cast<int32_t>(item - m_Items.begin()));
    return true;
}

void WorkerTray::FlyProductToTray(Product& product, const TrayItem& item, int32_t index)
{
    const Level* level = GetRunningLevel();
    Qor2::GameNode* layer = level ? level->GetLayer(GAMELAYER_OVERLAY) : nullptr;
    // Without a day to fly over, the product is on the tray at once.
    if (!layer) {
        OnProductArrived(item.name);
        return;
    }
    auto* flyer = new Qor2::Sprite(0.0f, 0.0f, ProductIcon(item.name));
    flyer->SetName(item.name);
    flyer->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    Qor2::GameNode::SetParent(flyer, layer);

    // The flight starts at the product's middle: its left edge cut to a whole pixel, plus half its
    // width. At screen x 100.7 with anchor 20 and width 40 that is 80 + 20 = 100.
    const float startX = std::trunc(product.GetScreenX() - product.GetAnchorX()) + product.GetWidth() / 2.0f;
    const float startY = std::trunc(product.GetScreenY() - product.GetAnchorY()) + product.GetHeight() / 2.0f;
    // With the tray at x 100, a left end of 20 and places of 50, index 1 ends at 100 + 70 + 25 =
    // 195, the middle of the second place.
    const float endX = GetX() + static_cast<float>(m_LeftWidth + index * m_PlaceWidth) + 0.5f * m_PlaceWidth;
    const float endY = GetY();
    const Qor2::SmartPtr<Qor2::PolygonF> path(new Qor2::PolygonF());
    path->SetClosed(false);
    path->AddPoint(startX, startY);
    // The middle point lies 75 above the higher end, and smaller y is higher: from y 300 to y 560
    // the path rises to a point at 225 before it drops.
    path->AddPoint((startX + endX) / 2.0f, std::min(startY, endY) - kFlightLift);
    path->AddPoint(endX, endY);
    path->SmoothRange(*path, 2, kFlightSteps, true);
    flyer->SetPosition(startX, startY);
    AppendModifier(*flyer, new Qor2::ModifierLocationPolygonicPath(path.Get(), kFlightMs, Qor2::EASING_LINEAR),
        Qor2::MODIFIER_BLOCKING);
    // Queued behind the blocking path, so the arrival is reported when the flight is over; the
    // flag then removes the flying sprite, and the item's own icon remains.
    AppendModifier(
        *flyer, new Qor2::ModifierFunction("OnArrivalPathEnd", flyer, &ArrivalPathEnd), Qor2::MODIFIER_REMOVE_CLIENT);
    PlayGameSound("SOUND_TRAY_THROW", "sound");
}

// The name serves the trophies and the hints; the item is found by its state, as the first one
// that is in flight and finished. If the tray was emptied during the flight, there is no such item
// and the call ends after the sound.
void WorkerTray::OnProductArrived(const std::string& name)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (player && player->GetTrophyManager())
        player->GetTrophyManager()->CheckProductsPrepared(name);
    RetireProductHints(name);
    // A newly arrived product breaks the serving chain.
    m_LastOrderChain = false;
    PlayGameSound("SOUND_TRAY_READY", "sound");
    const auto item = std::find_if(m_Items.begin(), m_Items.end(), [](const TrayItem& candidate) {
        return candidate.queuedstate != QUEUED_STATE_NOT_QUEUED && candidate.animating && candidate.finished;
    });
    if (item == m_Items.end())
        return;
    item->animating = false;
    item->queuedstate = QUEUED_STATE_NOT_QUEUED;
    m_QueuedBlink->RemoveTarget(item->icon);
    // The blink may have left the icon half faded, so full alpha is restored once the icon is off
    // it.
    item->icon->SetAlpha(1.0f);
    if (item->highlight) {
        AppendModifier(
            *item->highlight, new Qor2::ModifierBlink(100, 0.0f, 1.0f, 100, 100, 0, 3), Qor2::MODIFIER_BLOCKING);
    }
    CheckUnwantedHint();
}

void WorkerTray::CheckUnwantedHint()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    const std::pair<int32_t, int32_t> today { player->GetCurrentRestaurantIndex(), player->GetCurrentDayIndex() };
    if (std::find(std::begin(kQuietUnwantedDays), std::end(kQuietUnwantedDays), today) != std::end(kQuietUnwantedDays))
        return;
    // The surplus count comes after the player's own setting, so a hint that is not to be shown
    // costs no search of the tray.
    if (!player->ShouldShowHint(kUnwantedHint) || !HoldsUnwantedProduct() || !g_HintManager)
        return;
    g_HintManager->OpenHint(kUnwantedHint, GetScreenX() + 0.5f * GetWidth(), GetScreenY() - kUnwantedHintLift, false);
}

bool WorkerTray::HoldsUnwantedProduct() const
{
    // A lone ingredient waiting for the rest of its dish bears a name no
    // order holds: it is judged as the dish, which leaves the check once
    // the next ingredient joins it.
    return std::any_of(m_Items.begin(), m_Items.end(), [this](const TrayItem& item) {
        // Without a people manager nothing counts as wanted, so a single resting product is
        // already one too many.
        const int32_t wanted = g_PeopleManager ? g_PeopleManager->CountOrderedProduct(item.name) : 0;
        // Three resting products of a name against two ordered make a surplus; two against two do
        // not. One item still being watched is enough to raise it, even if the others of that name
        // are not.
        return item.checkunwanted && item.finished && CountProduct(item.name) > wanted;
    });
}

bool WorkerTray::OnClick(float x, float y)
{
    const Level* level = GetRunningLevel();
    if (!level || !level->IsDayStarted())
        return false;
    const auto item = std::find_if(m_Items.begin(), m_Items.end(), [x, y](const TrayItem& candidate) {
        // A leaving item is animating too, so a second click on it during the fade neither counts
        // nor calls the hook again.
        return candidate.queuedstate == QUEUED_STATE_NOT_QUEUED && !candidate.animating && candidate.visibleontray
            && candidate.icon->IsInside(x, y);
    });
    if (item == m_Items.end())
        return false;
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        player->SetNeverShowHint(kUnwantedHint);
    ++GetRunningLevel()->GetStatistics().m_ProductsThrownAway;
    // The hook may change the tray; the item is found again by its icon.
    Qor2::Sprite* icon = item->icon;
    // A copy, because the item it comes from may be gone or moved once the hook has run.
    const std::string name = item->name;
    if (g_ScriptHost)
        g_ScriptHost->CallHook(ScriptHooks::kOnRemoveProductFromTray, name);
    const auto again = std::find_if(
        m_Items.begin(), m_Items.end(), [icon](const TrayItem& candidate) { return candidate.icon == icon; });
    // The hook may have sent the item away itself; a second fade on the same icon is avoided by
    // this test.
    if (again != m_Items.end() && !again->removing)
        AnimateItemAway(*again, true);
    return true;
}

void WorkerTray::OnHover(float x, float y)
{
    // Goes through the whole list instead of stopping at a hit, because the same pass darkens the
    // item the mouse has just left.
    for (TrayItem& item : m_Items) {
        if (item.queuedstate != QUEUED_STATE_NOT_QUEUED || item.animating || !item.visibleontray || !item.highlight)
            continue;
        item.highlight->SetAlpha(item.icon->IsInside(x, y) ? 1.0f : 0.0f);
    }
}

// Starts the departure without taking the item off the list: it keeps its place until the fade
// ends and RemoveFinished reports back. The two flags set here keep it out of clicks, hovering and
// counts meanwhile.
void WorkerTray::AnimateItemAway(TrayItem& item, bool thrown)
{
    if (!item.icon)
        return;
    Qor2::Sprite& icon = *item.icon;
    icon.RemoveAllChildren();
    // The highlight was one of the children just removed, so the pointer must not be used again.
    item.highlight = nullptr;
    const int32_t awayTime = GetConstantInteger("PRODUCT_ANIMATE_AWAY_TIME");
    // With a constant of 500, a served item fades in 500 ms and a thrown one in 700, which leaves
    // more time to see the cross.
    const int32_t time = awayTime + (thrown ? kThrownExtraMs : 0);
    const float width = icon.GetWidth();
    const float height = icon.GetHeight();
    // An icon without a picture has no size to grow from.
    if (width > 0.0f && height > 0.0f) {
        // Grows by 10 pixels in each direction whatever the size: an icon 40 wide scales to 1.25,
        // one 100 wide to 1.1. It is not blocking, so it runs alongside the fade.
        AppendModifier(
            icon, new Qor2::ModifierScale(1.0f, 1.0f, (width + kGrowth) / width, (height + kGrowth) / height, time));
    }
    AppendModifier(icon, new Qor2::ModifierAlpha(1.0f, 0.0f, time), Qor2::MODIFIER_BLOCKING);
    AppendModifier(icon, new Qor2::ModifierFunction("OnRemoveFinished", &icon, &RemoveFinished));
    item.animating = true;
    item.removing = true;
    if (!thrown)
        return;
    auto* cross = new Qor2::Sprite(0.0f, 0.0f, FindImage("INGAME_WORKERTRAY_CROSS", "ingame"));
    cross->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    // Attached after the old children were removed, and as a child of the icon, so it goes when
    // the icon goes.
    Qor2::GameNode::SetParent(cross, &icon);
    AppendModifier(
        *cross, new Qor2::ModifierFrame(awayTime / 10, 1, Qor2::FRAME_FORWARD, false), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*cross, new Qor2::ModifierAlpha(1.0f, 0.0f, kCrossFadeMs));
    PlayGameSound("SOUND_REMOVE_ITEM_FROM_TRAY", "sound");
}

void WorkerTray::OnRemoveFinished(Qor2::GameNode* icon)
{
    // A fade that outlived its item (the tray was cleared) takes nothing.
    const auto item = std::find_if(
        m_Items.begin(), m_Items.end(), [icon](const TrayItem& candidate) { return candidate.icon == icon; });
    if (!icon || item == m_Items.end())
        return;
    item->ClearProducts();
    // The call comes from one of the icon's own modifiers, so the icon is marked obsolete here and
    // not deleted on the spot.
    icon->SetObsolete(true);
    // The item must be emptied before this, as the iterator ends here. Layout then closes the gap
    // before waiting items are added behind the rest.
    RemoveItem(item);
    Layout();
    FillFromPending();
}
