// Ordering products on the heroine's tray: places, waiting items and
// ingredients that share a place.
#include "tests/game/service/KitchenTestSupport.h"

#include "engine/scene/ModifierBlink.h"
#include "game/service/WorkerTray.h"
#include "game/world/IconManager.h"

namespace {

using KitchenTesting::KitchenFixture;

class WorkerTrayTest : public KitchenFixture {
protected:
    void SetUp() override
    {
        KitchenFixture::SetUp();
        Define(R"(<Node id="cookbook0"><Vector id="productingredients">
            <Product name="BREAD_CHEESE" ordered="false">
                <Vector id="ingredients"><I name="BREAD"/><I name="CHEESE"/></Vector></Product>
            <Product name="TOAST_HAM"><Vector id="ingredients"><I name="TOAST"/><I name="HAM"/></Vector></Product>
        </Vector></Node>)");
        NewDay();
        IconManager::SetInstance(new IconManager());
        tray = new WorkerTray();
        tray->Init(3);
    }

    void TearDown() override
    {
        tray = nullptr;
        IconManager::ReleaseInstance();
        KitchenFixture::TearDown();
    }

    void Queue(const std::string& name)
    {
        const Qor2::SmartPtr<Product> product(new Product(name));
        tray->QueueProduct(product.Get(), true);
    }

    std::vector<std::string> Names(const std::vector<TrayItem>& items) const
    {
        std::vector<std::string> names;
        for (const TrayItem& item : items)
            names.push_back(item.GetName());
        return names;
    }

    Qor2::SmartPtr<WorkerTray> tray;
};

TEST_F(WorkerTrayTest, TheTrayIsDrawnWithOnePlacePerSizeBetweenItsEnds)
{
    EXPECT_EQ(tray->GetWidth(), 12.0f + 3 * 44.0f + 12.0f);
    EXPECT_EQ(tray->GetHeight(), 48.0f);
    EXPECT_TRUE(tray->IsEmpty());
    EXPECT_FALSE(tray->IsFull());
}

TEST_F(WorkerTrayTest, AnOrderedProductTakesTheNextPlaceAndBlinksUntilMade)
{
    Queue("COFFEE");
    Queue("CAKE");
    ASSERT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "COFFEE", "CAKE" }));
    const TrayItem& coffee = tray->GetItems().front();
    EXPECT_EQ(coffee.queuedstate, QUEUED_STATE_QUEUED);
    EXPECT_TRUE(coffee.finished);
    EXPECT_TRUE(coffee.checkunwanted);
    ASSERT_NE(coffee.icon, nullptr);
    EXPECT_EQ(coffee.icon->GetResourceImage(), Picture("PROD_ICON_COFFEE", "restaurant_0"));
    EXPECT_EQ(coffee.icon->GetX(), 12.0f + 22.0f);
    EXPECT_EQ(tray->GetItems().back().icon->GetX(), 12.0f + 44.0f + 22.0f);
    // A copy stands for the ordered product; the manager keeps it.
    ASSERT_EQ(coffee.products.size(), 1u);
    EXPECT_EQ(coffee.products.front().Get(), g_ProductManager->GetProducts().front().Get());
    EXPECT_FALSE(tray->HasProduct("COFFEE"));

    tray->GetQueuedBlink()->Update(300);
    EXPECT_GT(coffee.icon->GetAlpha(), 0.19f);
    EXPECT_LT(coffee.icon->GetAlpha(), 0.59f);
}

TEST_F(WorkerTrayTest, TwoIngredientsOfARecipeShareOnePlaceNamedAfterTheRecipe)
{
    Queue("BREAD");
    EXPECT_EQ(tray->GetItems().front().icon->GetResourceImage(), Picture("PROD_ICON_BREAD", "restaurant_0"));
    Queue("CHEESE");
    ASSERT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "BREAD_CHEESE" }));
    const TrayItem& sandwich = tray->GetItems().front();
    EXPECT_TRUE(sandwich.finished);
    EXPECT_EQ(sandwich.ingredients, (std::vector<std::string> { "BREAD", "CHEESE" }));
    EXPECT_EQ(sandwich.icon->GetResourceImage(), Picture("PROD_ICON_BREAD_CHEESE", "restaurant_0"));
    EXPECT_FALSE(sandwich.checkunwanted);
}

TEST_F(WorkerTrayTest, AnIngredientThatStartsNoRecipeIsNotOrdered)
{
    Queue("HAM");
    EXPECT_TRUE(tray->GetItems().empty());
    EXPECT_TRUE(tray->GetPendingItems().empty());
}

TEST_F(WorkerTrayTest, OrdersBeyondTheTraysPlacesWaitOffTheTray)
{
    for (const char* name : { "COFFEE", "CAKE", "TEA", "JUICE", "BREAD", "CHEESE" })
        Queue(name);
    EXPECT_TRUE(tray->IsFull());
    EXPECT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "COFFEE", "CAKE", "TEA" }));
    EXPECT_EQ(Names(tray->GetPendingItems()), (std::vector<std::string> { "JUICE", "BREAD_CHEESE" }));
    EXPECT_EQ(tray->GetPendingItems().back().icon, nullptr);

    tray->Clear();
    EXPECT_TRUE(tray->GetItems().empty());
    EXPECT_TRUE(tray->GetPendingItems().empty());
    EXPECT_EQ(tray->GetFirstChild()->GetFirstChild(), nullptr);
}

} // namespace
