/*
 * Plays one longer stretch of the game across its scenes: a won day is handed to the map as a
 * record, the result panel counts up, and the player then goes to the menu, back to the map and
 * into the shop to buy an upgrade. The scenes are the game's own global ones, and the test moves
 * between them with scene switches and button clicks. The steps build on each other: the credits
 * in the profile make the shop button light up and later pay for the upgrade. Waiting is done by
 * running frames until a condition holds, so the steps do not depend on exact animation times.
 */
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PropertyStore.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/scenes/DayWon.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/EndLevelOverlay.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scenes/SceneSelection.h"
#include "game/scenes/SceneShop.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameScenes.h"
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A player two days into the first restaurant, as the player index keeps
// it: one credit before the day that just ended, two after it.
const char* const kProfile = R"(<root><BrunchleyPlayer id="profile" name="Norla">
    <Integer id="cur_restaurant_idx_career">0</Integer>
    <Integer id="cur_day_idx_career">2</Integer>
    <Integer id="last_restaurant_idx_career">0</Integer>
    <Integer id="last_day_idx_career">2</Integer>
    <Integer id="decoration_credits">2</Integer>
</BrunchleyPlayer></root>)";

// The game's scenes as the program makes them, with the map's scripts, over
// the sample data; frames on the fake clock, input as the window sends it.
class MapAndShopRun : public GameDialogTesting::GameDialogFixture {
protected:
    // Real scenes need more script commands than a single dialog does.
    std::set<std::string> Commands() const override { return GameDialogTesting::SceneCommands(); }

    // Builds the player from a parsed profile node, as a stored one would be, then fetches the
    // three scenes by their types.
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        Qor2::PropertyStore index;
        ASSERT_TRUE(index.ParseText(kProfile));
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>(index.GetPropertyNode("profile")));
        game->GetPlayerManager()->SetCurrentPlayer("Norla");
        ASSERT_TRUE(GetCurrentPlayer());
        // The globals are held by a base type; a cast to the wrong scene gives null, which the
        // assertion below catches.
        map = dynamic_cast<SceneInterstitial*>(g_SceneInterstitial);
        menu = dynamic_cast<SceneSelection*>(g_SceneSelection);
        shop = dynamic_cast<SceneShop*>(g_SceneShop);
        ASSERT_TRUE(map && menu && shop);
    }

    // The game goes first, and the day's singletons are released after it.
    void TearDown() override
    {
        GameDialogFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    static BrunchleyPlayer& Player() { return *GetCurrentPlayer(); }

    // The scene on screen, which during a transition need not be the one asked for last.
    Qor2::Scene* Current() const { return game->GetSceneManager()->GetShownScene(); }

    // Frames until the condition holds, at most a minute of game time.
    bool RunUntil(const std::function<bool()>& condition)
    {
        // 3000 frames of 20 ms make the minute. A frame runs before the first check, so a
        // condition that holds already still costs one frame.
        for (int32_t i = 0; i < 3000; ++i) {
            Frame();
            if (condition())
                return true;
        }
        return false;
    }

    // Being shown is not enough for a click, since a scene may not take input yet; so both are
    // waited for.
    bool ArriveAt(Qor2::Scene* wanted)
    {
        return RunUntil([this, wanted] { return Current() == wanted && wanted->IsClickable(); });
    }

    // Searches the whole tree below the node. The result is null when the name is missing or
    // belongs to another type.
    template <class T> static T* Part(const Qor2::GameNode* on, const char* name)
    {
        return dynamic_cast<T*>(on->FindChild(name, true));
    }

    SceneInterstitial* map = nullptr;
    SceneSelection* menu = nullptr;
    SceneShop* shop = nullptr;
};

TEST_F(MapAndShopRun, AWonDayCountsOnTheMapThenTheMenuMapAndShopSellAnUpgrade)
{
    // The career day's end hands the map its record.
    auto record = boost::make_shared<EndLevelInfo>();
    // 650 passes the target of 500 but not the expert target of 900. The record tells of day 1,
    // while the profile already stands on day 2.
    record->m_Won = true;
    record->m_Money = 650;
    record->m_Target = 500;
    record->m_ExpertTarget = 900;
    record->m_Restaurant = 0;
    record->m_Day = 1;
    record->m_CreditsBefore = 1;
    map->SetEndLevelInfo(record);
    game->GetSceneManager()->SetTransition("TRANSITION_ALPHA");
    game->GetSceneManager()->SetNextScene(map);
    // Waits for the map to be shown and no longer, because the panel's counting is to be watched
    // from its start.
    ASSERT_TRUE(RunUntil([this] { return Current() == map; }));

    auto* panel = dynamic_cast<DayWon*>(map->GetOverlay()->GetPanel());
    ASSERT_TRUE(panel);
    auto* shopButton = Part<Qor2::Button>(map, "BUTTON_SHOP");
    ASSERT_TRUE(shopButton);
    EXPECT_FLOAT_EQ(shopButton->GetY(), 700.0f) << "off screen while the result shows";
    auto* total = Part<Qor2::Label>(panel, "LABEL_DECORATION_CREDITS_TOTAL");
    // The money counts up first. The total still reads 100, for the one credit before the day, and
    // goes to 200 when the new credit is added.
    ASSERT_TRUE(RunUntil([&] { return panel->GetMoneyTicker()->GetValueModifier()->GetCurrentValue() == 650; }));
    EXPECT_EQ(total->GetText().GetString(), "100");
    ASSERT_TRUE(RunUntil([&] { return total->GetText().GetString() == "200"; }));
    // 546 is the button's resting place; reaching it shows that the panel has let the map's parts
    // come in.
    ASSERT_TRUE(RunUntil([&] { return shopButton->GetY() == 546.0f; })) << "the map comes alive";
    EXPECT_TRUE(shopButton->IsEnabled()) << "from the third day";
    // Masked, so that other highlights may be lit as well.
    EXPECT_EQ(map->GetHighlightFlags() & SceneInterstitial::kShopHighlight, SceneInterstitial::kShopHighlight)
        << "the cheapest upgrade is affordable";

    // Later in the run: the menu, back to the map, the shop.
    game->GetSceneManager()->SetNextScene(menu);
    // The menu has to take input before its button is clicked.
    ASSERT_TRUE(ArriveAt(menu));
    ClickOn(*Part<Qor2::Button>(menu, "BUTTON_OK"));
    ASSERT_TRUE(ArriveAt(map));
    // The map showed its record once; coming from the menu there is no panel, and the button is in
    // place at once.
    EXPECT_EQ(map->GetOverlay()->GetPanel(), nullptr) << "the record is gone";
    EXPECT_FLOAT_EQ(shopButton->GetY(), 546.0f);
    ClickOn(*shopButton);
    ASSERT_TRUE(ArriveAt(shop));
    // Upgrade 0 of restaurant 0, the one whose purchase is checked in the profile below.
    Qor2::Button* cheapest = shop->GetBuyButton(0);
    ASSERT_TRUE(cheapest && cheapest->IsEnabled());
    ClickOn(*cheapest);
    Frame();
    EXPECT_EQ(Player().m_DecorationCredits, 1) << "2 earned, 1 paid";
    EXPECT_TRUE(Player().HasUpgradeByIdx(0, 0));
    ClickOn(*Part<Qor2::Button>(shop, "BUTTON_MAP"));
    ASSERT_TRUE(ArriveAt(map));
}

} // namespace
