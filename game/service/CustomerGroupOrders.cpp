// How a group composes its orders.
#include "game/service/CustomerGroup.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/WorkerTray.h"
#include "game/service/WeightedChoice.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>

namespace {

// Never the first product of a table order in restaurants 1 and 3.
const std::vector<std::string>& NotFirstAtTable()
{
    static const std::vector<std::string> names { "WAX_WHITE_ROPE", "WAX_RED_ROPE", "WAX_GREEN_ROPE", "POSTCARD_1",
        "POSTCARD_2", "BOOTS", "SKI_GLASSES" };
    return names;
}

// Never ordered in restaurant 4.
const std::vector<std::string>& NeverInRestaurant4()
{
    static const std::vector<std::string> names { "BANDAGE" };
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

int32_t CurrentRestaurant()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetCurrentRestaurantIndex() : 0;
}

} // namespace

// A non-empty orderList is passed on exactly as given, so noOrderList, product locks and random
// draws matter only when it is empty. In that case chances are changed in m_Products itself,
// PickProduct draws from them, and the changes are undone before the order is set.
void CustomerGroup::BuildOrder(
    const std::vector<std::string>& orderList, const std::vector<std::string>& noOrderList, bool counterGroup)
{
    // Counted down ahead of the early return, so a fixed order uses up one reorder just as a drawn
    // one does.
    --m_Spawn.reorder;
    const int32_t maxSize = counterGroup ? 0 : static_cast<int32_t>(m_Members.size());
    if (!orderList.empty()) {
        m_Order->SetProducts(counterGroup, maxSize, !counterGroup, orderList);
        return;
    }
    const int32_t draws = GetConstantInteger(counterGroup ? "GROUP_COUNTER_ORDER_SIZE" : "GROUP_TABLE_ORDER_SIZE");

    // Forbidden products sit out this order with their chances kept aside;
    // a name forbidden twice is kept aside once.
    std::vector<ProductChance> keptAside;
    // The chance is set to 0 and the entry stays, so that it can be found by name and restored
    // later. A chance of 3 is copied to keptAside, is 0 during the draws, and is 3 again
    // afterwards.
    for (ProductChance& product : m_Products) {
        if (!Contains(noOrderList, product.name))
            continue;
        const bool known = std::any_of(keptAside.begin(), keptAside.end(),
            [&product](const ProductChance& kept) { return kept.name == product.name; });
        if (!known)
            keptAside.push_back(product);
        product.chance = 0.0f;
    }

    // Products locked today leave the group's list for the whole visit.
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (g_UpgradeManager && player) {
        const int32_t day = player->GetCurrentDayIndex();
        // keptAside holds copies, so erasing here cannot disturb it. A product both forbidden and
        // locked simply finds no match in the restoring loop.
        m_Products.erase(
            std::remove_if(m_Products.begin(), m_Products.end(),
                [day](const ProductChance& product) { return g_UpgradeManager->IsProductLocked(day, product.name); }),
            m_Products.end());
    }

    std::vector<std::string> picked;
    // Nothing is removed between draws, so one product may be picked repeatedly. draws is an upper
    // limit, since PickProduct adds nothing when no choice is made.
    for (int32_t i = 0; i < draws; ++i)
        PickProduct(picked, m_Products);

    // Must come after the last draw, or forbidden products could be picked. Without it they would
    // stay at 0 for the group's next orders too.
    for (ProductChance& product : m_Products) {
        for (const ProductChance& kept : keptAside) {
            if (kept.name == product.name)
                product.chance = kept.chance;
        }
    }
    m_Order->SetProducts(counterGroup, maxSize, !counterGroup, picked);
}

// Appends at most one name. An empty picked marks the first product, so the first-at-table rule
// holds until a draw has succeeded.
void CustomerGroup::PickProduct(std::vector<std::string>& picked, const std::vector<ProductChance>& products) const
{
    const int32_t restaurant = CurrentRestaurant();
    const bool notFirstAtTable = (restaurant == 1 || restaurant == 3) && IsTableGroup() && picked.empty();
    const bool neverHere = restaurant == 4;
    // Both vectors grow in step, because the index Pick returns counts only the products that
    // passed the filter. With BOOTS, BANDAGE and POSTCARD_1 offered in restaurant 4, index 1 means
    // POSTCARD_1, though it stands third in products.
    std::vector<const ProductChance*> candidates;
    std::vector<float> chances;
    for (const ProductChance& product : products) {
        if ((notFirstAtTable && Contains(NotFirstAtTable(), product.name))
            || (neverHere && Contains(NeverInRestaurant4(), product.name)))
            continue;
        candidates.push_back(&product);
        chances.push_back(product.chance);
    }
    const int32_t index = WeightedChoice::Pick(chances);
    if (index >= 0)
        picked.push_back(candidates[static_cast<size_t>(index)]->name);
}

// Checks whether the tray already holds this whole order after the other waiting groups have had
// their share. With A and B carried, and another group wanting A, an order of A and B fails
// because only B remains.
void CustomerGroup::CheckPrePreparedOrder() const
{
    if (!g_WorkerTray || !g_PeopleManager)
        return;
    std::vector<std::string> carried;
    for (const TrayItem& item : g_WorkerTray->GetItems())
        carried.push_back(item.GetName());
    // Removes a single matching item, so two equal products in an order need two on the tray.
    const auto take = [&carried](const std::string& name) {
        const auto found = std::find(carried.begin(), carried.end(), name);
        if (found == carried.end())
            return false;
        carried.erase(found);
        return true;
    };
    // Other groups take first, and the result of take is ignored here: a product they want that is
    // not carried changes nothing. Groups with a timer of 1 or more, or without an order, claim
    // nothing.
    for (const Qor2::SmartPtr<CustomerGroup>& other : g_PeopleManager->GetGroups()) {
        if (other.Get() == this || other->GetTimer() >= 1 || !other->GetOrder())
            continue;
        for (const std::string& name : other->GetOrder()->GetProducts())
            take(name);
    }
    for (const std::string& name : m_Order->GetProducts()) {
        if (!take(name))
            return;
    }
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (player && player->GetTrophyManager())
        player->GetTrophyManager()->CheckPrePreparedOrder();
}
