// The day's set-up from the restaurant and day descriptions.
#include "game/world/DaySettings.h"

#include "engine/core/PropertyStore.h"
#include "game/shell/BrunchleyPlayer.h"
#include "tests/game/shell/GameDataFixture.h"

namespace {

// Per difficulty easy, normal, hard; the start-mood offsets stop short of
// the hard difficulty, and its spawn-time multiplier is 0.
const char* const kConstants = R"(
    <Integer id="WORKERTRAY_STANDARD_TRAY_SIZE" value="4"/>
    <Integer id="default_money_target" value="300"/>
    <Integer id="default_money_target_expert" value="450"/>
    <Integer id="default_mood_drop_time_queue" value="6000"/>
    <Integer id="default_mood_drop_time" value="8000"/>
    <Integer id="default_start_mood" value="3"/>
    <Integer id="LEVELS_WON_FOR_HIGHER_DIFFICULTY" value="4"/>
    <Integer id="LEVELS_LOST_FOR_LOWER_DIFFICULTY" value="2"/>
    <Vector id="DIFFICULTY_OFFSET_TRAYSIZE"><Integer value="1"/><Integer value="0"/><Integer value="-2"/></Vector>
    <Vector id="DIFFICULTY_OFFSET_TARGETSCORE"><Integer value="-50"/><Integer value="0"/><Integer value="100"/></Vector>
    <Vector id="DIFFICULTY_OFFSET_EXPERTSCORE"><Integer value="-50"/><Integer value="0"/><Integer value="100"/></Vector>
    <Vector id="DIFFICULTY_OFFSET_STARTMOOD"><Integer value="1"/><Integer value="0"/></Vector>
    <Vector id="DIFFICULTY_MULTIPLIERS_SPAWNTIME"><Float value="1.5"/><Float value="1.0"/><Float value="0"/></Vector>
    <Integer id="think_time_slow" value="6000"/>
    <Integer id="eat_time_quick" value="5000"/>
    <Float id="patience_calm" value="1.3"/>
)";

class DaySetUp : public GameTesting::GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        // The wrapper ends SetUp when starting the game fails fatally; a plain call would go on
        // with a half-made game.
        ASSERT_NO_FATAL_FAILURE(StartGameWithConstants(kConstants));
        // Starting the game may log lines of its own. Some tests check that the log is empty or
        // holds a given line, so each begins with a clean one.
        m_Log.clear();
    }

    // A description root from its elements.
    static boost::shared_ptr<Qor2::PropertyStore> Description(const std::string& elements)
    {
        auto store = boost::make_shared<Qor2::PropertyStore>();
        // A failed parse is reported but does not end the function, since the fatal ASSERT macros
        // cannot be used in one that returns a value.
        EXPECT_TRUE(store->ParseText("<root>" + elements + "</root>")) << elements;
        return store;
    }

    DaySettings settings;
};

// The day column holds the elements of the day's description, and an empty one leaves everything
// to the constants. Difficulty 0 is easy, 1 normal and 2 hard; the remaining columns are the
// results.
struct DayCase {
    const char* name;
    const char* day;
    int32_t difficulty;
    int32_t traySize;
    int32_t target;
    int32_t expert;
    int32_t maximum;
    int32_t startMood;
};

class DaySettingsTable : public DaySetUp, public ::testing::WithParamInterface<DayCase> { };

TEST_P(DaySettingsTable, ReadsTheDayShiftedByTheDifficulty)
{
    const DayCase& c = GetParam();
    // The offsets are added while the day is read, so the difficulty has to be set first.
    CurrentPlayer().m_Difficulty = c.difficulty;
    settings.ReadDaySettings(*Description(c.day), CurrentPlayer());
    EXPECT_EQ(c.traySize, settings.traySize);
    EXPECT_EQ(c.target, settings.targetScore);
    EXPECT_EQ(c.expert, settings.expertScore);
    EXPECT_EQ(c.maximum, settings.maximumScore);
    EXPECT_EQ(c.startMood, settings.startMood);
}

// On easy the tray is 4 + 1 = 5, the target 300 - 50 = 250 and the expert score 450 - 50 = 400. A
// maximum that is not given is the expert score times 1.2, so 400 makes 480. The tray is kept
// within 3 to 12 and the start mood within 0 to 4, and the expert score is never below the target.
INSTANTIATE_TEST_SUITE_P(Days, DaySettingsTable,
    ::testing::Values(DayCase { "DefaultsOnNormal", "", 1, 4, 300, 450, 540, 3 },
        DayCase { "DefaultsOnEasy", "", 0, 5, 250, 400, 480, 4 },
        // 4 - 2 places; the hard difficulty has no start-mood offset.
        DayCase { "TrayFloorUnderANegativeOffset", "", 2, 3, 400, 550, 660, 3 },
        DayCase { "DayTrayWithOffset", R"(<Integer id="tray_size" value="6"/>)", 2, 4, 400, 550, 660, 3 },
        // The tray's picture has a place per item: it must fit the screen.
        DayCase {
            "TrayOfTheLargestNumber", R"(<Integer id="tray_size" value="2147483647"/>)", 1, 12, 300, 450, 540, 3 },
        DayCase { "ExpertRaisedToTheTarget",
            R"(<Integer id="money_target" value="500"/><Integer id="money_target_expert" value="300"/>)", 1, 4, 500,
            500, 600, 3 },
        DayCase { "MaximumOfAnExpertOf1000", R"(<Integer id="money_target_expert" value="1000"/>)", 1, 4, 300, 1000,
            1200, 3 },
        DayCase { "GivenMaximumStays", R"(<Integer id="money_target_maximum" value="777"/>)", 1, 4, 300, 450, 777, 3 },
        DayCase { "StartMoodAboveFour", R"(<Integer id="start_mood" value="7"/>)", 1, 4, 300, 450, 540, 4 },
        DayCase { "StartMoodBelowZero", R"(<Integer id="start_mood" value="-2"/>)", 1, 4, 300, 450, 540, 0 }),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(DaySetUp, NamedTimesComeFromTheirConstantsAndANameWithoutOneStaysUnset)
{
    settings.ReadDaySettings(*Description(""), CurrentPlayer());
    // -1 means that the day did not say; a time of 0 would be a value. The mood drop times differ,
    // as they have default constants to fall back on.
    EXPECT_EQ(-1, settings.thinkTime);
    EXPECT_EQ(-1, settings.eatTime);
    EXPECT_FLOAT_EQ(-1.0f, settings.patience);
    EXPECT_EQ(6000, settings.moodDropTimeQueue);
    EXPECT_EQ(8000, settings.moodDropTime);

    // The value is joined to the id to find the constant: "slow" for think_time reads
    // think_time_slow, 6000. No eat_time_glacial exists, so that time stays -1 and the log names
    // the constant. mood_drop_time is a plain number and replaces the default of 8000.
    settings.ReadDaySettings(*Description(R"(<String id="think_time" value="slow"/>
        <String id="eat_time" value="glacial"/><String id="patience" value="calm"/>
        <Integer id="mood_drop_time" value="9000"/>)"),
        CurrentPlayer());
    EXPECT_EQ(6000, settings.thinkTime);
    EXPECT_EQ(-1, settings.eatTime);
    EXPECT_FLOAT_EQ(1.3f, settings.patience);
    EXPECT_EQ(9000, settings.moodDropTime);
    EXPECT_TRUE(LogContains("\"eat_time\" names the constant \"eat_time_glacial\", which does not exist")) << m_Log;
    // The factor scales the time read from the day: 9000 * 0.5 = 4500.
    EXPECT_EQ(4500, settings.GetMoodDropTime(0.5f));
}

// Gives spawn factors for two of the three steps, a mood factor for the first alone, and no
// kitchen height, so the tests below also meet the values that stay when an entry is missing.
const char* const kRestaurant = R"(
    <Float id="spawn_multiplier_easy" value="1.2"/>
    <Float id="spawn_multiplier_normal" value="1.1"/>
    <Float id="mood_easy" value="1.3"/>
    <Integer id="spawn_min_customer_interval" value="2500"/>
    <Integer id="heating_tip" value="5"/>
    <Vector id="products_arrangement"><Product type="TEA"/><Product type="CAKE"/></Vector>
    <Integer id="KITCHEN_AREA_X" value="540"/>
    <Integer id="KITCHEN_AREA_Y" value="120"/>
    <Integer id="KITCHEN_AREA_WIDTH" value="260"/>
)";

TEST_F(DaySetUp, TheRestaurantGivesTheCareerFactorsWhichTheDayOverrides)
{
    // The restaurant has to be read before the day: the day's 1.4 then replaces the 1.2 of the
    // first step, and steps the day does not mention keep the restaurant's values.
    settings.ReadDifficultySettings(*Description(kRestaurant), CurrentPlayer());
    settings.ReadDaySettings(*Description(R"(<Float id="spawn_multiplier_easy" value="1.4"/>)"), CurrentPlayer());
    settings.ReadKitchenArea(*Description(kRestaurant));

    EXPECT_FLOAT_EQ(1.4f, settings.spawnFactor[0]);
    EXPECT_FLOAT_EQ(1.1f, settings.spawnFactor[1]);
    EXPECT_FLOAT_EQ(1.05f, settings.spawnFactor[2]);
    EXPECT_FLOAT_EQ(1.3f, settings.moodFactor[0]);
    EXPECT_FLOAT_EQ(1.05f, settings.moodFactor[1]) << "missing: the default stays";
    EXPECT_TRUE(LogContains("has no \"mood_normal\"; it stays 1.05")) << m_Log;
    EXPECT_EQ(2500, settings.spawnMinCustomerInterval);
    EXPECT_EQ(5, settings.heatingTip);
    EXPECT_EQ((std::vector<std::string> { "TEA", "CAKE" }), settings.productsArrangement);
    EXPECT_EQ(540, settings.kitchenArea.x);
    EXPECT_EQ(120, settings.kitchenArea.y);
    EXPECT_EQ(260, settings.kitchenArea.width);
    EXPECT_EQ(0, settings.kitchenArea.height);
    EXPECT_TRUE(LogContains("has no \"KITCHEN_AREA_HEIGHT\"; it counts as 0")) << m_Log;
}

TEST_F(DaySetUp, TheIntroductoryRestaurantReadsNoProductsArrangement)
{
    // The index must be set before the read, which looks at the player's current restaurant. The
    // same description gives TEA and CAKE elsewhere.
    CurrentPlayer().SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    settings.ReadDifficultySettings(*Description(kRestaurant), CurrentPlayer());
    EXPECT_TRUE(settings.productsArrangement.empty());
    EXPECT_FLOAT_EQ(1.2f, settings.spawnFactor[0]) << "still a career day";
}

// The streaks and the step of the player before the read, and what they must be after it. An empty
// thresholds column leaves the decision to the constants, 4 won and 2 lost.
struct MetaCase {
    const char* name;
    const char* thresholds;
    int32_t won;
    int32_t lost;
    int32_t metaBefore;
    int32_t metaAfter;
    int32_t wonAfter;
    int32_t lostAfter;
};

class MetaDifficultyTable : public DaySetUp, public ::testing::WithParamInterface<MetaCase> { };

TEST_P(MetaDifficultyTable, MovesAtMostOneStepByTheStreaks)
{
    const MetaCase& c = GetParam();
    BrunchleyPlayer& player = CurrentPlayer();
    player.m_Statistics.m_LevelsInARowWon = c.won;
    player.m_Statistics.m_LevelsInARowLost = c.lost;
    player.m_MetaDifficulty = c.metaBefore;
    // This read also writes to the player: it may move the automatic step and clear both streaks,
    // so reading twice is not the same as reading once.
    settings.ReadDifficultySettings(*Description(c.thresholds), player);
    EXPECT_EQ(c.metaAfter, player.m_MetaDifficulty);
    EXPECT_EQ(c.wonAfter, player.m_Statistics.m_LevelsInARowWon);
    EXPECT_EQ(c.lostAfter, player.m_Statistics.m_LevelsInARowLost);
}

const char* const kThresholds = R"(<Integer id="levels_won_for_higher_difficulty" value="3"/>
    <Integer id="levels_lost_for_lower_difficulty" value="2"/>)";

// Three wins meet the threshold of 3 and raise step 1 to 2; the wins are checked first, so five
// losses do not matter. Reaching a threshold clears both streaks, even at the top step, where
// nothing moves. Without the restaurant's thresholds three wins are short of 4, but two losses
// lower step 1 to 0.
INSTANTIATE_TEST_SUITE_P(Streaks, MetaDifficultyTable,
    ::testing::Values(
        // The lost streak also reached its threshold, but it is not looked at.
        MetaCase { "WonThresholdReachedRaisesOneStep", kThresholds, 3, 5, 1, 2, 0, 0 },
        MetaCase { "LostThresholdReachedLowersOneStep", kThresholds, 0, 2, 1, 0, 0, 0 },
        MetaCase { "BelowBothNothingMoves", kThresholds, 2, 1, 1, 1, 2, 1 },
        MetaCase { "TheTopStepStaysTop", kThresholds, 3, 0, 2, 2, 0, 0 },
        MetaCase { "ConstantsWithoutTheRestaurantsThresholds", "", 3, 2, 1, 0, 0, 0 }),
    [](const ::testing::TestParamInfo<MetaCase>& info) { return std::string(info.param.name); });

struct SpawnCase {
    const char* name;
    int32_t difficulty;
    int32_t meta;
    float multiplier;
    bool logged;
};

class SpawnTimeMultiplier : public DaySetUp, public ::testing::WithParamInterface<SpawnCase> { };

TEST_P(SpawnTimeMultiplier, IsTheDifficultysEntryTimesTheAutomaticStepsFactorAndNeverZero)
{
    const SpawnCase& c = GetParam();
    // The factors are set directly, so the result depends on nothing but these three and the
    // constants' difficulty entries.
    settings.spawnFactor = { 1.2f, 1.1f, 1.05f };
    CurrentPlayer().m_Difficulty = c.difficulty;
    CurrentPlayer().m_MetaDifficulty = c.meta;
    EXPECT_FLOAT_EQ(c.multiplier, settings.GetSpawnTimeMultiplier(CurrentPlayer()));
    // The log must have a line when a fallback was used and stay empty otherwise, so a wrong entry
    // is noticed although the game goes on.
    EXPECT_EQ(c.logged, !m_Log.empty()) << m_Log;
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SpawnTimeMultiplier,
    ::testing::Values(SpawnCase { "EasyOnTheFirstStep", 0, 0, 1.8f, false },
        SpawnCase { "NormalOnTheSecondStep", 1, 1, 1.1f, false },
        SpawnCase { "AZeroEntryCountsAsOne", 2, 2, 1.0f, true }, SpawnCase { "NoEntryCountsAsOne", 3, 2, 1.05f, true }),
    [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

} // namespace
