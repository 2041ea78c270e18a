// Serving from the heroine's tray: which items an order takes, and the
// bonuses for a whole order at once, for a chain of orders and for the same
// customer type twice.
#include "tests/game/service/ServiceDayTestSupport.h"

#include "engine/core/GameText.h"
#include "game/service/Order.h"
#include "game/service/Product.h"
#include "game/service/WorkerTray.h"
#include "game/shell/GameConstants.h"
#include "game/service/ObjectManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each test fills the tray with Carry, makes an order with NewOrder and measures with Serve how
// much the day's score grows. The bonuses depend on what was served before, so the order of serves
// within a test is part of its setup. Customer types and visits are chosen to keep the other
// bonuses out of the sum where one is tested alone.
class ServeBonus : public ServiceTesting::ServiceDay {
protected:
    void SetUp() override
    {
        ServiceDay::SetUp();
        g_WorkerTray->Init(10);
        chain = GetConstantInteger("MONEY_CUSTOMER_CHAIN");
        sameType = GetConstantInteger("MONEY_SAME_CUSTOMER_TYPE");
        perProduct = GetConstantInteger("MONEY_FULL_ORDER_AT_ONCE_PER_PRODUCT");
        // The amounts come from the game's constants. If one were zero, a paid bonus could not be
        // told from an unpaid one.
        ASSERT_GT(chain, 0);
        ASSERT_GT(sameType, 0);
        ASSERT_GT(perProduct, 0);
    }

    void TearDown() override
    {
        // The orders are let go while the day still stands, before the base class takes it down.
        orders.clear();
        ServiceDay::TearDown();
    }

    // The products ordered on the tray and made: ready to serve.
    static void Carry(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            Product* product = g_ObjectManager->FindProduct(name);
            ASSERT_NE(product, nullptr) << name;
            g_WorkerTray->QueueProduct(product, false);
            // The item just queued is the last one. Setting its state by hand skips the heroine's
            // work on it.
            g_WorkerTray->GetItems().back().queuedstate = QUEUED_STATE_NOT_QUEUED;
        }
    }

    // The list holds the reference, so the plain pointer returned stays good until TearDown.
    Order* NewOrder(const std::vector<std::string>& names)
    {
        orders.emplace_back(new Order());
        orders.back()->SetProducts(false, 0, false, names);
        return orders.back().Get();
    }

    // The money one serve brings.
    int32_t Serve(const std::string& type, Order* order, int32_t expectedItems = 1)
    {
        const int32_t before = Money();
        EXPECT_EQ(g_WorkerTray->ServeOrder(type, order), expectedItems);
        return Money() - before;
    }

    std::vector<Qor2::SmartPtr<Order>> orders;
    int32_t chain = 0;
    int32_t sameType = 0;
    int32_t perProduct = 0;
};

// Four types keep the same-type bonus out, and single products the whole-order one. The chain pays
// at its second order and then starts over, so C pays nothing and D pays again.
TEST_F(ServeBonus, OrdersCompletedInARowPayTheChainOnEverySecondOne)
{
    std::vector<int32_t> paid;
    for (const char* type : { "A", "B", "C", "D" }) {
        Carry({ "COFFEE" });
        paid.push_back(Serve(type, NewOrder({ "COFFEE" })));
    }
    EXPECT_EQ(paid, (std::vector<int32_t> { 0, chain, 0, chain }));
}

TEST_F(ServeBonus, OneCustomerTypeInARowPaysOnTheSecondAndFourthOnly)
{
    std::vector<int32_t> paid;
    for (int32_t i = 0; i < 4; ++i) {
        // Served over two visits, so no chain comes into it.
        Order* order = NewOrder({ "COFFEE", "COFFEE" });
        Carry({ "COFFEE" });
        Serve("STUDENT", order);
        Carry({ "COFFEE" });
        // Only the completing serve is recorded. The count starts over after each payment, which
        // is why the third order pays nothing.
        paid.push_back(Serve("STUDENT", order));
    }
    EXPECT_EQ(paid, (std::vector<int32_t> { 0, sameType, 0, sameType }));
}

TEST_F(ServeBonus, AWholeOrderAtOnceNeedsMoreThanOneProductInTheFirstServe)
{
    Carry({ "COFFEE", "COFFEE", "COFFEE" });
    Order* whole = NewOrder({ "COFFEE", "COFFEE", "COFFEE" });
    // Three products pay for two, and no chain is paid yet, since this is the first order of one.
    EXPECT_EQ(Serve("A", whole, 3), perProduct * 2);
    EXPECT_FALSE(whole->IsNotServedYet());

    // A chain follows; a single product is no whole order.
    Carry({ "COFFEE" });
    EXPECT_EQ(Serve("B", NewOrder({ "COFFEE" })), chain);

    const std::vector<std::string> texts = FloaterTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                  Qor2::GetText("TEXT_MONEY_FULL_ORDER_AT_ONCE") + " +" + std::to_string(perProduct * 2)),
        texts.end());
}

TEST_F(ServeBonus, AnOrderCompletedOverTwoServesPaysOnlyForTheSameCustomerType)
{
    Carry({ "COFFEE" });
    // This order opens both a possible chain and a run of type A. The split order below ends the
    // chain but not the run.
    ASSERT_EQ(Serve("A", NewOrder({ "COFFEE" })), 0);

    Order* order = NewOrder({ "COFFEE", "COFFEE", "COFFEE" });
    Carry({ "COFFEE" });
    EXPECT_EQ(Serve("A", order), 0) << "a part pays nothing";
    Carry({ "COFFEE", "COFFEE" });
    EXPECT_EQ(Serve("A", order, 2), sameType) << "neither the whole order at once nor the chain";
}

TEST_F(ServeBonus, AnOrderTakesTheFirstReadyItemsOfItsNamesAndNothingOnTheWay)
{
    // Ordered or flying items are not ready; nothing served keeps the order
    // waiting for its first serve.
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    // The reference is to the tray's own list, so it sees items queued later. Single items are
    // reached anew through back() or an index, since growing the list can move them.
    std::vector<TrayItem>& items = g_WorkerTray->GetItems();
    g_WorkerTray->QueueProduct(coffee, false);
    // Each of the three items has one reason not to be ready: still queued, in production, or made
    // but still flying.
    items.back().queuedstate = QUEUED_STATE_QUEUED;
    g_WorkerTray->QueueProduct(coffee, false);
    items.back().queuedstate = QUEUED_STATE_IN_PRODUCTION;
    g_WorkerTray->QueueProduct(coffee, false);
    items.back().queuedstate = QUEUED_STATE_NOT_QUEUED;
    items.back().animating = true;
    Order* waiting = NewOrder({ "COFFEE" });
    EXPECT_EQ(g_WorkerTray->ServeOrder("A", waiting), 0);
    EXPECT_TRUE(waiting->IsNotServedYet());
    EXPECT_TRUE(waiting->HasProduct("COFFEE"));

    Carry({ "COFFEE", "COFFEE", "COFFEE" });
    // The three unready items keep indices 0 to 2, so the order takes 3 and 4. Served items are
    // marked as removing and stay in the list for now, which keeps the indices below valid.
    EXPECT_EQ(g_WorkerTray->ServeOrder("A", NewOrder({ "COFFEE", "COFFEE" })), 2);
    EXPECT_TRUE(items[3].removing);
    EXPECT_TRUE(items[4].removing);
    EXPECT_FALSE(items[5].removing) << "the third stays";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(items[i].removing) << i;
}

} // namespace
