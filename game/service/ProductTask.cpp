/*
 * Runs the heroine's work on one product. Start releases the click, lets the base task start and
 * then scales the duration that is set by that point, so the order of these steps matters.
 */
#include "game/service/ProductTask.h"

#include "game/service/Product.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLastRestaurant = 4;

// Products of the last restaurant whose preparation no upgrade speeds up.
bool KeepsItsTime(const Product& product)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player || player->GetCurrentRestaurantIndex() != kLastRestaurant)
        return false;
    const std::string name = product.GetName();
    return name == "ROSES" || name == "BEAR" || name == "BERRY_JUICE" || name == "ORANGE_JUICE";
}

} // namespace

ProductTask::ProductTask(Product* product)
    : ActorTask(product, "ProductTask")
    , m_Product(product)
{
    SetDuration(0);
}

std::optional<ScriptArgument> ProductTask::GetHookTarget(TaskHook hook) const
{
    // The refusal hook gets the same argument as the start hook.
    if (hook == TaskHook::Refusal)
        return ActorTask::GetHookTarget(TaskHook::Start);
    return ActorTask::GetHookTarget(hook);
}

bool ProductTask::Start()
{
    if (!m_Product)
        return false;
    // Done before the base start, so the click is taken off even when that start fails.
    m_Product->SetSelected(false);
    const bool ok = ActorTask::Start();
    if (g_UpgradeManager) {
        const float multiplier = KeepsItsTime(*m_Product) ? g_UpgradeManager->m_SpecialProductTimeMultiplier
                                                          : g_UpgradeManager->m_PrepTimeMultiplier;
        // Fractions of a millisecond are dropped: 1001 at a multiplier of 0.75 gives 750.
        const float scaled = std::trunc(static_cast<float>(GetDuration()) * multiplier);
        // 2147483520 is the largest float below 2^31. Converting a larger one to int32_t would be
        // undefined, so the value is clamped first.
        SetDuration(scaled >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(std::max(scaled, -2147483520.0f)));
    }
    return ok;
}
