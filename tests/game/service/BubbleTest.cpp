// The compound balloon: ingredients gathered, merged and handed on; and the
// heroine, who closes it and carries the tray's ready products.
#include "tests/game/service/KitchenTestSupport.h"

#include "game/service/Bubble.h"
#include "game/service/Norla.h"
#include "game/service/WorkerTray.h"
#include "game/world/Level.h"
#include "game/service/ProductTask.h"

namespace {

using KitchenTesting::KitchenDayFixture;

// A day with the cookbook BREAD + CHEESE in any order and TOAST, HAM, EGG in
// that order; the products start their balloon at (300, 200).
class BubbleTest : public KitchenDayFixture {
protected:
    // The recipes are defined after the base set-up and before OpenDay, so the day starts with
    // them. The tray gets its three places last, once the day is open.
    void SetUp() override
    {
        KitchenDayFixture::SetUp();
        // TOAST_HAM_EGG gives no "ordered" value, and that alone makes its ingredients count in
        // sequence; BREAD_CHEESE has to say "false" to be free of order.
        Define(R"(<Node id="cookbook0"><Vector id="productingredients">
            <Product name="BREAD_CHEESE" ordered="false">
                <Vector id="ingredients"><I name="BREAD"/><I name="CHEESE"/></Vector></Product>
            <Product name="TOAST_HAM_EGG">
                <Vector id="ingredients"><I name="TOAST"/><I name="HAM"/><I name="EGG"/></Vector></Product>
        </Vector></Node>)");
        OpenDay();
        g_WorkerTray->Init(3);
    }

    // A product of the kitchen that works for its merge time.
    Product* Made(const std::string& name, int32_t workMs = 800)
    {
        // The tests call this once for the product that is queued as an order and again for the
        // one that goes into the balloon. A work time of 0 makes the merge due without a wait.
        Product* product = g_ProductManager->CreateProduct(name);
        product->SetWorkTime(workMs);
        product->SetBubbleX(300.0f);
        product->SetBubbleY(200.0f);
        return product;
    }

    // Looks only at the first child of the overlay layer and gives null if that is no Bubble.
    // Unlike level->GetBubble(), it does not ask whether the balloon is still open for
    // ingredients.
    Bubble* OpenBalloon() const { return dynamic_cast<Bubble*>(level->GetLayer(GAMELAYER_OVERLAY)->GetFirstChild()); }

    // Both coordinates in one value, so that a single EXPECT_EQ compares them, exactly and without
    // tolerance. For the balloon's icons they are small offsets such as (-23, -96), while the
    // balloon itself stands at (300, 200).
    static std::pair<float, float> At(const Qor2::GameNode* node) { return { node->GetX(), node->GetY() }; }
};

TEST_F(BubbleTest, TwoIngredientsMergeIntoTheirCompoundWhichGoesOntoTheTray)
{
    // Two orders are queued, yet the tray's front item then bears the compound's name: the queued
    // ingredients have been joined into one item before anything is made.
    Made("BREAD")->Queue();
    Made("CHEESE")->Queue();
    ASSERT_EQ(g_WorkerTray->GetItems().front().GetName(), "BREAD_CHEESE");

    Product* bread = Made("BREAD");
    EXPECT_TRUE(bread->IsMovableToBubble());
    bread->MoveToBubble();
    Bubble* balloon = OpenBalloon();
    ASSERT_NE(balloon, nullptr);
    // Holds a share of the balloon to the end of the test, because IsObsolete() is still asked of
    // it after it has faded away.
    const Qor2::SmartPtr<Bubble> held(balloon);
    EXPECT_EQ(level->GetBubble(), balloon);
    EXPECT_EQ(At(balloon), std::make_pair(300.0f, 200.0f));
    EXPECT_TRUE(balloon->IsShown());
    EXPECT_TRUE(balloon->IsSmall());
    EXPECT_EQ(At(balloon->GetLeftIcon()), std::make_pair(-23.0f, -96.0f));
    EXPECT_EQ(At(balloon->GetPlusSign()), std::make_pair(0.0f, -95.0f));
    EXPECT_EQ(balloon->GetLeftIcon()->GetResourceImage(), Picture("PROD_ICON_BREAD", "restaurant_0"));

    Product* cheese = Made("CHEESE");
    // Asked before the move, while the balloon holds only the bread: the answer is about what the
    // cheese would do.
    EXPECT_TRUE(balloon->CompletesRecipe(cheese));
    cheese->MoveToBubble();
    EXPECT_TRUE(balloon->IsComplete());
    EXPECT_EQ(level->GetBubble(), nullptr) << "a complete balloon is no longer the open one";
    ASSERT_NE(balloon->GetRightIcon(), nullptr);
    EXPECT_EQ(At(balloon->GetRightIcon()), std::make_pair(23.0f, -96.0f));
    ASSERT_NE(balloon->GetMerged(), nullptr);
    EXPECT_EQ(balloon->GetMerged()->GetName(), "BREAD_CHEESE");
    EXPECT_FALSE(balloon->GetMerged()->IsClickable());

    // The products work for 800 ms, so 700 ms falls just short of the merge and the next 200,
    // making 900, go past it. The last 400 cover the flight to the tray and the fade.
    Run(700);
    EXPECT_TRUE(g_WorkerTray->GetItems().front().queuedstate != QUEUED_STATE_NOT_QUEUED);
    EXPECT_FALSE(g_WorkerTray->GetItems().front().animating) << "not merged before its time";
    Run(200);
    EXPECT_TRUE(g_WorkerTray->GetItems().front().animating) << "the compound flies to the tray";
    // The left icon began at x = -23 and has slid to the middle of the balloon.
    EXPECT_EQ(At(balloon->GetLeftIcon()).first, 0.0f);
    Run(400);
    EXPECT_EQ(g_WorkerTray->GetItems().front().queuedstate, QUEUED_STATE_NOT_QUEUED);
    EXPECT_TRUE(g_WorkerTray->HasProduct("BREAD_CHEESE"));
    EXPECT_TRUE(balloon->IsObsolete()) << "the balloon has faded away";
}

TEST_F(BubbleTest, ACompoundWhoseTargetIsNoApplianceGoesToTheTray)
{
    // Only the toast is ordered. The ham and the egg are never queued, and still the front item
    // ends up named after the whole recipe.
    Made("TOAST")->Queue();
    Product* toast = Made("TOAST", 0);
    toast->MoveToBubble();
    Product* ham = Made("HAM", 0);
    ham->MoveToBubble();
    Product* egg = Made("EGG", 0);
    // The target is set on the last ingredient, before the move that completes the recipe.
    egg->SetBubbleTarget("NO_SUCH_APPLIANCE");
    egg->MoveToBubble();
    Run(160);
    EXPECT_TRUE(g_WorkerTray->GetItems().front().animating);
    EXPECT_EQ(g_WorkerTray->GetItems().front().GetName(), "TOAST_HAM_EGG");
}

TEST_F(BubbleTest, AThirdIngredientDuringASlideEndsTheSlideAtOnce)
{
    Made("TOAST")->MoveToBubble();
    Bubble* balloon = OpenBalloon();
    Made("HAM")->MoveToBubble();
    EXPECT_FALSE(balloon->IsComplete());
    // The present right icon is remembered so that the test can later tell that it was given up
    // and another one took its place.
    Qor2::Sprite* sliding = balloon->GetRightIcon();
    ASSERT_NE(sliding, nullptr);
    // 100 ms stops in the middle of the slide: the right icon is already partly visible and the
    // plus sign partly faded.
    Run(100);
    EXPECT_GT(balloon->GetRightIcon()->GetAlpha(), 0.0f);
    EXPECT_LT(balloon->GetPlusSign()->GetAlpha(), 1.0f);

    // No frame runs between this move and the checks, so full alpha on the left icon and plus sign
    // means the slide was ended by the arrival itself, not by time.
    Made("EGG")->MoveToBubble();
    EXPECT_TRUE(sliding->IsObsolete());
    EXPECT_NE(balloon->GetRightIcon(), sliding);
    EXPECT_EQ(balloon->GetLeftIcon()->GetAlpha(), 1.0f);
    EXPECT_EQ(balloon->GetPlusSign()->GetAlpha(), 1.0f);
    EXPECT_EQ(balloon->GetNames(), (std::vector<std::string> { "TOAST", "HAM", "EGG" }));
    EXPECT_TRUE(balloon->IsComplete());
}

TEST_F(BubbleTest, TheSmallSignComesAndGoes)
{
    // A balloon made by hand starts with the large sign, while one opened by an ingredient is
    // small from the start, as the first test shows.
    Qor2::SmartPtr<Bubble> balloon(new Bubble());
    EXPECT_EQ(balloon->GetResourceImage(), Picture("INGAME_APP_COMPOUND_MERGE_SIGN", "ingame"));
    balloon->SetSmall(true);
    EXPECT_EQ(balloon->GetResourceImage(), Picture("INGAME_APP_COMPOUND_MERGE_SIGN_SMALL", "ingame"));
    balloon->SetSmall(false);
    EXPECT_EQ(balloon->GetResourceImage(), Picture("INGAME_APP_COMPOUND_MERGE_SIGN", "ingame"));
}

TEST_F(BubbleTest, ABalloonClearedDuringItsMergeHandsOnNothing)
{
    Made("BREAD")->Queue();
    Made("CHEESE")->Queue();
    Made("BREAD")->MoveToBubble();
    Bubble* balloon = OpenBalloon();
    const Qor2::SmartPtr<Bubble> held(balloon);
    Made("CHEESE")->MoveToBubble();
    // 200 ms is well inside the 800 ms merge, so the balloon is complete but has handed nothing on
    // yet.
    Run(200);
    balloon->Clear();
    balloon->Destroy();
    // Plays a merge signal that arrives after the balloon was cleared. With no products left it
    // must not touch the tray, and the 1200 ms that follow pass the time at which the merge was
    // due.
    balloon->OnMergeComplete();
    Run(1200);
    EXPECT_FALSE(g_WorkerTray->GetItems().front().animating);
    EXPECT_TRUE(balloon->GetProducts().empty());
    EXPECT_TRUE(balloon->IsObsolete()) << "the balloon leaves after its fade";
}

TEST_F(BubbleTest, AnIngredientTheBalloonRefusesEndsItAndStartsItsOwn)
{
    Made("BREAD")->MoveToBubble();
    Bubble* first = OpenBalloon();
    Product* toast = Made("TOAST");
    EXPECT_TRUE(toast->IsMovableToBubble()) << "it starts a recipe of its own";
    toast->MoveToBubble();
    EXPECT_TRUE(first->GetProducts().empty());
    // The new balloon is asked of the level rather than through OpenBalloon(), since the overlay's
    // first child need not be the open one.
    ASSERT_NE(level->GetBubble(), nullptr);
    EXPECT_NE(level->GetBubble(), first);
    EXPECT_EQ(level->GetBubble()->GetNames(), (std::vector<std::string> { "TOAST" }));
    // COFFEE is in neither recipe, so it can neither join a balloon nor start one.
    EXPECT_FALSE(Made("COFFEE")->IsMovableToBubble());
}

class HeroineTest : public BubbleTest {
protected:
    void SetUp() override
    {
        BubbleTest::SetUp();
        heroine = new Norla();
        Qor2::GameNode::SetParent(heroine.Get(), level->GetLayer(GAMELAYER_WORLD));
    }

    // She starts walking towards the work on the product.
    void WalkToWorkOn(Product* product)
    {
        // The task belongs to a local shared_ptr and is passed on as a raw pointer; this helper
        // keeps no share of it once it returns.
        const boost::shared_ptr<B2Task> work(new ProductTask(product));
        heroine->StartTask(nullptr, work.get());
    }

    Qor2::SmartPtr<Norla> heroine;
};

TEST_F(HeroineTest, WalkingToAnythingButAnAcceptedIngredientClosesTheBalloon)
{
    Made("BREAD")->MoveToBubble();
    Bubble* balloon = level->GetBubble();
    WalkToWorkOn(Made("CHEESE"));
    EXPECT_EQ(level->GetBubble(), balloon);
    WalkToWorkOn(Made("BREAD"));
    EXPECT_EQ(level->GetBubble(), balloon) << "a second bread still fits the recipe";
    // Setting out is enough: no frame runs between StartTask and the check, so the balloon closes
    // when the walk begins and not when she arrives.
    WalkToWorkOn(Made("COFFEE"));
    EXPECT_EQ(level->GetBubble(), nullptr);
    EXPECT_TRUE(balloon->GetProducts().empty());
}

TEST_F(HeroineTest, ThePlateShowsFromTheFrameAProductIsReadyUntilTheTrayEmpties)
{
    Made("COFFEE")->Queue();
    // The plate is checked after an update of its own each time, here and below, because it
    // follows the tray in her Update and not at the moment the tray changes.
    heroine->Update(16);
    EXPECT_FALSE(heroine->IsCarryingPlate()) << "an ordered product is no plate";
    ASSERT_TRUE(Made("COFFEE")->MoveToTray());
    Run(400);
    heroine->Update(16);
    EXPECT_TRUE(heroine->IsCarryingPlate());

    scene->SetPlayingMovie(true);
    heroine->Update(16);
    EXPECT_FALSE(heroine->IsCarryingPlate()) << "never during a cut-scene";
    scene->SetPlayingMovie(false);
    heroine->Update(16);
    EXPECT_TRUE(heroine->IsCarryingPlate());

    g_WorkerTray->AnimateItemAway(g_WorkerTray->GetItems().front(), false);
    heroine->Update(16);
    EXPECT_FALSE(heroine->IsCarryingPlate()) << "the item on its way out is no longer carried";
}

} // namespace
