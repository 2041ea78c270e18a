// The heroine's tray: places, waiting items and ingredients that share a
// place; made products flying in, ready items thrown away or leaving.
#include "tests/game/service/KitchenTestSupport.h"
#include "tests/support/RowNames.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/scene/ModifierTransform.h"
#include "game/script/ScriptManager.h"
#include "game/service/WorkerTray.h"
#include "game/world/HintManager.h"
#include "game/service/IconManager.h"
#include "game/world/Level.h"

#include <lua.hpp>

namespace {

using KitchenTesting::KitchenDayFixture;

// The tray of a level (the day's flights and counters are the level's) over
// the kitchen's managers and the cookbook: BREAD + CHEESE in any order,
// TOAST then HAM.
class WorkerTrayTest : public KitchenDayFixture {
protected:
    // The cookbook and the fade time of 100 ms are defined before the day is opened, and the tray
    // is fetched after it, since it is taken from the global that the open day provides. Most
    // tests then work with three places.
    void SetUp() override
    {
        KitchenDayFixture::SetUp();
        Define(R"(<Node id="cookbook0"><Vector id="productingredients">
            <Product name="BREAD_CHEESE" ordered="false">
                <Vector id="ingredients"><I name="BREAD"/><I name="CHEESE"/></Vector></Product>
            <Product name="TOAST_HAM"><Vector id="ingredients"><I name="TOAST"/><I name="HAM"/></Vector></Product>
        </Vector></Node><Integer id="PRODUCT_ANIMATE_AWAY_TIME" value="100"/>)");
        OpenDay();
        tray = g_WorkerTray.Get();
        tray->Init(3);
    }

    // The plain pointer owns nothing, so it is dropped before the base fixture takes the day down.
    void TearDown() override
    {
        tray = nullptr;
        KitchenDayFixture::TearDown();
    }

    // Orders one product by name. The product made here serves for this call alone; the tests look
    // at the tray's items afterwards.
    void Queue(const std::string& name, bool visible = true)
    {
        const Qor2::SmartPtr<Product> product(new Product(name));
        product->SetVisibleOnTray(visible);
        tray->QueueProduct(product.Get(), true);
    }

    // The product made and flown into its place.
    void Make(const std::string& name)
    {
        // An ordered item must be there to take the product, or DeliverProduct refuses it. The 400
        // ms are enough for the flight to end, so the item is ready when this returns.
        const Qor2::SmartPtr<Product> made(new Product(name));
        ASSERT_TRUE(tray->DeliverProduct(made.Get()));
        Run(400);
    }

    static std::vector<std::string> Names(const std::vector<TrayItem>& items)
    {
        std::vector<std::string> names;
        for (const TrayItem& item : items)
            names.push_back(item.GetName());
        return names;
    }

    // The screen centre of the item's icon.
    static std::pair<float, float> Centre(const TrayItem& item)
    {
        return { item.icon->GetScreenX(), item.icon->GetScreenY() };
    }

    // Moves the tray's blink on by 300 ms and looks whether the icon's alpha followed. The call is
    // not free of effect: the blink has really moved on afterwards.
    bool Blinks(const TrayItem& item) const
    {
        const float before = item.icon->GetAlpha();
        tray->GetQueuedBlink()->Update(300);
        return item.icon->GetAlpha() != before;
    }

    WorkerTray* tray = nullptr;
};

// Reads one pixel, holding the lock for just that long. Missing or unlockable data gives 0, which
// a caller cannot tell from a pixel of value 0.
uint32_t PixelAt(const Qor2::Image& image, int32_t x, int32_t y)
{
    const boost::shared_ptr<Qor2::ImageData> data = image.GetData();
    if (!data || !data->Lock(true))
        return 0;
    const uint32_t pixel = *data->GetPixelPointer(x, y);
    data->Unlock();
    return pixel;
}

TEST_F(WorkerTrayTest, TheTrayIsDrawnFromItsEndsWithOnePlacePerSize)
{
    // Two ends of 12 pixels and three places of 44 make 156.
    EXPECT_EQ(tray->GetWidth(), 12.0f + 3 * 44.0f + 12.0f);
    EXPECT_EQ(tray->GetHeight(), 48.0f);
    EXPECT_EQ(tray->GetParent(), level->GetLayer(GAMELAYER_SCREEN));
    const boost::shared_ptr<Qor2::Image> composed = tray->GetResourceImage();
    ASSERT_TRUE(composed);
    const uint32_t left = PixelAt(*Picture("INGAME_WORKERTRAY_LEFT", "ingame"), 0, 0);
    const uint32_t centre = PixelAt(*Picture("INGAME_WORKERTRAY_CENTER", "ingame"), 0, 0);
    const uint32_t right = PixelAt(*Picture("INGAME_WORKERTRAY_RIGHT", "ingame"), 0, 0);
    // The pieces must differ in colour, or the probes below could not tell them apart. This also
    // stops the test if the pictures could not be read and gave 0 each.
    ASSERT_NE(left, centre);
    ASSERT_NE(centre, right);
    // The probes sit on both sides of each seam: the left end covers the columns 0 to 11, the
    // places 12 to 143 and the right end 144 to 155. Row 47 is the lowest of the 48.
    for (const auto& [x, expected] : std::vector<std::pair<int32_t, uint32_t>> { { 0, left }, { 11, left },
             { 12, centre }, { 12 + 3 * 44 - 1, centre }, { 12 + 3 * 44, right }, { 12 + 3 * 44 + 11, right } })
        EXPECT_EQ(PixelAt(*composed, x, 47), expected) << "x " << x;

    // Each size draws its own picture; the one before goes.
    const boost::weak_ptr<Qor2::Image> old = composed;
    // The old picture is still held by composed, so the new one cannot have been given its address
    // and the comparison means something.
    tray->Init(5);
    EXPECT_EQ(tray->GetWidth(), 12.0f + 5 * 44.0f + 12.0f);
    EXPECT_NE(tray->GetResourceImage(), old.lock());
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
    // Finished speaks of the recipe and not of the cooking: a product without a recipe lacks no
    // ingredient, so it is finished as soon as it is ordered.
    EXPECT_TRUE(coffee.finished);
    EXPECT_TRUE(coffee.checkunwanted);
    ASSERT_NE(coffee.icon, nullptr);
    EXPECT_EQ(coffee.icon->GetResourceImage(), Picture("PROD_ICON_COFFEE", "restaurant_0"));
    // An icon sits in the middle of its place: 12 for the tray's end plus half of 44 gives 34, and
    // the next one is 44 further, at 78.
    EXPECT_EQ(coffee.icon->GetX(), 12.0f + 22.0f);
    EXPECT_EQ(tray->GetItems().back().icon->GetX(), 12.0f + 44.0f + 22.0f);
    // A copy stands for the ordered product; the manager keeps it.
    ASSERT_EQ(coffee.products.size(), 1u);
    EXPECT_EQ(coffee.products.front().Get(), g_ProductManager->GetProducts().front().Get());
    // An ordered product is not yet a carried one; this turns true once the made product has
    // arrived.
    EXPECT_FALSE(tray->HasProduct("COFFEE"));

    tray->GetQueuedBlink()->Update(300);
    EXPECT_GT(coffee.icon->GetAlpha(), 0.19f);
    EXPECT_LT(coffee.icon->GetAlpha(), 0.59f);
}

TEST_F(WorkerTrayTest, TwoIngredientsOfARecipeShareOnePlaceNamedAfterTheRecipe)
{
    Queue("BREAD");
    EXPECT_EQ(tray->GetItems().front().icon->GetResourceImage(), Picture("PROD_ICON_BREAD", "restaurant_0"));
    // The second ingredient completes a recipe with the item already there, so it joins that item
    // instead of taking a place of its own.
    Queue("CHEESE");
    ASSERT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "BREAD_CHEESE" }));
    const TrayItem& sandwich = tray->GetItems().front();
    EXPECT_TRUE(sandwich.finished);
    EXPECT_EQ(sandwich.ingredients, (std::vector<std::string> { "BREAD", "CHEESE" }));
    EXPECT_EQ(sandwich.icon->GetResourceImage(), Picture("PROD_ICON_BREAD_CHEESE", "restaurant_0"));
    // A single ordered BREAD has this flag set; joining the two ingredients into a dish turns it
    // off.
    EXPECT_FALSE(sandwich.checkunwanted);

    // Taking an ingredient back renames the item after what is left.
    const Qor2::SmartPtr<Product> cheese(new Product("CHEESE"));
    // A newly made product is enough to take an order back, so the match goes by name and not by
    // object.
    tray->UnqueueProduct(cheese.Get());
    EXPECT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "BREAD" }));
    EXPECT_FALSE(tray->GetItems().front().finished);
    const Qor2::SmartPtr<Product> bread(new Product("BREAD"));
    // With its last ingredient the item itself goes; no empty item may stay behind in a place.
    tray->UnqueueProduct(bread.Get());
    EXPECT_TRUE(tray->GetItems().empty());
}

TEST_F(WorkerTrayTest, AnIngredientThatStartsNoRecipeIsNotOrdered)
{
    // HAM is the second ingredient of a recipe with a fixed order, so it cannot come before TOAST.
    // The order is dropped altogether and does not wait either.
    Queue("HAM");
    EXPECT_TRUE(tray->GetItems().empty());
    EXPECT_TRUE(tray->GetPendingItems().empty());
    const Qor2::SmartPtr<Product> ham(new Product("HAM"));
    const Qor2::SmartPtr<Product> toast(new Product("TOAST"));
    EXPECT_FALSE(tray->IsQueuable(ham.Get()));
    EXPECT_TRUE(tray->IsQueuable(toast.Get()));
}

TEST_F(WorkerTrayTest, OrdersBeyondThePlacesWaitAndMoveUpBlinkingWhenAPlaceFrees)
{
    // Six orders for three places: the first three fill the tray, JUICE waits, and BREAD and
    // CHEESE join into one item while waiting, so two items wait and not three.
    for (const char* name : { "COFFEE", "CAKE", "TEA", "JUICE", "BREAD", "CHEESE" })
        Queue(name);
    EXPECT_TRUE(tray->IsFull());
    EXPECT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "COFFEE", "CAKE", "TEA" }));
    EXPECT_EQ(Names(tray->GetPendingItems()), (std::vector<std::string> { "JUICE", "BREAD_CHEESE" }));
    // A waiting item has no icon until it moves onto the tray.
    EXPECT_EQ(tray->GetPendingItems().back().icon, nullptr);
    const Qor2::SmartPtr<Product> juice(new Product("JUICE"));
    const Qor2::SmartPtr<Product> cake(new Product("CAKE"));
    // An item that waits is neither first nor last in the queue, for those questions look at the
    // tray's places alone.
    EXPECT_FALSE(tray->IsQueuedFirst(juice.Get()));
    EXPECT_FALSE(tray->IsQueuedLast(juice.Get()));

    // Taking CAKE away moves TEA up to the second place and brings the first waiting item, JUICE,
    // onto the third, at 12 + 88 + 22 = 122.
    tray->UnqueueProduct(cake.Get());
    EXPECT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "COFFEE", "TEA", "JUICE" }));
    const TrayItem& moved = tray->GetItems().back();
    ASSERT_NE(moved.icon, nullptr);
    EXPECT_EQ(moved.icon->GetX(), 12.0f + 2 * 44.0f + 22.0f);
    EXPECT_TRUE(Blinks(moved));

    tray->Clear();
    EXPECT_TRUE(tray->GetItems().empty());
    EXPECT_TRUE(tray->GetPendingItems().empty());
    // The icons hang under the tray's first child, which must be left without children, or
    // pictures of cleared items would still be drawn.
    EXPECT_EQ(tray->GetFirstChild()->GetFirstChild(), nullptr);
}

TEST_F(WorkerTrayTest, AnItemNotShownOnTheTrayKeepsItsPlaceInLineButTakesNoSlot)
{
    Queue("COFFEE");
    Queue("CAKE", false);
    Queue("TEA");
    ASSERT_EQ(tray->GetItems().size(), 3u);
    // Fullness counts shown items, and two of the three are shown.
    EXPECT_FALSE(tray->IsFull());
    EXPECT_FALSE(tray->GetItems()[1].icon->IsVisible());
    // The hidden CAKE takes no room, so TEA is drawn on the second place, at 78, though it is the
    // third item.
    EXPECT_EQ(tray->GetItems()[2].icon->GetX(), 12.0f + 44.0f + 22.0f);
    // Ordering counts every item, shown or not.
    Queue("JUICE");
    EXPECT_EQ(Names(tray->GetPendingItems()), (std::vector<std::string> { "JUICE" }));
}

TEST_F(WorkerTrayTest, AnItemGoesFromOrderedThroughProductionAndItsFlightToReady)
{
    Queue("COFFEE");
    Queue("CAKE");
    const Qor2::SmartPtr<Product> coffee(new Product("COFFEE"));
    EXPECT_TRUE(tray->IsQueuedFirst(coffee.Get()));
    EXPECT_FALSE(tray->IsQueuedLast(coffee.Get()));
    EXPECT_TRUE(tray->IsProductQueued(coffee.Get()));
    // The item was QUEUED after ordering, and nothing but the questions above has been asked
    // since. They are therefore not free of effect: production is taken as begun.
    EXPECT_EQ(tray->GetItems().front().queuedstate, QUEUED_STATE_IN_PRODUCTION);

    // The made product goes to the first ordered item, first in, first out.
    const Qor2::SmartPtr<Product> cake(new Product("CAKE"));
    // The cake arrives while COFFEE is first in line. The first ordered item takes it and carries
    // its name from then on, whatever was ordered there.
    ASSERT_TRUE(tray->DeliverProduct(cake.Get()));
    const TrayItem& first = tray->GetItems().front();
    EXPECT_TRUE(first.animating);
    EXPECT_EQ(first.GetName(), "CAKE");
    const auto* flyer = dynamic_cast<Qor2::Sprite*>(level->GetLayer(GAMELAYER_OVERLAY)->GetFirstChild());
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->GetName(), "CAKE");
    // The item in flight is not counted yet; the one counted is the second, still ordered. After
    // the landing both count, which gives 2.
    EXPECT_EQ(tray->CountProduct("CAKE"), 1) << "the item standing for the cake still counts";

    Run(400);
    EXPECT_TRUE(flyer->IsObsolete()) << "the flying icon is gone once arrived";
    EXPECT_FALSE(first.animating);
    EXPECT_EQ(first.queuedstate, QUEUED_STATE_NOT_QUEUED);
    EXPECT_EQ(first.icon->GetAlpha(), 1.0f);
    // A ready item has left the shared blink, so moving the blink on no longer touches its alpha.
    EXPECT_FALSE(Blinks(first));
    EXPECT_TRUE(tray->HasProduct("CAKE"));
    EXPECT_TRUE(tray->CarriesReadyProduct());
    EXPECT_EQ(tray->CountProduct("CAKE"), 2);

    // Nothing left ordered: nothing takes a made product.
    Make("TEA");
    // The tea has taken the second item, so no ordered item is left and the product is refused.
    EXPECT_FALSE(tray->DeliverProduct(cake.Get()));
}

// One click on the tray's item: the three conditions, then whether the click throws it away.
struct ThrowCase {
    const char* name;
    bool dayStarted;
    bool made;
    bool visible;
    bool thrown;
};

class ThrowingAway : public WorkerTrayTest, public ::testing::WithParamInterface<ThrowCase> { };

TEST_P(ThrowingAway, OnlyAReadyShownItemGoesAfterTheDayStarted)
{
    const ThrowCase& row = GetParam();
    // The script function collects the names it is called with, so the test can count the calls
    // and see that a refused click makes none.
    luaL_dostring(
        g_ScriptLuaState, "thrown = {} function onRemoveProductFromTray(name) table.insert(thrown, name) end");
    if (row.dayStarted)
        level->SetDayStarted();
    Queue("COFFEE", row.visible);
    if (row.made)
        Make("COFFEE");
    const TrayItem& item = tray->GetItems().front();
    // The spot is kept from before the click, so the second click further down hits the same place
    // while the icon is fading.
    const auto [x, y] = Centre(item);
    EXPECT_EQ(tray->OnClick(x, y), row.thrown);
    EXPECT_EQ(level->GetStatistics().m_ProductsThrownAway, row.thrown ? 1 : 0);
    // The length is worked out in Lua and fetched through a global, and the value is popped again
    // to leave the stack as it was.
    luaL_dostring(g_ScriptLuaState, "count = #thrown");
    lua_getglobal(g_ScriptLuaState, "count");
    EXPECT_EQ(lua_tointeger(g_ScriptLuaState, -1), row.thrown ? 1 : 0);
    lua_pop(g_ScriptLuaState, 1);
    if (!row.thrown)
        return;
    // Throwing something away spends hint 2: the player has shown that it is not needed.
    EXPECT_FALSE(GetCurrentPlayer()->ShouldShowHint(2));
    EXPECT_TRUE(item.removing);
    EXPECT_FALSE(tray->OnClick(x, y)) << "an item on its way out is not thrown twice";
    EXPECT_TRUE(tray->HasProduct("COFFEE")) << "until its fade ends";
    // An item on its way out no longer counts as content here, although it still stands in the
    // list and HasProduct still finds it.
    EXPECT_TRUE(tray->IsEmpty());
    // The cross is drawn over the fading icon.
    EXPECT_EQ(item.icon->GetFirstChild()->GetNextSibling(), nullptr);
    // Fading takes 100 ms, so after 400 the item is out of the list.
    Run(400);
    EXPECT_TRUE(tray->GetItems().empty());
}

// Each refused row differs from the first one in a single condition, so every condition is shown
// to be needed by itself.
INSTANTIATE_TEST_SUITE_P(Rows, ThrowingAway,
    ::testing::Values(ThrowCase { "readyShown", true, true, true, true },
        ThrowCase { "beforeTheDay", false, true, true, false }, ThrowCase { "stillOrdered", true, false, true, false },
        ThrowCase { "notShown", true, true, false, false }),
    TestSupport::RowsNamedBy(&ThrowCase::name));

struct UnwantedCase {
    const char* name;
    int32_t restaurant;
    int32_t day;
    bool raised;
};

class UnwantedProduct : public WorkerTrayTest, public ::testing::WithParamInterface<UnwantedCase> { };

// Outside play a hint that was due is spent, which tells that it was raised.
TEST_P(UnwantedProduct, ACarriedProductNobodyOrderedRaisesHintTwoButOnQuietDays)
{
    // The hint manager has to exist before the product lands, as the landing is what raises the
    // hint.
    CreateHintManager();
    GetCurrentPlayer()->SetCurrentRestaurantIndex(GetParam().restaurant);
    GetCurrentPlayer()->SetCurrentDayIndex(GetParam().day);
    Queue("COFFEE");
    Make("COFFEE");
    // The player's answer turns false once the hint is spent, so it is the opposite of raised.
    EXPECT_EQ(GetCurrentPlayer()->ShouldShowHint(2), !GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(Days, UnwantedProduct,
    ::testing::Values(UnwantedCase { "firstDay", 0, 0, true }, UnwantedCase { "grillLastDay", 2, 9, false }),
    TestSupport::RowsNamedBy(&UnwantedCase::name));

// The first ingredient of a dish waits on the tray for the rest while
// another product arrives: nobody orders an ingredient by itself, so it is
// not taken for a product nobody wants.
TEST_F(WorkerTrayTest, ALoneIngredientWaitingForItsDishIsNotUnwanted)
{
    CreateHintManager();
    const Qor2::SmartPtr<Product> coffee(new Product("COFFEE"));
    // COFFEE is ordered with false, which leaves it out of the check for unwanted products. Only
    // the waiting BREAD could then raise the hint.
    tray->QueueProduct(coffee.Get(), false);
    Queue("BREAD");
    Make("COFFEE");
    ASSERT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "COFFEE", "BREAD" }));
    // Still due means not spent, so the hint was not raised for the ingredient.
    EXPECT_TRUE(GetCurrentPlayer()->ShouldShowHint(2));
}

TEST_F(WorkerTrayTest, AFadeEndingForAnIconNoItemHoldsTakesNothing)
{
    Qor2::SmartPtr<Qor2::Sprite> stranger(new Qor2::Sprite(0.0f, 0.0f, 8.0f, 8.0f));
    // The call is tried on an empty tray, then on one with a ready item, and then with null. In
    // none of these cases may an item be taken for the finished one.
    tray->OnRemoveFinished(stranger.Get());
    Queue("COFFEE");
    Make("COFFEE");
    tray->OnRemoveFinished(stranger.Get());
    tray->OnRemoveFinished(nullptr);
    EXPECT_EQ(Names(tray->GetItems()), (std::vector<std::string> { "COFFEE" }));
    EXPECT_TRUE(tray->HasProduct("COFFEE"));
}

TEST_F(WorkerTrayTest, AnIconWithoutSizeFadesAwayWithoutGrowing)
{
    Queue("TEA");
    Make("TEA");
    TrayItem& item = tray->GetItems().front();
    // The test rests on this: the icon has no width, so there is no size from which it could grow.
    ASSERT_EQ(item.icon->GetWidth(), 0.0f);
    tray->AnimateItemAway(item, false);
    for (const auto& modifier : item.icon->GetModifiers())
        EXPECT_EQ(dynamic_cast<Qor2::ModifierScale*>(modifier.Get()), nullptr);
    // The fade still runs its 100 ms and takes the item away; leaving out the growth must not
    // leave the item stuck on the tray.
    Run(200);
    EXPECT_TRUE(tray->GetItems().empty());
}

TEST_F(WorkerTrayTest, HoveringLightsOnlyTheReadyItemUnderTheMouse)
{
    Queue("COFFEE");
    Queue("CAKE");
    Make("COFFEE");
    const TrayItem& ready = tray->GetItems()[0];
    const TrayItem& ordered = tray->GetItems()[1];
    // The arrival's flash is over.
    Run(1000);
    const auto [x, y] = Centre(ready);
    tray->OnHover(x, y);
    EXPECT_EQ(ready.highlight->GetAlpha(), 1.0f);
    EXPECT_EQ(ordered.highlight->GetAlpha(), 0.0f);
    // The mouse moves sideways onto the ordered item. The ready one has to go dark again, and the
    // ordered one stays dark because it cannot be thrown away yet.
    tray->OnHover(Centre(ordered).first, y);
    EXPECT_EQ(ready.highlight->GetAlpha(), 0.0f);
    EXPECT_EQ(ordered.highlight->GetAlpha(), 0.0f);
}

TEST_F(WorkerTrayTest, ScriptsReachTheTrayAndItsOrders)
{
    Queue("COFFEE");
    Make("COFFEE");
    // The script asks for the product before it clears the tray, so both globals must be true. If
    // the script fails, its message lies on top of the stack and is printed.
    ASSERT_EQ(luaL_dostring(g_ScriptLuaState,
                  "local tray = getTray() carried = tray:hasProduct('COFFEE') tray:clear() empty = tray:isEmpty()"),
        0)
        << lua_tostring(g_ScriptLuaState, -1);
    for (const char* global : { "carried", "empty" }) {
        lua_getglobal(g_ScriptLuaState, global);
        EXPECT_TRUE(lua_toboolean(g_ScriptLuaState, -1)) << global;
        lua_pop(g_ScriptLuaState, 1);
    }
}

TEST_F(WorkerTrayTest, TheDebugTextListsTheItemsThenTheWaitingOnes)
{
    // With a single place COFFEE fills the tray and BREAD has to wait, so one text shows both
    // lists, parted by an empty line. BREAD alone is not finished, as it still lacks the rest of
    // its recipe.
    tray->Init(1);
    Queue("COFFEE");
    Queue("BREAD");
    EXPECT_EQ(tray->ToString(),
        "[WorkerTray](1)\nProductsOnTray:\n"
        "[COFFEE]\nqueuedstate: QUEUED_STATE_QUEUED\nanimating: false\nremoving: false\ncheckunwanted: true\n"
        "finished: true\nvisibleontray: true\ningredients: COFFEE,\n"
        "\n"
        "[BREAD]\nqueuedstate: QUEUED_STATE_QUEUED\nanimating: false\nremoving: false\ncheckunwanted: true\n"
        "finished: false\nvisibleontray: true\ningredients: BREAD,\n"
        "\n");
}

} // namespace
