/*
 * Checks the shop: prices and credits, which buy buttons are enabled, what a purchase books, how
 * the tabs open and close under the pointer, and what changes with the restaurant. The fixture
 * makes a player and the shop scene, and Enter loads the current restaurant's upgrades before it
 * switches to the shop. Player data is therefore set up before Enter, and a test that changes
 * restaurant leaves and enters again. Prices are kept in small credit units, while the labels and
 * price tags show them times a hundred.
 */
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/RowNames.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PropertyStore.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/scenes/SceneShop.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The prices of the sample restaurant 0, in upgrade order.
const std::vector<int32_t> kPrices = { 1, 2, 2, 3, 3, 4 };

// The sample shop, entered as the map enters it, with a career player.
class ShopFixture : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        shop = dynamic_cast<SceneShop*>(game->GetSceneManager()->CreateScene("SCENE_SHOP", std::string()));
        ASSERT_TRUE(shop);
    }

    void TearDown() override
    {
        shop = nullptr;
        GameDialogFixture::TearDown();
        // Released last, once the base class has taken the game and its scenes down.
        TestSupport::ReleaseDaySingletons();
    }

    static BrunchleyPlayer& Player() { return *GetCurrentPlayer(); }

    // The upgrades must be loaded before the scene is entered, because the shop fills its tabs and
    // buttons from them. Loading them on each visit makes a changed restaurant index take effect.
    void Enter()
    {
        SceneShop::LoadCurrentUpgrades();
        game->GetSceneManager()->SetNextScene(shop);
        Frame();
        ASSERT_EQ(game->GetSceneManager()->GetCurrentScene(), shop);
    }

    // Switches to the fixture's own scene, so that the next Enter is a real change of scene and
    // sets the shop up again.
    void Leave()
    {
        game->GetSceneManager()->SetNextScene(scene);
        Frame();
    }

    std::string CreditsText() const
    {
        const auto* label = dynamic_cast<Qor2::Label*>(shop->FindChild("LABEL_CREDITS_VALUE", true));
        return label ? label->GetText().GetString() : "(none)";
    }

    // A missing button counts as disabled, so the result keeps one entry per upgrade and the
    // positions match the price order.
    std::vector<bool> EnabledButtons() const
    {
        std::vector<bool> enabled;
        for (int32_t i = 0; i < SceneShop::kUpgrades; ++i)
            enabled.push_back(shop->GetBuyButton(i) && shop->GetBuyButton(i)->IsEnabled());
        return enabled;
    }

    // Calls the scene's handler directly, so the tab state can be checked before any frame has
    // run.
    void MovePointer(float x, float y)
    {
        const Qor2::MouseMessageData move(0, x, y, false);
        shop->OnMouseMove(&move);
    }

    // A missing tag gives a point off the screen, at -1, -1.
    Qor2::Point_t<float> PriceTagMiddle(int32_t upgrade) const
    {
        const auto* tag
            = dynamic_cast<Qor2::Sprite*>(shop->FindChild("PRICE_UPGRADE_" + std::to_string(upgrade), true));
        return tag ? Middle(*tag) : Qor2::Point_t<float>(-1.0f, -1.0f);
    }

    SceneShop* shop = nullptr;
};

// One row of credits with the buttons they must enable. Against the prices 1, 2, 2, 3, 3, 4,
// credits of 2 enable the first three and show as 200.
struct CreditsCase {
    const char* name;
    int32_t credits;
    std::vector<bool> enabled;
};

const CreditsCase kCreditsCases[] = {
    { "none", 0, { false, false, false, false, false, false } },
    { "exactly the cheapest", 1, { true, false, false, false, false, false } },
    { "exactly the lower middle price", 2, { true, true, true, false, false, false } },
    { "one short of the dearest", 3, { true, true, true, true, true, false } },
    { "all", 4, { true, true, true, true, true, true } },
};

class ShopCredits : public ShopFixture, public ::testing::WithParamInterface<CreditsCase> { };

TEST_P(ShopCredits, AButtonIsEnabledExactlyWhenTheCreditsCoverItsPrice)
{
    // Set before entry, since the buttons and the credits label take their first state from it.
    Player().m_DecorationCredits = GetParam().credits;
    Enter();
    EXPECT_EQ(EnabledButtons(), GetParam().enabled);
    EXPECT_EQ(CreditsText(), std::to_string(GetParam().credits * 100));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShopCredits, ::testing::ValuesIn(kCreditsCases), TestSupport::RowsNamedBy(&CreditsCase::name));

using Shop = ShopFixture;

TEST_F(Shop, TheTabsShowThePricesOfTheUpgradeManagerTimesAHundred)
{
    Enter();
    ASSERT_TRUE(g_UpgradeManager);
    for (int32_t i = 0; i < SceneShop::kUpgrades; ++i) {
        // The manager holds the plain price, the tag shows it times a hundred: a price of 3 needs
        // the image PRICE_300.
        EXPECT_EQ(g_UpgradeManager->GetUpgrade(i).credits, kPrices[static_cast<size_t>(i)]) << i;
        const auto* tag = dynamic_cast<Qor2::Sprite*>(shop->FindChild("PRICE_UPGRADE_" + std::to_string(i), true));
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->GetResourceImage(),
            FindImage("PRICE_" + std::to_string(kPrices[static_cast<size_t>(i)] * 100), SceneShop::kSection))
            << i;
    }
    EXPECT_EQ(shop->GetHeader(1)->GetText().GetString(), "Jukebox");
    EXPECT_EQ(shop->GetBuyButton(0)->GetName(), "BUTTON_BUY_0");
}

TEST_F(Shop, ABuyTakesThePriceAndDisablesWhatIsNoLongerAffordable)
{
    // Each price is compared with the credits on its own, not with the sum of 15, so 5 credits
    // enable all six buttons.
    Player().m_DecorationCredits = 5;
    Enter();
    ASSERT_EQ(EnabledButtons(), std::vector<bool>(6, true));
    ClickOn(*shop->GetBuyButton(5));
    Frame();
    // 5 - 4 = 1. What is left covers only upgrade 0 at price 1, and the label falls to 100.
    EXPECT_EQ(Player().m_DecorationCredits, 1);
    EXPECT_TRUE(Player().HasUpgradeByIdx(0, 5));
    EXPECT_EQ(CreditsText(), "100") << "dropped by the price x 100";
    EXPECT_EQ(EnabledButtons(), std::vector<bool>({ true, false, false, false, false, false }));
    EXPECT_EQ(shop->GetBuyButton(5)->GetResourceImage(), FindImage("BUTTON_BOUGHT", SceneShop::kSection));
}

TEST_F(Shop, ABuyForcedPastTheButtonsBooksNothing)
{
    Player().m_DecorationCredits = 9;
    // Unlocked before entry, so the shop starts with this button disabled although 9 credits would
    // cover its price.
    Player().m_Upgrades[0][2].unlocked = true;
    Enter();
    ASSERT_FALSE(shop->GetBuyButton(2)->IsEnabled());
    // Calling the handler directly skips the button's disabled state, so OnBuy has to refuse by
    // its own checks.
    SceneShop::OnBuy(static_cast<Qor2::GameNode*>(shop), shop->GetBuyButton(2));
    EXPECT_EQ(Player().m_DecorationCredits, 9) << "a bought upgrade";
    // Lowered after entry, while button 5 was set up for 9 credits. Its price of 4 must be
    // compared with the credits at the moment of buying.
    Player().m_DecorationCredits = 3;
    SceneShop::OnBuy(static_cast<Qor2::GameNode*>(shop), shop->GetBuyButton(5));
    EXPECT_EQ(Player().m_DecorationCredits, 3) << "credits below the price";
    EXPECT_FALSE(Player().HasUpgradeByIdx(0, 5));
}

TEST_F(Shop, ATabOpeningUnderAPassingPointerClosesOnlyAfterItIsOpen)
{
    Enter();
    const Qor2::Point_t<float> onTab = PriceTagMiddle(0);
    MovePointer(onTab.x, onTab.y);
    EXPECT_EQ(shop->GetTabState(0), SceneShop::TAB_OPENING);
    EXPECT_EQ(shop->GetTabState(1), SceneShop::TAB_CLOSED);
    MovePointer(5.0f, 5.0f);
    EXPECT_EQ(shop->GetTabState(0), SceneShop::TAB_OPENING) << "no close while opening";
    // No frame has run since the tab began to open, so this is still the closed position. The open
    // tab stands 150 higher.
    const float topBefore = shop->GetTabTop(0)->GetY();
    Frames(30);
    EXPECT_EQ(shop->GetTabState(0), SceneShop::TAB_OPEN);
    EXPECT_FLOAT_EQ(shop->GetTabTop(0)->GetY(), topBefore - 150.0f);
    EXPECT_FLOAT_EQ(shop->GetDescription(0)->GetAlpha(), 1.0f);
    // The pointer was already off the tab when it finished opening, yet it stayed open. Closing
    // needs a further move.
    MovePointer(5.0f, 5.0f);
    EXPECT_EQ(shop->GetTabState(0), SceneShop::TAB_CLOSING) << "the next move off it closes it";
    // Coming back does not turn a closing tab around: it closes fully, even with the pointer
    // resting on it.
    MovePointer(onTab.x, onTab.y);
    EXPECT_EQ(shop->GetTabState(0), SceneShop::TAB_CLOSING);
    Frames(40);
    EXPECT_EQ(shop->GetTabState(0), SceneShop::TAB_CLOSED);
    EXPECT_FLOAT_EQ(shop->GetTabTop(0)->GetY(), topBefore);
    EXPECT_FLOAT_EQ(shop->GetDescription(0)->GetAlpha(), 0.0f);
}

TEST_F(Shop, AnotherRestaurantSwapsEverythingButTheTabStates)
{
    Player().m_DecorationCredits = 3;
    Enter();
    const Qor2::Point_t<float> onTab = PriceTagMiddle(4);
    MovePointer(onTab.x, onTab.y);
    Frames(30);
    ASSERT_EQ(shop->GetTabState(4), SceneShop::TAB_OPEN);
    Leave();

    // The shop has been left at this point, so the new index and the unlocked upgrade are picked
    // up by the next entry.
    Player().SetCurrentRestaurantIndex(1);
    Player().m_Upgrades[1][0].unlocked = true;
    Enter();
    EXPECT_EQ(shop->GetRestaurant(), 1);
    EXPECT_EQ(shop->GetBackground()->GetResourceImage(), FindImage("BACKGROUND_REST_CAT_1", SceneShop::kSection));
    EXPECT_EQ(shop->GetHeader(0)->GetText().GetString(), "Lanterns");
    EXPECT_EQ(shop->GetDescription(5)->GetText().GetString(),
        "A lit tree by the door: one more guest drops in at the end of the day.");
    const auto* tag = dynamic_cast<Qor2::Sprite*>(shop->FindChild("PRICE_UPGRADE_5", true));
    EXPECT_EQ(tag->GetResourceImage(), FindImage("PRICE_400", SceneShop::kSection));
    EXPECT_FLOAT_EQ(shop->GetQualitySticker(1)->GetX(), 267.0f);
    EXPECT_FLOAT_EQ(shop->GetQualitySticker(2)->GetY(), 56.0f);
    // Upgrade 0 is already bought and upgrade 5 costs 4, more than the 3 credits. The rest are
    // within reach.
    EXPECT_EQ(EnabledButtons(), std::vector<bool>({ false, true, true, true, true, false }));
    EXPECT_EQ(shop->GetTabState(4), SceneShop::TAB_OPEN) << "kept between visits";

    ClickOn(*shop->GetBuyButton(2));
    Frame();
    // The purchase belongs to the current restaurant; the same upgrade index in restaurant 0 must
    // stay untouched.
    EXPECT_TRUE(Player().HasUpgradeByIdx(1, 2));
    EXPECT_FALSE(Player().HasUpgradeByIdx(0, 2));
}

// Needs no game or scene, because ReadPrices works on a parsed property store. Entries beyond the
// sixth are ignored, in step with the shop's six tabs.
TEST(ShopPrices, SevenUpgradesReadSix)
{
    Qor2::PropertyStore restaurant;
    ASSERT_TRUE(restaurant.ParseText(R"(<root><Vector id="upgrades"><Upgrade credits="1"/><Upgrade credits="2"/>
        <Upgrade credits="3"/><Upgrade credits="4"/><Upgrade credits="5"/><Upgrade credits="6"/>
        <Upgrade credits="7"/></Vector></root>)"));
    EXPECT_EQ(SceneShop::ReadPrices(restaurant), std::vector<int32_t>({ 1, 2, 3, 4, 5, 6 }));
}

} // namespace
