/*
 * Picks the tutorial arrow or hint window that a product's click, empty stock or new state brings
 * up. The three public functions each hand their own table to RunRows, which tries the rows of the
 * player's current restaurant in table order through RunRow. A row acts when the product matches,
 * the player's hints permit it, its stock condition holds and its target is found. One event can
 * set off several rows, unless a row is marked as the alternative to the one before it. Nothing is
 * kept between calls: whether a hint may still show is asked of the player each time.
 */
#include "game/service/ProductHints.h"

#include "game/service/Appliance.h"
#include "game/service/Product.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"
#include "game/world/HintManager.h"
#include "game/service/ObjectManager.h"

#include <algorithm>
#include <vector>

namespace {

// Base matches a product whatever its state, while Name includes the state word: the row for the
// name "DOUGH" passes over a dough that is in a named state.
enum class Key {
    Base, // the product's base name is one of the names
    Name, // its full name is
    BasePrefix, // its base name begins with one of them
};

// Where a row's arrow or window goes: the product of that name on the
// appliance, the appliance itself (no product), or the product that raised
// the hint (no appliance).
struct Target {
    const char* appliance = nullptr;
    const char* product = nullptr;
};

// The appliance's product must be out of stock for the row to act.
struct EmptyStock {
    const char* appliance = nullptr;
    const char* product = nullptr;
};

// The tables fill rows by position and leave out trailing fields, which then take the defaults
// below. A new field belongs at the end; one put in between would shift the values of the existing
// rows.
struct HintRow {
    // Counted from 0, so 1 is the second restaurant.
    int32_t restaurant;
    Key key;
    std::vector<const char*> names;
    std::vector<int32_t> mayShow;
    std::vector<int32_t> mayNotShow;
    Target target;
    // 0 places no arrow; x, y and the plate lift matter only when there is one.
    int32_t arrow = 0;
    float x = 0.0f;
    float y = 0.0f;
    // The glass plates' lift is added to y.
    bool onGlassPlate = false;
    int32_t window = 0;
    EmptyStock emptyStock {};
    // Only when the row before did nothing.
    bool otherwise = false;
    // For the state rows: the state entered.
    const char* state = nullptr;
};

const std::vector<HintRow>& ClickRows()
{
    // Order matters for the rows marked as alternatives. For DOUGH, the tree cutter gets the arrow
    // when the oven's tree dough is at stock 0; only if that row did nothing is the angel cutter
    // tried. With both doughs at 0, the tree cutter alone is pointed at.
    static const std::vector<HintRow> rows {
        { 1, Key::Base, { "WAX_RED" }, { 43 }, {}, { "rest1_candlewaxer", "ROPE" }, 43, 20.0f, 10.0f },
        { 1, Key::Base, { "PRETZEL" }, { 45 }, {}, { "rest1_bakery_rug", "MUSTARD" }, 45, 20.0f, 10.0f },
        { 2, Key::Base, { "MEAT" }, { 47 }, {}, { "rest2_grill", "MEAT" }, 47, 20.0f, -5.0f },
        { 2, Key::Base, { "MEAT" }, { 48 }, { 47 }, { "rest2_grill", "MEAT" }, 48, 20.0f, -5.0f, false, 0, {}, true },
        { 3, Key::Base, { "CARPACCIO" }, { 88 }, {}, { "rest3_saltpepper", "SALTPEPPER" }, 88, 20.0f, -5.0f, true },
        { 3, Key::Base, { "LASAGNE" }, { 90 }, {}, { "rest3_oregano", "OREGANO" }, 90, 20.0f, -5.0f, true },
        { 3, Key::Name, { "FISH_READY" }, { 94 }, {}, { "rest3_oregano", "OREGANO" }, 94, 20.0f, -5.0f, true },
        { 4, Key::Name, { "CHOCO" }, { 56 }, { 55 }, { "rest4_kitchen_bottom", "MARS" }, 56, 20.0f, -5.0f },
        { 4, Key::Name, { "DOUGH" }, { 58 }, {}, { "rest4_cookie_dough", "TREECUTTER" }, 58, 20.0f, -5.0f, false, 0,
            { "rest4_oven_front", "DOUGH_TREECUTTER_READY" } },
        { 4, Key::Name, { "DOUGH" }, { 58 }, {}, { "rest4_cookie_dough", "ANGELCUTTER" }, 58, 20.0f, -5.0f, false, 0,
            { "rest4_oven_front", "DOUGH_ANGELCUTTER_READY" }, true },
    };
    return rows;
}

const std::vector<HintRow>& StockRows()
{
    // APPLE and APPLEPIE need the exact Base key, since a prefix "APPLE" would match both. The
    // dough row brings up window 17 and arrow 57 together, so both hints must still be allowed.
    static const std::vector<HintRow> rows {
        { 1, Key::Base, { "APPLE" }, { 67 }, {}, { "rest1_apple_tree" }, 67, 0.0f, 80.0f },
        { 1, Key::Base, { "APPLEPIE" }, { 70 }, {}, { "rest1_oven", "CAKEMOLD" }, 70, 25.0f, -5.0f },
        { 2, Key::BasePrefix, { "CANDY_CAKE", "CANDY_COOKIE" }, { 80 }, {}, { "rest2_candy_oven" }, 80, 0.0f, 0.0f },
        { 3, Key::Base, { "CORN", "PAPRIKA", "BREAD" }, { 54 }, {}, { "rest3_board" }, 54, 0.0f, 0.0f },
        { 4, Key::Base, { "DOUGH_TREECUTTER_READY", "DOUGH_ANGELCUTTER_READY" }, { 57, 17 }, {},
            { "rest4_cookie_dough", "DOUGH" }, 57, 20.0f, 5.0f, false, 17 },
        { 4, Key::Base, { "MISTLETOE_WHITE" }, { 61 }, {}, { "rest4_mistletoe_white" }, 61, 40.0f, 55.0f },
        { 4, Key::Base, { "MISTLETOE_RED" }, { 61 }, {}, { "rest4_mistletoe_red" }, 61, 20.0f, 55.0f },
    };
    return rows;
}

const std::vector<HintRow>& StateRows()
{
    // An empty target puts the arrow or window at the product that entered the state.
    static const std::vector<HintRow> rows {
        { 3, Key::Base, { "FISH_READY" }, { 93 }, {}, {}, 0, 0.0f, 0.0f, false, 93, {}, false, "READY" },
        { 3, Key::Base, { "LASAGNE_OREGANO" }, { 91 }, {}, {}, 91, 20.0f, -5.0f, false, 0, {}, false, "READY" },
        { 4, Key::Base, { "DOUGH_TREECUTTER", "DOUGH_ANGELCUTTER" }, { 18, 59 }, {}, {}, 59, 20.0f, -5.0f, false, 18,
            {}, false, "READY" },
    };
    return rows;
}

bool Matches(const HintRow& row, const Product& product)
{
    const std::string base = product.GetBase();
    const std::string name = product.GetName();
    // One matching name is enough. The comparisons go by content, because the left side is a
    // std::string.
    return std::any_of(row.names.begin(), row.names.end(), [&](const char* wanted) {
        switch (row.key) {
        case Key::Base:
            return base == wanted;
        case Key::Name:
            return name == wanted;
        case Key::BasePrefix:
            // With position 0, rfind tests only the start of the name, so "CANDY_CAKE" also
            // matches a longer name that begins with it.
            return base.rfind(wanted, 0) == 0;
        }
        return false;
    });
}

// Every hint in mayShow must still be showable and none in mayNotShow may be. The CHOCO row thus
// waits until hint 55 is no longer showable while 56 still is. An empty list sets no condition.
bool HintsAllow(const HintRow& row, const BrunchleyPlayer& player)
{
    return std::all_of(
               row.mayShow.begin(), row.mayShow.end(), [&](int32_t hint) { return player.ShouldShowHint(hint); })
        && std::none_of(
            row.mayNotShow.begin(), row.mayNotShow.end(), [&](int32_t hint) { return player.ShouldShowHint(hint); });
}

// The target's sprite; null when its appliance or product is missing.
B2Sprite* FindTarget(const Target& target, Product& self)
{
    if (!target.appliance)
        return &self;
    Appliance* appliance = g_ObjectManager ? g_ObjectManager->GetAppliance(target.appliance) : nullptr;
    // One return serves two cases: null when the appliance was not found, the appliance itself
    // when the row names no product.
    if (!appliance || !target.product)
        return appliance;
    return appliance->GetProduct(target.product);
}

bool IsOutOfStock(const EmptyStock& condition)
{
    if (!condition.appliance)
        return true;
    const Appliance* appliance = g_ObjectManager ? g_ObjectManager->GetAppliance(condition.appliance) : nullptr;
    const Product* product = appliance ? appliance->GetProduct(condition.product) : nullptr;
    // Exactly 0 is asked for: a product without stock counting has -1 and does not pass, nor does
    // a missing one.
    return product && product->GetStock() == 0;
}

// True when the row acted.
bool RunRow(const HintRow& row, Product& product, const BrunchleyPlayer& player)
{
    if (!Matches(row, product) || !HintsAllow(row, player) || !IsOutOfStock(row.emptyStock))
        return false;
    B2Sprite* target = FindTarget(row.target, product);
    if (!target)
        return false;
    // Window and arrow are independent, and a row may have both. The row counts as having acted
    // even when there is no hint manager to open the window.
    if (row.window && g_HintManager)
        g_HintManager->OpenHint(row.window, target->GetScreenX(), target->GetScreenY(), false);
    if (row.arrow) {
        const float lift = row.onGlassPlate ? GetConstantFloat("GLASS_PLATE_PROD_Y_OFFSET") : 0.0f;
        HintManager::PlaceArrow(row.arrow, target, row.x, row.y + lift);
    }
    return true;
}

void RunRows(const std::vector<HintRow>& rows, Product& product, const char* state)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    const int32_t restaurant = player->GetCurrentRestaurantIndex();
    bool actedBefore = false;
    for (const HintRow& row : rows) {
        // The state is compared only when the caller passes one and the row names one; click and
        // stock events pass null.
        const bool skipped = row.restaurant != restaurant || (row.otherwise && actedBefore)
            || (state && row.state && std::string(state) != row.state);
        // A skipped row counts as not having acted, so an alternative must stand directly after
        // the row it replaces.
        actedBefore = !skipped && RunRow(row, product, *player);
    }
}

} // namespace

void RunClickHints(Product& product)
{
    RunRows(ClickRows(), product, nullptr);
}

void RunStockHints(Product& product)
{
    RunRows(StockRows(), product, nullptr);
}

void RunStateHints(Product& product, const std::string& state)
{
    RunRows(StateRows(), product, state.c_str());
}
