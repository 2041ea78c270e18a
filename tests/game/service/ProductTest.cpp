// Products: stock and its counter, states, selection by clicks, the work
// node and the work itself, copies.
#include "tests/game/service/KitchenTestSupport.h"

#include "engine/core/PlayerManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Renderer.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Timer.h"
#include "game/service/ProductTask.h"
#include "tests/game/world/WorldTestSupport.h"

namespace {

using KitchenTesting::KitchenFixture;

// A product that writes its state hooks down.
class StateProduct : public Product {
public:
    using Product::Product;
    // Both hooks append to one string, so a single comparison checks the order and the number of
    // the calls.
    void OnStateEnter(const std::string& state) override { log += "enter " + state + ";"; }
    void OnStateLeave(const std::string& state) override { log += "leave " + state + ";"; }
    std::string log;
};

// Products are made through the product manager, hung under the world and then driven by stock
// changes, state changes, clicks or copying. The checks follow the effect outwards: to the
// picture, the visibility, the counter and the tasks a click queues. Tests of the work itself let
// an actor run the task queue, because a task has to be started before its duration can be read
// from the actor.
class ProductTest : public KitchenFixture {
protected:
    // The manager keeps a reference of its own to the product, so callers use the plain pointer
    // and do not delete it.
    Product* Make(const std::string& name)
    {
        Product* product = g_ProductManager->CreateProduct(name);
        Qor2::GameNode::SetParent(product, world.Get());
        return product;
    }

    // The counter's frame as the next drawing shows it.
    int32_t CounterFrame(Product& product)
    {
        // An offscreen picture gives the product something to draw on without a running scene. The
        // frame is read after Render, since a stock change alone need not have moved the counter
        // yet.
        const boost::shared_ptr<Qor2::Image> picture
            = application->GetRenderer()->CreateRenderImage("probe", 64, 64, false, true);
        const boost::shared_ptr<Qor2::Graphics> graphics = picture->CreateGraphics();
        graphics->Begin();
        product.Render(*graphics);
        graphics->End();
        return product.GetStockCounter()->GetCurrentFrame();
    }
};

TEST_F(ProductTest, ByNameAProductKeepsNoStockAndTakesClicks)
{
    Product* coffee = Make("COFFEE");
    // -1 means that no stock is kept at all, which differs from 0, an empty stock. Only the latter
    // stops clicks and changes the picture.
    EXPECT_EQ(coffee->GetStock(), -1);
    EXPECT_FALSE(coffee->IsStockProduct());
    EXPECT_TRUE(coffee->IsVisible());
    EXPECT_TRUE(coffee->IsClickable());
    EXPECT_EQ(coffee->GetResourceImage(), Picture("PROD_BUT_COFFEE", "restaurant_0"));
    EXPECT_EQ(coffee->GetStockCounter(), nullptr);
    ASSERT_NE(coffee->GetTimer(), nullptr);
    EXPECT_FALSE(coffee->GetTimer()->IsVisible());
    // Neither colour nor alpha of its parent passes to it.
    EXPECT_EQ(coffee->GetRenderFlags() & (Qor2::RENDER_FLAG_PASS_COLOR | Qor2::RENDER_FLAG_PASS_ALPHA), 0u);
}

TEST_F(ProductTest, NoStockShowsTheEmptyPictureTakesNoClicksAndMakesTheCounter)
{
    Product* coffee = Make("COFFEE");
    // The first stock set makes the counter, even when that stock is 0; before it GetStockCounter
    // gives null.
    coffee->SetStock(0);
    EXPECT_EQ(coffee->GetResourceImage(), Picture("PROD_BUT_INVISIBLE", "restaurant_0"));
    EXPECT_FALSE(coffee->IsClickable());
    ASSERT_NE(coffee->GetStockCounter(), nullptr);
    EXPECT_EQ(coffee->GetStockCounter()->GetResourceImage(), Picture("INGAME_JAR_NUMBERS", "ingame"));
    EXPECT_EQ(coffee->GetStockCounterX(), 20.0f);

    coffee->IncStock();
    EXPECT_EQ(coffee->GetStock(), 1);
    EXPECT_TRUE(coffee->IsClickable());
    EXPECT_EQ(coffee->GetResourceImage(), Picture("PROD_BUT_COFFEE", "restaurant_0"));
}

TEST_F(ProductTest, WithoutTheXAnEmptyProductHidesAndComesBackWithStock)
{
    Product* coffee = Make("COFFEE");
    // With the X switched off, running empty acts on visibility, and adding stock has to undo
    // that.
    coffee->SetShowX(false);
    coffee->SetStock(0);
    EXPECT_FALSE(coffee->IsVisible());
    coffee->IncStockBy(2);
    EXPECT_TRUE(coffee->IsVisible());
}

TEST_F(ProductTest, StockStaysWithinZeroAndTheMaximum)
{
    Product* coffee = Make("COFFEE");
    coffee->SetStock(3);
    // 3 less 5 would be -2, so the stock stops at 0.
    coffee->DecStockBy(5);
    EXPECT_EQ(coffee->GetStock(), 0);
    EXPECT_FALSE(coffee->HasStockLeft());
    // A further decrease must not reach -1, which would turn the product into one without stock.
    coffee->DecStock();
    EXPECT_EQ(coffee->GetStock(), 0);

    coffee->SetStock(5);
    // Lowering the maximum cuts the stock from 5 to 2 at once. Raising it to 4 afterwards does not
    // bring the lost items back.
    coffee->SetMaxStock(2);
    EXPECT_EQ(coffee->GetStock(), 2);
    coffee->SetMaxStock(4);
    EXPECT_EQ(coffee->GetStock(), 2);
    // 2 plus 10 would be 12, which is held to the maximum of 4.
    coffee->IncStockBy(10);
    EXPECT_EQ(coffee->GetStock(), 4);
}

TEST_F(ProductTest, AddingStockAtTheMaximumEarnsTheExtraStockTrophy)
{
    // The trophy path and file are written before the player is made, so that the player's trophy
    // manager can find EXTRASTOCK in them.
    Define(R"(<String id="TROPHY_DESCRIPTION_PATH" value="trophies.xml"/>)");
    TestSupport::WriteTextFile(m_Folder + "/trophies.xml",
        R"(<root><Vector id="TROPHIES"><Trophy name="EXTRASTOCK" tId="9"/></Vector></root>)");
    application->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Stocker"));
    application->GetPlayerManager()->SetCurrentPlayer("Stocker");
    const BrunchleyTrophyManager* trophies = GetCurrentPlayer()->GetTrophyManager();
    Product* coffee = Make("COFFEE");
    coffee->SetStock(4);
    coffee->SetMaxStock(4);
    // The stock is full at 4 here, but adding nothing does not count as adding. Only the IncStock
    // below, which tries to go to 5, earns the trophy, while the stock stays at 4.
    coffee->IncStockBy(0);
    EXPECT_FALSE(trophies->IsAwardedByName("EXTRASTOCK"));
    coffee->IncStock();
    EXPECT_EQ(coffee->GetStock(), 4);
    EXPECT_TRUE(trophies->IsAwardedByName("EXTRASTOCK"));
}

TEST_F(ProductTest, TheCounterShowsTheStockUpToItsLastFrame)
{
    Product* coffee = Make("COFFEE");
    coffee->SetStock(3);
    EXPECT_EQ(CounterFrame(*coffee), 3);
    // The frame number equals the stock as long as there is a frame for it. The last one is 9, so
    // a stock of 12 shows that.
    coffee->SetStock(12);
    EXPECT_EQ(CounterFrame(*coffee), 9);
}

TEST_F(ProductTest, EveryStateChangeLeavesAndEntersEvenTheSameState)
{
    const Qor2::SmartPtr<StateProduct> meat(new StateProduct("MEAT"));
    // The product starts in the empty state, which has no hooks: the first call only enters and
    // the last only leaves. The repeated READY in between does both, which gives the four entries
    // of the log.
    meat->SetState("READY");
    meat->SetState("READY");
    meat->SetState("");
    EXPECT_EQ(meat->log, "enter READY;leave READY;enter READY;leave READY;");
    EXPECT_EQ(meat->GetName(), "MEAT");
    EXPECT_EQ(meat->GetStatePrev(), "READY");
    meat->SetState("READY");
    // The name is built from the base name and the state, so MEAT becomes MEAT_READY and the
    // picture is looked up to match. The empty state brings the plain name back.
    EXPECT_EQ(meat->GetName(), "MEAT_READY");
    EXPECT_EQ(meat->GetResourceImage(), Picture("PROD_BUT_MEAT_READY", "restaurant_0"));
}

TEST_F(ProductTest, TheWorkCellIsTheAppliancesMovedByTheOffsets)
{
    Appliance* board = MakeAppliance(R"(<Node id="BOARD_1"><Vector id="products"><P name="MEAT"/></Vector></Node>)");
    // The worker cell is the base for the offsets. From column 48 an offset of 1 gives column 49,
    // and an offset of 2 gives column 50, which is off the grid, so GetWorkNode answers null.
    board->AddOccupiedCell(g_Grid->GetNode(48, 10), GRIDNODE_WORKER);
    Product* meat = board->GetProduct("MEAT");
    ASSERT_NE(meat, nullptr);
    meat->SetWorkOffsetX(1);
    EXPECT_EQ(meat->GetWorkNode(), g_Grid->GetNode(49, 10));
    meat->SetWorkOffsetX(2);
    EXPECT_EQ(meat->GetWorkNode(), nullptr);

    // Without an appliance: the cell under the product.
    Product* loose = Make("CAKE");
    loose->SetPosition(40.0f, 70.0f);
    loose->SetWorkOffsetY(-1);
    // With cells of 16 pixels, 40 / 16 falls in column 2 and 70 / 16 in row 4; the offset of -1
    // moves the row to 3.
    EXPECT_EQ(loose->GetWorkNode(), g_Grid->GetNode(2, 3));
}

TEST_F(ProductTest, TwoClicksQueueTwoTasksAndKeepTheLightUntilBothStarted)
{
    Product* coffee = Make("COFFEE");
    coffee->SetWorkTime(100);
    coffee->Click();
    coffee->Click();
    ASSERT_EQ(g_TaskManager->GetPendingTasks().size(), 2u);
    EXPECT_TRUE(coffee->IsSelected());

    WorldTesting::TestActor heroine("norla", true);
    heroine.RunTaskQueue(16);
    // The heroine has started the first task, but the second click is still waiting, so the
    // product stays selected.
    EXPECT_TRUE(coffee->IsSelected());
    auto* task = dynamic_cast<ProductTask*>(heroine.GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetDuration(), 100);
    // The loop ends when the first task is no longer the current one. By then the second has
    // started, so the light is off although work on the product still goes on.
    while (heroine.GetCurrentTask() == task)
        heroine.RunTaskQueue(50);
    EXPECT_FALSE(coffee->IsSelected());
    EXPECT_NE(heroine.GetCurrentTask(), nullptr);
}

struct PreparationCase {
    const char* label;
    int32_t restaurant;
    const char* product;
    int32_t duration;
};

class PreparationTime : public ProductTest, public ::testing::WithParamInterface<PreparationCase> { };

// Both multipliers normally apply: 1000 * 0.8 * 0.5 = 400. BEAR in restaurant 4 skips the
// preparation multiplier and keeps 1000 * 0.8 = 800. The two factors differ, so that leaving out
// the wrong one would give 500 and fail.
TEST_P(PreparationTime, TheBoughtUpgradeShortensTheWorkButNotOfTheLastRestaurantsFlowers)
{
    GetCurrentPlayer()->SetCurrentRestaurantIndex(GetParam().restaurant);
    g_UpgradeManager->m_PrepTimeMultiplier = 0.5f;
    g_UpgradeManager->m_WorkMultiplier = 0.8f;
    Product* product = Make(GetParam().product);
    product->SetWorkTime(1000);
    g_TaskManager->QueueProductTask(product);
    WorldTesting::TestActor heroine("norla", true);
    heroine.RunTaskQueue(16);
    auto* task = dynamic_cast<ProductTask*>(heroine.GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetDuration(), GetParam().duration);
}

// The second row changes only the restaurant and the third only the product, which shows that the
// exception needs both to match.
INSTANTIATE_TEST_SUITE_P(Product, PreparationTime,
    ::testing::Values(PreparationCase { "BearInTheLastRestaurantKeepsItsTime", 4, "BEAR", 800 },
        PreparationCase { "BearElsewhereIsPrepared", 0, "BEAR", 400 },
        PreparationCase { "OtherProductsOfTheLastRestaurantArePrepared", 4, "CAKE", 400 }),
    [](const ::testing::TestParamInfo<PreparationCase>& info) { return std::string(info.param.label); });

TEST_F(ProductTest, ACopyKeepsItsLookStockTimerAndCounterButNotItsSelection)
{
    Product* coffee = Make("COFFEE");
    coffee->SetState("HOT");
    coffee->SetStock(2);
    coffee->SetWorkTime(300);
    coffee->SetBubbleTarget("BOARD_1");
    // This flag is off on a new product, so finding it on the copy proves that it was carried
    // over. The colour flag is left off and must stay off.
    coffee->SetRenderFlag(Qor2::RENDER_FLAG_PASS_ALPHA, true);
    coffee->GetTimer()->SetMode(Timer::kBar, false);
    coffee->GetTimer()->SetProgress(0.5f);
    // The original is selected before it is copied; otherwise the check that the copy is not
    // selected would prove nothing.
    coffee->Click();

    Product* copy = g_ProductManager->CopyProduct(coffee);
    EXPECT_EQ(copy->GetName(), "COFFEE_HOT");
    EXPECT_EQ(copy->GetStock(), 2);
    EXPECT_EQ(copy->GetWorkTime(), 300);
    EXPECT_EQ(copy->GetBubbleTarget(), "BOARD_1");
    EXPECT_EQ(copy->GetResourceImage(), coffee->GetResourceImage());
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_NE(copy->GetStockCounter(), nullptr);
    EXPECT_NE(copy->GetHighlight(), nullptr);
    ASSERT_NE(copy->GetTimer(), nullptr);
    // The copy needs a timer of its own with the same mode and progress. A shared one would let
    // work on one product move the bar of the other.
    EXPECT_NE(copy->GetTimer(), coffee->GetTimer());
    EXPECT_EQ(copy->GetTimer()->GetMode(), Timer::kBar);
    EXPECT_EQ(copy->GetTimer()->GetProgress(), 0.5f);
    EXPECT_EQ(copy->GetRenderFlags() & Qor2::RENDER_FLAG_PASS_ALPHA, Qor2::RENDER_FLAG_PASS_ALPHA);
    EXPECT_EQ(copy->GetRenderFlags() & Qor2::RENDER_FLAG_PASS_COLOR, 0u);
    // The manager files the copy beside the original.
    EXPECT_EQ(g_ProductManager->GetProducts().size(), 2u);
}

TEST_F(ProductTest, TheDaysEndLetsGoOfEveryProduct)
{
    const Qor2::SmartPtr<Product> kept(Make("COFFEE"));
    // After this and the Release below, two references are left: the one of kept and the one the
    // manager holds.
    kept->RemoveFromParent();
    kept->Release();
    g_ProductManager->CopyProduct(kept.Get());
    EXPECT_EQ(kept->GetRefCount(), 2);
    // Clear must drop the manager's references to created and copied products alike. The count of
    // kept falls from 2 to 1, so the product lives on only through the test's own pointer.
    g_ProductManager->Clear();
    EXPECT_TRUE(g_ProductManager->GetProducts().empty());
    EXPECT_EQ(kept->GetRefCount(), 1);
}

} // namespace
