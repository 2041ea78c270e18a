// The shop's upgrades of the current restaurant and what they give the day.
#include "game/world/UpgradeManager.h"

#include "engine/core/PropertyStore.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "tests/support/RowNames.h"
#include "tests/game/shell/GameDataFixture.h"
#include "tests/support/game/PlayingDay.h"

namespace {

// Checks how the shop list and the player's profile together decide what an upgrade gives. Load
// reads upgrades and locked products from the shop text; whether an upgrade is bought or seen is
// kept in the profile, per restaurant and upgrade position. HasUpgrade and GetUpgradedImageName
// join the two when asked, while ApplyUpgradeEffects works out multipliers from these constants
// and stores them in the manager, so it has to run again after a purchase. The number that opens
// most of the constant names is the restaurant index.
const char* const kUpgradeConstants = R"(
    <Float id="0_UPGRADE_NORLA_WALK_TIME_MULTIPLIER" value="0.85"/>
    <Float id="0_UPGRADE_PREPTIME_MULTIPLIER" value="0.9"/>
    <Float id="0_UPGRADE_COUNTER_PATIENCE_MULTIPLIER" value="1.2"/>
    <Float id="0_UPGRADE_TIP_MULTIPLIER" value="1.25"/>
    <Integer id="0_UPGRADE_EXTRA_START_DROPTIME" value="2000"/>
    <Float id="4_UPGRADE_TIP_MULTIPLIER" value="1.5"/>
    <Integer id="PEOPLE_DEFAULT_WALK_SPEED" value="280"/>
)";

// Upgrade 4 lists the lamp again after upgrade 1; upgrade 5 lists two items.
const char* const kShop = R"(<root>
    <Vector id="upgrades">
        <Upgrade credits="2"><Item id="DECO_CANDLE_RECEPTION_UPGRADE"/></Upgrade>
        <Upgrade credits="3"><Item id="LAMP"/></Upgrade>
        <Upgrade credits="3"><Item id="DECO_COATHANGER_UPGRADE"/></Upgrade>
        <Upgrade credits="4"><Item id="DECO_CHRIStMASTREE_UPGRADE"/></Upgrade>
        <Upgrade credits="4"><Item id="LAMP"/></Upgrade>
        <Upgrade credits="5"><Item id="DECO_GRAMOPHONE_UPGRADE"/><Item id="TABLE_2"/></Upgrade>
    </Vector>
    <Vector id="locked_products">
        <Day><Product id="PANCAKES"/><Product id="WAFFLES"/></Day>
        <Day/>
        <Day><Product id="CAKE"/></Day>
    </Vector>
</root>)";

// Starts a game with the constants above and loads the shop into a fresh global manager. Upgrade
// numbers in the tests are positions in that shop list, counted from 0, so 3 is the tree and 5 the
// gramophone with the table.
class Upgrades : public GameTesting::GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartGameWithConstants(kUpgradeConstants));
        Qor2::PropertyStore shop;
        ASSERT_TRUE(shop.ParseText(kShop));
        NewUpgradeManager()->Load(shop);
        // Emptied after loading, so a test that searches the log finds just its own lines.
        m_Log.clear();
    }

    void TearDown() override
    {
        GameDataFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    PlayerUpgrade& Record(int32_t upgrade, int32_t restaurant = 0)
    {
        // The profile's own entry, by reference, so writing to it changes what the manager answers
        // next.
        return CurrentPlayer().m_Upgrades[static_cast<size_t>(restaurant)][static_cast<size_t>(upgrade)];
    }

    // unlocked holds the purchase and animated whether the player has seen it; an upgrade bought
    // but not seen counts as new.
    void Buy(int32_t upgrade, bool seen)
    {
        Record(upgrade).unlocked = true;
        Record(upgrade).animated = seen;
    }
};

struct StateCase {
    const char* name;
    bool bought;
    bool seen;
    UpgradeState state;
};

class UpgradeStates : public Upgrades, public ::testing::WithParamInterface<StateCase> { };

TEST_P(UpgradeStates, FollowTheProfilesBoughtAndSeenFlags)
{
    const StateCase& c = GetParam();
    Record(3).unlocked = c.bought;
    Record(3).animated = c.seen;
    EXPECT_EQ(c.state, g_UpgradeManager->HasUpgrade("DECO_CHRIStMASTREE_UPGRADE"));
    // The suffix is added even though the item's name ends in it already, and the seen flag plays
    // no part.
    EXPECT_EQ(c.bought ? "DECO_CHRIStMASTREE_UPGRADE_UPGRADE" : "DECO_CHRIStMASTREE_UPGRADE",
        g_UpgradeManager->GetUpgradedImageName("DECO_CHRIStMASTREE_UPGRADE"));
}

INSTANTIATE_TEST_SUITE_P(Profile, UpgradeStates,
    ::testing::Values(StateCase { "NotBought", false, false, UPGRADE_NOT_BOUGHT },
        StateCase { "SeenButNotBought", false, true, UPGRADE_NOT_BOUGHT },
        StateCase { "BoughtNotSeen", true, false, UPGRADE_NEW },
        StateCase { "BoughtAndSeen", true, true, UPGRADE_BOUGHT }),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(Upgrades, AnItemOfTwoUpgradesAnswersFromTheBoughtOneButTakesItsPictureFromTheFirst)
{
    Buy(4, true);
    EXPECT_EQ(UPGRADE_BOUGHT, g_UpgradeManager->HasUpgrade("LAMP"));
    // The lamp is listed in upgrades 1 and 4. Owning 4 makes the item bought, but the picture goes
    // by upgrade 1, which is not bought, so the plain name comes back.
    EXPECT_EQ("LAMP", g_UpgradeManager->GetUpgradedImageName("LAMP"));
    EXPECT_EQ(UPGRADE_NOT_BOUGHT, g_UpgradeManager->HasUpgrade("NOT_IN_THE_SHOP"));
    EXPECT_EQ("NOT_IN_THE_SHOP", g_UpgradeManager->GetUpgradedImageName("NOT_IN_THE_SHOP"));

    CurrentPlayer().SetCurrentRestaurantIndex(1);
    EXPECT_EQ(UPGRADE_NOT_BOUGHT, g_UpgradeManager->HasUpgrade("LAMP")) << "another restaurant's record";
}

TEST_F(Upgrades, SeenBeforeBoughtIsBoughtAtOnceNeverNew)
{
    // Marking by item name reaches both upgrades that list the lamp, before either is bought.
    g_UpgradeManager->MarkUpgradeSeen("LAMP");
    EXPECT_TRUE(Record(1).animated);
    EXPECT_TRUE(Record(4).animated);
    Record(1).unlocked = true;
    EXPECT_EQ(UPGRADE_BOUGHT, g_UpgradeManager->HasUpgrade("LAMP"));
}

TEST_F(Upgrades, LockedProductsByDayAndLoadingTwiceChangesNoAnswer)
{
    EXPECT_TRUE(g_UpgradeManager->IsProductLocked(0, "WAFFLES"));
    EXPECT_FALSE(g_UpgradeManager->IsProductLocked(1, "WAFFLES"));
    EXPECT_TRUE(g_UpgradeManager->IsProductLocked(2, "CAKE"));
    // Days outside the list, below zero or past the end, answer as not locked.
    EXPECT_FALSE(g_UpgradeManager->IsProductLocked(-1, "CAKE"));
    EXPECT_FALSE(g_UpgradeManager->IsProductLocked(10, "CAKE"));
    EXPECT_EQ(4, g_UpgradeManager->GetUpgrade(3).credits);
    EXPECT_EQ(
        (std::vector<std::string> { "DECO_GRAMOPHONE_UPGRADE", "TABLE_2" }), g_UpgradeManager->GetUpgrade(5).items);

    Qor2::PropertyStore shop;
    ASSERT_TRUE(shop.ParseText(kShop));
    g_UpgradeManager->Load(shop);
    Buy(1, false);
    EXPECT_EQ(UPGRADE_NEW, g_UpgradeManager->HasUpgrade("LAMP"));
    EXPECT_TRUE(g_UpgradeManager->IsProductLocked(0, "PANCAKES"));
    // A second Load appends: the two items of upgrade 5 become four entries, while the lookups by
    // name give the same answers as before.
    EXPECT_EQ(4u, g_UpgradeManager->GetUpgrade(5).items.size());
}

TEST_F(Upgrades, SurplusUpgradesAndDaysAreIgnoredWithALogLine)
{
    std::string upgrades;
    std::string days;
    for (int32_t i = 0; i < 8; ++i) {
        upgrades += "<Upgrade credits=\"1\"><Item id=\"ITEM_" + std::to_string(i) + "\"/></Upgrade>";
        days += "<Day><Product id=\"PRODUCT_" + std::to_string(i) + "\"/></Day>";
    }
    // Three empty days bring the count to 8 + 3 = 11, one past the limit of 10.
    days += "<Day/><Day/><Day/>";
    Qor2::PropertyStore shop;
    ASSERT_TRUE(shop.ParseText("<root><Vector id=\"upgrades\">" + upgrades + "</Vector><Vector id=\"locked_products\">"
        + days + "</Vector></root>"));
    UpgradeManager manager;
    manager.Load(shop);
    // Positions 0 to 5 are kept; ITEM_6 and ITEM_7 are dropped instead of being added to the last
    // upgrade.
    EXPECT_EQ((std::vector<std::string> { "ITEM_5" }), manager.GetUpgrade(5).items);
    EXPECT_TRUE(LogContains("\"upgrades\" lists 8 upgrades; those past 6 are ignored")) << m_Log;
    EXPECT_TRUE(LogContains("\"locked_products\" lists 11 days; those past 10 are ignored")) << m_Log;
}

// The expected rows fill this by position, so a change of field order would silently shift their
// values.
struct Effects {
    float walk;
    float prepTime;
    float counterPatience;
    float counterTip;
    float tableTip;
    int32_t extraStartDropTime;
};

void ExpectEffects(const Effects& expected, const UpgradeManager& manager)
{
    EXPECT_FLOAT_EQ(expected.walk, manager.GetWalkSpeedMultiplier());
    EXPECT_FLOAT_EQ(expected.prepTime, manager.m_PrepTimeMultiplier);
    EXPECT_FLOAT_EQ(expected.counterPatience, manager.m_CounterPatienceMultiplier);
    EXPECT_FLOAT_EQ(expected.counterTip, manager.m_CounterTipMultiplier);
    EXPECT_FLOAT_EQ(expected.tableTip, manager.m_TableTipMultiplier);
    EXPECT_EQ(expected.extraStartDropTime, manager.m_ExtraStartDropTime);
}

TEST_F(Upgrades, RestaurantZerosBoughtItemsGiveTheirConstantsAndTheOthersTheNeutralValues)
{
    ApplyUpgradeEffects(*g_UpgradeManager);
    ExpectEffects({ 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0 }, *g_UpgradeManager);

    // The tree gives both tips and the drop time; a new item counts as bought.
    Buy(3, false);
    Buy(0, true);
    ApplyUpgradeEffects(*g_UpgradeManager);
    ExpectEffects({ 0.85f, 1.0f, 1.0f, 1.25f, 1.25f, 2000 }, *g_UpgradeManager);

    Buy(2, true);
    Buy(5, true);
    // Taking the tree back returns the tips to 1.0 and the drop time to 0, so effects are worked
    // out anew and don't pile up on the previous run.
    Record(3).unlocked = false;
    ApplyUpgradeEffects(*g_UpgradeManager);
    ExpectEffects({ 0.85f, 0.9f, 1.2f, 1.0f, 1.0f, 0 }, *g_UpgradeManager);
}

TEST_F(Upgrades, RestaurantFoursTipsFollowItsThirdUpgradeWhateverItLists)
{
    CurrentPlayer().SetCurrentRestaurantIndex(4);
    // The third upgrade lists the coat hanger, which in restaurant 0 gives no tip; here its
    // position alone raises both tips to the 1.5 of the constant that starts with 4.
    Record(2, 4).unlocked = true;
    ApplyUpgradeEffects(*g_UpgradeManager);
    EXPECT_FLOAT_EQ(1.5f, g_UpgradeManager->m_CounterTipMultiplier);
    EXPECT_FLOAT_EQ(1.5f, g_UpgradeManager->m_TableTipMultiplier);
    EXPECT_FLOAT_EQ(1.0f, g_UpgradeManager->m_QueuePatienceMultiplier);
}

TEST_F(Upgrades, TheWalkMultiplierIsStoredAndAFreshManagerReplacesTheLastOne)
{
    g_UpgradeManager->SetWalkSpeedMultiplier(1.0005f);
    EXPECT_FLOAT_EQ(1.0005f, g_UpgradeManager->GetWalkSpeedMultiplier());
    g_UpgradeManager->SetHeated(true);
    UpgradeManager* fresh = NewUpgradeManager();
    EXPECT_EQ(fresh, g_UpgradeManager.Get());
    EXPECT_FALSE(fresh->IsHeated());
    EXPECT_FLOAT_EQ(1.0f, fresh->GetWalkSpeedMultiplier());
    EXPECT_EQ(UPGRADE_NOT_BOUGHT, fresh->HasUpgrade("LAMP"));
}

struct WalkFactorCase {
    const char* name;
    float factor;
    int32_t before;
    int32_t after;
};

class HeroineWalkFactor : public Upgrades, public ::testing::WithParamInterface<WalkFactorCase> { };

// The walk factor scales the heroine's present walk time at once; one within
// 0.001 of 1 gives her the plain walk back.
TEST_P(HeroineWalkFactor, ScalesHerWalkTimeOrGivesThePlainOneBack)
{
    const WalkFactorCase& row = GetParam();
    const Qor2::SmartPtr<Qor2::GameNode> layer(new Qor2::GameNode());
    // The heroine has to exist before the factor is set, as the setter changes her walk time
    // directly.
    PeopleManager::SetInstance(new PeopleManager());
    g_PeopleManager->Setup(layer.Get());
    B2Person* heroine = g_PeopleManager->GetNorla();
    ASSERT_NE(heroine, nullptr);
    heroine->SetWalkTimePerNode(row.before);
    g_UpgradeManager->SetWalkSpeedMultiplier(row.factor);
    // The product is cut to a whole number: 301 * 1.5 = 451.5 gives 451. A factor of 1.0005 is
    // within 0.001 of 1, so the 1000 is dropped for the default of 280 from the constants.
    EXPECT_EQ(heroine->GetWalkTimePerNode(), row.after);
    // The exact factor is stored even when the walk time ignores it.
    EXPECT_FLOAT_EQ(g_UpgradeManager->GetWalkSpeedMultiplier(), row.factor);
    PeopleManager::ReleaseInstance();
}

INSTANTIATE_TEST_SUITE_P(Factors, HeroineWalkFactor,
    ::testing::Values(WalkFactorCase { "Faster", 0.85f, 300, 255 }, WalkFactorCase { "Slower", 1.5f, 301, 451 },
        WalkFactorCase { "JustOutsideTheTolerance", 1.0015f, 1000, 1001 },
        WalkFactorCase { "WithinTheTolerance", 1.0005f, 1000, 280 }, WalkFactorCase { "None", 1.0f, 300, 280 }),
    TestSupport::RowsNamedBy(&WalkFactorCase::name));

} // namespace
