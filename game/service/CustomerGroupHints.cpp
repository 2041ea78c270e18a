// The tutorial hints a group's moments bring up: its first order pointing at
// the button of a product new to the player, the entertainer offered when a
// seated group's mood drops, the bucket of a big table.
#include "game/service/CustomerGroup.h"
#include "game/service/Appliance.h"
#include "game/service/Entertainer.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/Table.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/HintManager.h"
#include "game/service/ObjectManager.h"

#include <cstdint>

namespace {

// A first order holding the product points the hint's arrow at the
// appliance's button; a partner hint is then never shown.
struct FirstOrderHint {
    // Compared with the player's current restaurant index; rows for other restaurants are skipped.
    int32_t restaurant;
    int32_t hint;
    // The product name looked for in the group's order; the button below is a separate name,
    // looked up on the appliance.
    const char* ordered;
    const char* appliance;
    const char* button;
    float arrowY;
    // A second hint that must also still be due before the row applies, or kNone for no such
    // condition.
    int32_t alsoWanted;
    int32_t neverShown;
};

constexpr int32_t kNone = -1;

// Row order matters in restaurants 0 and 1, where the first matching row ends the search. An order
// there with both KEBAB_READY and SAUSAGE_READY points at the KEBAB button and retires hint 37,
// the sausage row's own hint.
constexpr FirstOrderHint kFirstOrderHints[] = {
    { 0, 36, "KEBAB_READY", "rest0_grill", "KEBAB", 10.0f, kNone, 37 },
    { 0, 37, "SAUSAGE_READY", "rest0_grill", "SAUSAGE", 10.0f, kNone, 36 },
    { 1, 41, "POSTCARD_1", "rest1_postcardstand", "POSTCARD", 10.0f, kNone, kNone },
    { 1, 42, "WAX_RED_ROPE", "rest1_candlewaxer", "WAX_RED", 10.0f, kNone, kNone },
    { 1, 44, "PRETZEL_MUSTARD", "rest1_bakery_rug", "PRETZEL", 10.0f, kNone, kNone },
    { 2, 46, "MEAT_MEAT_MEAT_READY", "rest2_grill", "MEAT", -5.0f, kNone, kNone },
    { 3, 87, "CARPACCIO_SALTPEPPER", "rest3_carpaccio", "CARPACCIO", -5.0f, kNone, kNone },
    { 3, 89, "LASAGNE_OREGANO_READY", "rest3_oven", "LASAGNE", -5.0f, kNone, kNone },
    { 3, 92, "FISH_READY_OREGANO", "rest3_skillet", "FISH", -5.0f, kNone, kNone },
    { 4, 55, "CHOCO_MARS", "rest4_chocolate", "CHOCO", -5.0f, 56, kNone },
};

constexpr float kFirstOrderArrowX = 20.0f;
constexpr int32_t kEntertainerHint = 0;
constexpr int32_t kEntertainerArrow = 23;
constexpr float kEntertainerArrowY = 10.0f;
constexpr int32_t kBucketHint = 16;
constexpr int32_t kBucketHintBefore = 15;
constexpr int32_t kBucketRestaurant = 3;
constexpr float kBucketHintX = -10.0f;
constexpr float kBucketHintY = -100.0f;

// In the first two restaurants one hint is enough for one order.
bool OneHintPerOrder(int32_t restaurant)
{
    return restaurant == 0 || restaurant == 1;
}

// Places no arrow when the object manager, the appliance or its button is absent; the caller
// treats the row as used all the same.
void PointAtButton(const FirstOrderHint& row)
{
    Appliance* appliance = g_ObjectManager ? g_ObjectManager->GetAppliance(row.appliance) : nullptr;
    if (Product* product = appliance ? appliance->GetProduct(row.button) : nullptr)
        HintManager::PlaceArrow(row.hint, product, kFirstOrderArrowX, row.arrowY);
}

} // namespace

void CustomerGroup::CheckFirstOrderHints()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player || !m_Order)
        return;
    const int32_t restaurant = player->GetCurrentRestaurantIndex();
    for (const FirstOrderHint& row : kFirstOrderHints) {
        // The cheap restaurant test comes first. In restaurant 4 both hints 55 and 56 must still
        // be due, and the order must hold CHOCO_MARS.
        if (row.restaurant != restaurant || !player->ShouldShowHint(row.hint)
            || (row.alsoWanted != kNone && !player->ShouldShowHint(row.alsoWanted))
            || !m_Order->HasProduct(row.ordered))
            continue;
        PointAtButton(row);
        if (row.neverShown != kNone)
            player->SetNeverShowHint(row.neverShown);
        if (OneHintPerOrder(restaurant))
            return;
    }
}

void CustomerGroup::OfferEntertainerHint()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    Entertainer* entertainer = g_PeopleManager ? g_PeopleManager->GetEntertainer() : nullptr;
    // An entertainer must be present, since the arrow below hangs on it; counter groups never get
    // this offer.
    if (!player || !entertainer || !IsTableGroup() || !g_HintManager || !player->ShouldShowHint(kEntertainerHint))
        return;
    g_HintManager->OpenHint(kEntertainerHint, -1.0f, -1.0f, false);
    HintManager::PlaceArrow(kEntertainerArrow, entertainer, 0.0f, kEntertainerArrowY);
    // A table group that has not been given a table yet leaves the hint's table index alone.
    if (m_Table)
        g_HintManager->SetHintTableIndex(m_Table->GetIndex());
}

void CustomerGroup::OfferBucketHint(const Table& table)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // Hint 16 follows hint 15: it opens only once 15 is no longer due. The table must also be a
    // Table4 whose bucket is not filled.
    if (!player || player->GetCurrentRestaurantIndex() != kBucketRestaurant || !g_HintManager
        || !player->ShouldShowHint(kBucketHint) || player->ShouldShowHint(kBucketHintBefore)
        || !dynamic_cast<const Table4*>(&table) || table.IsBucketFilled())
        return;
    // The offsets shift the hint from the table's screen position: a table at 300, 400 opens it at
    // 290, 300.
    g_HintManager->OpenHint(kBucketHint, table.GetScreenX() + kBucketHintX, table.GetScreenY() + kBucketHintY, false);
}
