// Serving from the tray: the hand-over and the serve bonuses.
#include "game/service/WorkerTray.h"

#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "game/shell/DayInPlay.h"
#include "game/service/Order.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/InGameEffects.h"
#include "game/world/Level.h"

#include <limits>

namespace {

constexpr int32_t kFloaterLayer = 3;

// The bonus goes to the day's money and floats over the order after the delay.
void PayBonus(const Order& order, int32_t amount, const char* textKey, int32_t delayMs)
{
    // Scene and level are tested apart, so the money is paid even when no level is there to show
    // the floater.
    if (DayInPlay* scene = GetDayInPlay())
        scene->AddMoney(amount, false);
    if (Level* level = GetRunningLevel()) {
        CreateSpriteLabelFloater(level->GetLayer(kFloaterLayer), Qor2::GetText(textKey) + " +" + std::to_string(amount),
            order.GetScreenX(), order.GetScreenY(), delayMs);
    }
}

} // namespace

// Hands over the waiting items that the order accepts, pays the bonuses and returns the number
// served. A null order serves nothing, yet the tray is still refilled from the pending items.
int32_t WorkerTray::ServeOrder(const std::string& customerType, Order* order)
{
    int32_t served = 0;
    // Items leave the list only when their fade ends, so each is seen once.
    for (size_t i = 0; order && i < m_Items.size(); ++i) {
        const TrayItem& item = m_Items[i];
        if (item.queuedstate != QUEUED_STATE_NOT_QUEUED || item.animating)
            continue;
        const std::string name = item.name;
        if (order->RemoveProduct(name)) {
            TakeProduct(name);
            ++served;
        }
    }
    if (served > 0) {
        bool chain = true;
        std::string type = customerType;
        int32_t delay = 0;
        const int32_t floaterDelay = GetConstantInteger("MONEY_FLOATER_DELAY");
        const bool complete = order->IsCompleted();
        // The flag is cleared further down on the first successful hand-over, so an order
        // completed over two visits no longer counts as served at once.
        const bool atOnce = complete && order->IsNotServedYet();
        if (atOnce && order->GetOriginalOrderSize() > 1) {
            // The first product earns nothing: an order of three pays twice the per-product
            // amount.
            PayBonus(*order,
                Qor2::MultiplySaturated(
                    GetConstantInteger("MONEY_FULL_ORDER_AT_ONCE_PER_PRODUCT"), order->GetOriginalOrderSize() - 1),
                "TEXT_MONEY_FULL_ORDER_AT_ONCE", delay);
            // The delay only staggers the floaters; the money is added immediately. With all three
            // bonuses the texts start at 0, 1 and 2 times the floater delay.
            delay = floaterDelay;
        }
        // A paid chain bonus stores false for the next order, so in an unbroken run of at-once
        // orders every second one pays.
        if (atOnce && m_LastOrderChain) {
            PlayGameSound("SOUND_CHAIN_BONUS_EXTRA_SCORE", "sound");
            PayBonus(*order, GetConstantInteger("MONEY_CUSTOMER_CHAIN"), "TEXT_MONEY_CUSTOMER_CHAIN", delay);
            delay += floaterDelay;
            chain = false;
        }
        if (complete && m_LastCustomerType == customerType) {
            PayBonus(*order, GetConstantInteger("MONEY_SAME_CUSTOMER_TYPE"), "TEXT_MONEY_SAME_CUSTOMER_TYPE", delay);
            delay += floaterDelay;
            // Forgetting the type after paying works likewise: for four completed orders of one
            // new type in a row, the second and fourth pay.
            type.clear();
        }
        if (complete) {
            m_LastOrderChain = chain;
            m_LastCustomerType = type;
        }
        order->SetNotServedYet(false);
    }
    FillFromPending();
    return served;
}

int32_t WorkerTray::DistributeProducts(Order* order)
{
    // The random number stands in as customer type, so a match with the remembered type, and thus
    // the same-type bonus, is very unlikely.
    return ServeOrder(std::to_string(GameRandom::Range(0, std::numeric_limits<int32_t>::max())), order);
}

void WorkerTray::TakeProduct(const std::string& name)
{
    // Takes the first free match and stops, so one call uses up one item even when the tray holds
    // several of that name.
    for (TrayItem& item : m_Items) {
        if (item.queuedstate == QUEUED_STATE_NOT_QUEUED && !item.animating && item.name == name) {
            AnimateItemAway(item, false);
            return;
        }
    }
}
