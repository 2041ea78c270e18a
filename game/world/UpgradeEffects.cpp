/*
 * Turns the purchases in the current restaurant into the gameplay values of an UpgradeManager.
 * Each restaurant has a table of rows; ApplyUpgradeEffects picks the table by the player's
 * restaurant index, asks IsBought about each row and lets Apply write the result. A row that is
 * not bought writes the neutral value, so it also overwrites what the field held before. The
 * manager's upgrades must be loaded first, since the rows that name an item look it up there.
 */
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/UpgradeManager.h"

namespace {

// What a bought item changes.
enum class Effect {
    Walk,
    WalkAndWork,
    Work,
    PrepTime,
    Tips,
    TableTip,
    CounterTip,
    TablePatience,
    CounterPatience,
    QueuePatience,
    Misc,
    ExtraStartDropTime,
    ExtraStartMood,
    BonusCustomer,
};

// One row of a restaurant's table: the item whose purchase counts (or, with
// no item, the upgrade of that index), the constant it gives and where it goes.
struct EffectRow {
    const char* item;
    const char* constant;
    Effect effect;
    // Read only when item is null; the rows that name an item leave it at -1.
    int32_t upgradeIndex = -1;
};

// Item names are compared exactly, case included, with those loaded into the manager, so the
// spelling in CHRIStMASTREE matters. One item may fill several rows: this one gives both a tip
// factor and extra drop time.
const EffectRow kRestaurant0[] = {
    { "DECO_CANDLE_RECEPTION_UPGRADE", "0_UPGRADE_NORLA_WALK_TIME_MULTIPLIER", Effect::Walk },
    { "DECO_GRAMOPHONE_UPGRADE", "0_UPGRADE_PREPTIME_MULTIPLIER", Effect::PrepTime },
    { "DECO_COATHANGER_UPGRADE", "0_UPGRADE_COUNTER_PATIENCE_MULTIPLIER", Effect::CounterPatience },
    { "DECO_CHRIStMASTREE_UPGRADE", "0_UPGRADE_TIP_MULTIPLIER", Effect::Tips },
    { "DECO_CHRIStMASTREE_UPGRADE", "0_UPGRADE_EXTRA_START_DROPTIME", Effect::ExtraStartDropTime },
};

// Tips at tables and at the counter have separate constants here, hence two rows for DECO_SNOWMAN
// instead of one Tips row. DECO_TREE_FRONT needs no constant because its effect is a plain yes or
// no.
const EffectRow kRestaurant1[] = {
    { "DECO_SNOWMAN", "1_SNOWMAN_UPGRADE_TABLE_TIP_MULTIPLIER", Effect::TableTip },
    { "DECO_SNOWMAN", "1_SNOWMAN_UPGRADE_COUNTER_TIP_MULTIPLIER", Effect::CounterTip },
    { "DECO_BIRDHOUSE_UPGRADE", "1_BIRD_UPGRADE_WALKTIME_NORLA_MULTIPLIER", Effect::Walk },
    { "DECO_STAND_BAKERY", "1_DECO_UPGRADE_EXTRA_START_DROPTIME", Effect::ExtraStartDropTime },
    { "DECO_TREE_FRONT", nullptr, Effect::BonusCustomer },
    { "TABLE_4", "1_DECO_UPGRADE_TABLE_PATIENCE_MULTIPLIER", Effect::TablePatience },
    { "DECO_LANTERN_BOTTOMLEFT", "1_DECO_UPGRADE_COUNTER_PATIENCE_MULTIPLIER", Effect::CounterPatience },
};

const EffectRow kRestaurant2[] = {
    { "TABLE_2", "2_TABLES_UPGRADE_PATIENCE_TIME_MULTIPLIER", Effect::TablePatience },
    { "DECO_UPGRADE_RECEPTION_LAMPS", "2_COUNTER_UPGRADE_PATIENCE_MULTIPLIER", Effect::CounterPatience },
    { "DECO_UPGRADE_PODIUM", "2_UPGRADE_EXTRA_START_DROPTIME", Effect::ExtraStartDropTime },
    { "APP_ELEVATOR_DOOR_R", "2_UPGRADE_KEY_TIP_MULTIPLIER", Effect::Misc },
    { "DECO_UPGRADE_DOOR_OPEN", "2_UPGRADE_NORLA_WALK_TIME_MULTIPLIER", Effect::Walk },
    { "DECO_UPGRADE_SANTA", "2_UPGRADE_TIP_MULTIPLIER", Effect::Tips },
};

const EffectRow kRestaurant3[] = {
    { "DECO_BIG_TREE", "3_UPGRADE_EXTRA_START_DROPTIME", Effect::ExtraStartDropTime },
    { "DECO_TERRAS", "3_UPGRADE_TABLE_PATIENCE_MULTIPLIER", Effect::TablePatience },
    { "DECO_DECORATION_BACK_UPGRADE", "3_UPGRADE_TIP_MULTIPLIER", Effect::Tips },
    { "DECO_VUURKORF_UPGRADE", "3_UPGRADE_COUNTER_PATIENCE_MULTIPLIER", Effect::CounterPatience },
    { "DECO_RUG_UPGRADE", "3_UPGRADE_EXTRA_START_MOOD", Effect::ExtraStartMood },
    { "DECO_ICE_LIGHT_UPGRADE", "3_UPGRADE_NORLA_WORK_WALK_MULTIPLIER", Effect::WalkAndWork },
};

// The last row names no item, so its purchase is looked up as upgrade index 2 of the restaurant in
// the player's profile.
const EffectRow kRestaurant4[] = {
    { "DECO_COW_BACK", "4_UPGRADE_SKATER_PATIENCE_MULTIPLIER", Effect::Misc },
    { "DECO_SANTA_LIGHTS_UPGRADE", "4_UPGRADE_QUEUE_PATIENCE_MULTIPLIER", Effect::QueuePatience },
    { "DECO_SCARECROW", "4_UPGRADE_EXTRA_START_DROPTIME", Effect::ExtraStartDropTime },
    { "DECO_KITCHEN_BOTTOM", "4_UPGRADE_NORLA_WORK_MULTIPLIER", Effect::Work },
    { "TABLE_4", "4_DECO_UPGRADE_TABLE_PATIENCE_MULTIPLIER", Effect::TablePatience },
    { nullptr, "4_UPGRADE_TIP_MULTIPLIER", Effect::Tips, 2 },
};

// Deduces the length from the array itself, so a row added to a table is counted without further
// change; kRestaurant0 gives 5.
template <size_t N> std::pair<const EffectRow*, size_t> Rows(const EffectRow (&rows)[N])
{
    return { rows, N };
}

std::pair<const EffectRow*, size_t> RowsOf(int32_t restaurant)
{
    switch (restaurant) {
    case 0:
        return Rows(kRestaurant0);
    case 1:
        return Rows(kRestaurant1);
    case 2:
        return Rows(kRestaurant2);
    case 3:
        return Rows(kRestaurant3);
    case 4:
        return Rows(kRestaurant4);
    default:
        // The zero count makes the caller's loop do nothing, so the null pointer is not read.
        return { nullptr, 0 };
    }
}

bool IsBought(const UpgradeManager& manager, const BrunchleyPlayer& player, const EffectRow& row)
{
    // UPGRADE_NEW passes this test too: an upgrade works as soon as it is bought, even before it
    // has been revealed in the restaurant.
    if (row.item)
        return manager.HasUpgrade(row.item) != UPGRADE_NOT_BOUGHT;
    return player.HasUpgradeByIdx(player.GetCurrentRestaurantIndex(), row.upgradeIndex);
}

void Apply(UpgradeManager& manager, const EffectRow& row, bool bought)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    // Both readings are prepared for each row and the effect picks the one it needs. Without a
    // purchase, the property set or a constant name, they stay at 1.0 and 0, which change nothing.
    const float factor = bought && constants && row.constant ? constants->GetFloat(row.constant) : 1.0f;
    const int32_t amount = bought && constants && row.constant ? constants->GetInteger(row.constant) : 0;
    switch (row.effect) {
    case Effect::Walk:
        // Uses the setter because the factor must also reach the heroine through the day service.
        // The setter scales her present walk time, so a repeated call can add up; each table has
        // at most one row that gets here.
        manager.SetWalkSpeedMultiplier(factor);
        break;
    case Effect::WalkAndWork:
        manager.SetWalkSpeedMultiplier(factor);
        manager.m_WorkMultiplier = factor;
        break;
    case Effect::Work:
        manager.m_WorkMultiplier = factor;
        break;
    case Effect::PrepTime:
        manager.m_PrepTimeMultiplier = factor;
        break;
    case Effect::Tips:
        // Writes both tip fields, so in a table that also had a TableTip or CounterTip row the
        // later row would win. No table mixes them.
        manager.m_CounterTipMultiplier = factor;
        manager.m_TableTipMultiplier = factor;
        break;
    case Effect::TableTip:
        manager.m_TableTipMultiplier = factor;
        break;
    case Effect::CounterTip:
        manager.m_CounterTipMultiplier = factor;
        break;
    case Effect::TablePatience:
        manager.m_TablePatienceMultiplier = factor;
        break;
    case Effect::CounterPatience:
        manager.m_CounterPatienceMultiplier = factor;
        break;
    case Effect::QueuePatience:
        manager.m_QueuePatienceMultiplier = factor;
        break;
    case Effect::Misc:
        manager.m_MiscMultiplier = factor;
        break;
    case Effect::ExtraStartDropTime:
        manager.m_ExtraStartDropTime = amount;
        break;
    case Effect::ExtraStartMood:
        manager.m_ExtraStartMood = amount;
        break;
    case Effect::BonusCustomer:
        // Depends on the purchase alone, so it works without the property set.
        manager.m_BonusCustomer = bought;
        break;
    }
}

} // namespace

void ApplyUpgradeEffects(UpgradeManager& manager)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    // The tables have static storage, so the pointer stays valid for the whole loop.
    const auto [rows, count] = RowsOf(player->GetCurrentRestaurantIndex());
    for (size_t i = 0; i < count; ++i)
        Apply(manager, rows[i], IsBought(manager, *player, rows[i]));
}
