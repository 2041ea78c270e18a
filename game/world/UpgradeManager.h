#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/shell/CareerKeys.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class PropertyNode;
}

// How an item of the shop stands for the current player.
enum UpgradeState : int32_t {
    UPGRADE_BOUGHT = 0, // bought and already revealed in the restaurant
    UPGRADE_NOT_BOUGHT = 1, // not bought, or no upgrade lists the item
    UPGRADE_NEW = 2, // bought, not yet revealed
};

// The current restaurant's shop: its six upgrades (the items each one
// changes or brings, and its price in credits), the products locked on each
// day, and the gameplay multipliers that the bought upgrades give the day
// (written by the level as the day is built). Purchases live in the player's
// profile; this answers for the current player's current restaurant. One
// instance at a time, made anew for every day.
class UpgradeManager : public Qor2::BaseObject,
                       public Qor2::iRefCountImpl<UpgradeManager>,
                       public Qor2::iInstance<UpgradeManager>,
                       public ScriptTracked {
public:
    static constexpr int32_t kNumLockedProductDays = 10;

    struct Upgrade {
        std::vector<std::string> items;
        int32_t credits = 0;
    };

    // Adds the description's "locked_products" and "upgrades" to what is
    // there; entries past the ten days or the six upgrades are ignored with a
    // log line.
    void Load(const Qor2::PropertyNode& restaurant);

    // The first bought upgrade that lists the item decides; an item that no
    // bought upgrade lists is not bought.
    UpgradeState HasUpgrade(const std::string& item) const;
    // Every upgrade listing the item counts as revealed, bought or not.
    void MarkUpgradeSeen(const std::string& item);
    // name + "_UPGRADE" when the first upgrade listing the name is bought.
    std::string GetUpgradedImageName(const std::string& name) const;
    // False outside days 0..9.
    bool IsProductLocked(int32_t day, const std::string& product) const;

    const Upgrade& GetUpgrade(int32_t index) const { return m_Upgrades[static_cast<size_t>(index)]; }

    // Stores the factor and scales the heroine's present walk time by it; a
    // factor within 0.001 of 1 gives her the plain walk instead.
    void SetWalkSpeedMultiplier(float multiplier);
    float GetWalkSpeedMultiplier() const { return m_WalkSpeedMultiplier; }
    void SetHeated(bool heated) { m_Heated = heated; }
    bool IsHeated() const { return m_Heated; }

    // The day's multipliers, read by customers, persons, products and tasks;
    // 1.0 (and 0, false) until a bought upgrade sets them.
    float m_PrepTimeMultiplier = 1.0f;
    float m_TablePatienceMultiplier = 1.0f;
    float m_TableTipMultiplier = 1.0f;
    float m_CounterTipMultiplier = 1.0f;
    float m_CounterPatienceMultiplier = 1.0f;
    float m_SmallTablePatienceMultiplier = 1.0f;
    float m_MilkTimeMultiplier = 1.0f;
    float m_FruitGrowMultiplier = 1.0f;
    // One more customer comes when the day's last group has gone.
    bool m_BonusCustomer = false;
    float m_WorkMultiplier = 1.0f;
    float m_CleanerWalkMultiplier = 1.0f;
    float m_MiscMultiplier = 1.0f;
    float m_SpecialProductTimeMultiplier = 1.0f;
    float m_QueuePatienceMultiplier = 1.0f;
    int32_t m_ExtraStartMood = 0;
    // Milliseconds a new group waits longer before its first mood drop.
    int32_t m_ExtraStartDropTime = 0;

private:
    std::array<Upgrade, kNumUpgradesPerRestaurant> m_Upgrades;
    std::array<std::vector<std::string>, kNumLockedProductDays> m_LockedProducts;
    // The heroine's walk time per grid node is scaled by it.
    float m_WalkSpeedMultiplier = 1.0f;
    bool m_Heated = false;
};

inline constexpr Qor2::InstanceHandle<UpgradeManager> g_UpgradeManager {};

// Lets go of the previous day's manager and makes a fresh one the instance.
UpgradeManager* NewUpgradeManager();

// Writes the bought upgrades' effects of the current player's restaurant into
// the manager; fields the restaurant's table does not name keep their
// values. Restaurants outside 0..4 have no effects.
void ApplyUpgradeEffects(UpgradeManager& manager);
