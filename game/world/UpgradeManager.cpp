/*
 * Answers what the current restaurant's shop offers and what the current player has bought from
 * it. Load fills the upgrade and locked product lists from the restaurant's description; the
 * queries find an item in those lists and use the upgrade's index to reach the matching record in
 * the player's profile. Both sides must therefore keep the same upgrade order. Before Load the
 * lists are empty, so each item counts as not bought and no product as locked.
 */
#include "game/world/UpgradeManager.h"

#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/DayService.h"

#include <algorithm>
#include <cstdint>

namespace {

// The current player's record of one upgrade of the current restaurant;
// null without a player or outside the career's restaurants.
PlayerUpgrade* FindPlayerUpgrade(int32_t upgrade)
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return nullptr;
    const int32_t restaurant = player->GetCurrentRestaurantIndex();
    if (restaurant < 0 || restaurant >= kNumRestaurants || upgrade < 0 || upgrade >= kNumUpgradesPerRestaurant)
        return nullptr;
    return &player->m_Upgrades[static_cast<size_t>(restaurant)][static_cast<size_t>(upgrade)];
}

bool Lists(const UpgradeManager::Upgrade& upgrade, const std::string& item)
{
    return std::find(upgrade.items.begin(), upgrade.items.end(), item) != upgrade.items.end();
}

// The names of the child nodes; values are no entries.
void AppendNodeNames(const Qor2::PropertyNode& node, std::vector<std::string>& names)
{
    for (const boost::shared_ptr<Qor2::AbstractProperty>& child : node.GetChildren()) {
        if (child->IsNode())
            names.push_back(child->GetName());
    }
}

} // namespace

// Lists are appended to while credits are overwritten, so loading the same description twice into
// one manager doubles the names but not the price.
void UpgradeManager::Load(const Qor2::PropertyNode& restaurant)
{
    if (const boost::shared_ptr<Qor2::PropertyVector> days = restaurant.GetPropertyVector("locked_products")) {
        for (int32_t k = 0; k < days->GetCount(); ++k) {
            if (k >= kNumLockedProductDays) {
                Qor2::DebugPrintf("\"locked_products\" lists %d days; those past %d are ignored\n", days->GetCount(),
                    kNumLockedProductDays);
                break;
            }
            // The position in the list is the day number. An entry that is no node is skipped but
            // still uses up its day, so later days do not shift.
            if (const boost::shared_ptr<Qor2::PropertyNode> day = days->GetItemNode(k))
                AppendNodeNames(*day, m_LockedProducts[static_cast<size_t>(k)]);
        }
    }
    if (const boost::shared_ptr<Qor2::PropertyVector> upgrades = restaurant.GetPropertyVector("upgrades")) {
        for (int32_t i = 0; i < upgrades->GetCount(); ++i) {
            if (i >= kNumUpgradesPerRestaurant) {
                Qor2::DebugPrintf("\"upgrades\" lists %d upgrades; those past %d are ignored\n", upgrades->GetCount(),
                    kNumUpgradesPerRestaurant);
                break;
            }
            const boost::shared_ptr<Qor2::PropertyNode> entry = upgrades->GetItemNode(i);
            if (!entry)
                continue;
            Upgrade& upgrade = m_Upgrades[static_cast<size_t>(i)];
            upgrade.credits = Qor2::StringToInt(entry->GetPropertyString("credits"));
            AppendNodeNames(*entry, upgrade.items);
        }
    }
}

UpgradeState UpgradeManager::HasUpgrade(const std::string& item) const
{
    for (int32_t i = 0; i < kNumUpgradesPerRestaurant; ++i) {
        // An upgrade that lists the item but is not bought does not end the search. If upgrades 1
        // and 4 both list TABLE_4 and only 4 is bought, 4 decides.
        if (!Lists(m_Upgrades[static_cast<size_t>(i)], item))
            continue;
        const PlayerUpgrade* record = FindPlayerUpgrade(i);
        // The profile's animated flag separates the two bought states; MarkUpgradeSeen sets it and
        // so turns UPGRADE_NEW into UPGRADE_BOUGHT.
        if (record && record->unlocked)
            return record->animated ? UPGRADE_BOUGHT : UPGRADE_NEW;
    }
    return UPGRADE_NOT_BOUGHT;
}

void UpgradeManager::MarkUpgradeSeen(const std::string& item)
{
    for (int32_t i = 0; i < kNumUpgradesPerRestaurant; ++i) {
        if (!Lists(m_Upgrades[static_cast<size_t>(i)], item))
            continue;
        if (PlayerUpgrade* record = FindPlayerUpgrade(i))
            record->animated = true;
    }
}

std::string UpgradeManager::GetUpgradedImageName(const std::string& name) const
{
    for (int32_t i = 0; i < kNumUpgradesPerRestaurant; ++i) {
        if (!Lists(m_Upgrades[static_cast<size_t>(i)], name))
            continue;
        const PlayerUpgrade* record = FindPlayerUpgrade(i);
        // Unlike HasUpgrade, this stops at the first upgrade that lists the name, bought or not.
        // With upgrades 1 and 4 listing it and only 4 bought, the plain name comes back.
        return record && record->unlocked ? name + "_UPGRADE" : name;
    }
    return name;
}

bool UpgradeManager::IsProductLocked(int32_t day, const std::string& product) const
{
    if (day < 0 || day >= kNumLockedProductDays)
        return false;
    const std::vector<std::string>& locked = m_LockedProducts[static_cast<size_t>(day)];
    return std::find(locked.begin(), locked.end(), product) != locked.end();
}

void UpgradeManager::SetWalkSpeedMultiplier(float multiplier)
{
    m_WalkSpeedMultiplier = multiplier;
    // Without a day service the factor is only stored, and GetWalkSpeedMultiplier still reports
    // it.
    if (DayService* service = GetDayService())
        service->ScaleHeroineWalk(multiplier);
}

UpgradeManager* NewUpgradeManager()
{
    // The old instance is let go before the new one is built. The fresh manager has empty lists
    // and neutral multipliers, so Load has to come before ApplyUpgradeEffects.
    UpgradeManager::ReleaseInstance();
    UpgradeManager::SetInstance(new UpgradeManager());
    return g_UpgradeManager.Get();
}
