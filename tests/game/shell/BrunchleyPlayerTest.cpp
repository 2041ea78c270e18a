/*
 * Exercises a player's career record: its start state, won days, scores, hint lists, automatic
 * difficulty and file paths. The position being played and the furthest position reached are kept
 * apart, and winning a day moves the second only when the two are equal. Tests that place the
 * player in a later restaurant therefore raise the furthest restaurant before they set the current
 * one. Statistics live beside the career and outlast a reset.
 */
#include "game/shell/BrunchleyPlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(BrunchleyPlayer, StartsAtTheBeginningOfTheCareer)
{
    BrunchleyPlayer player("Norla");
    EXPECT_EQ("Norla", player.GetName());
    EXPECT_EQ(0, player.GetCurrentRestaurantIndex());
    EXPECT_EQ(0, player.GetCurrentDayIndex());
    EXPECT_EQ(0, player.m_LastRestaurantIdx);
    EXPECT_EQ(0, player.m_LastDayIdx);
    EXPECT_EQ(0, player.m_DecorationCredits);
    EXPECT_TRUE(player.m_ShowHints);
    EXPECT_EQ(1, player.m_Difficulty);
    EXPECT_EQ(2, player.m_MetaDifficulty);
    EXPECT_FALSE(player.m_SeenIntro || player.m_SeenShop);
    // The first restaurant's animation counts as played from the start.
    EXPECT_EQ((std::array<bool, 5> { true, false, false, false, false }), player.m_PlayedRestaurantAnimations);
    EXPECT_EQ(CareerScoreTable {}, player.m_CareerScores);
    EXPECT_EQ(CareerScoreTable {}, player.m_CareerExpertScores);
    for (int32_t r = 0; r < kNumRestaurants; ++r) {
        for (int32_t u = 0; u < kNumUpgradesPerRestaurant; ++u)
            EXPECT_FALSE(player.HasUpgradeByIdx(r, u));
    }
    // Five restaurants of ten days make 50. A day whose score and expert score are both 0 counts
    // as one without an expert result, although the two are equal.
    EXPECT_EQ(50, player.CountDaysWithoutExpert());
    EXPECT_TRUE(player.m_TrophyManager);
}

TEST(BrunchleyPlayer, ResetStartsTheCareerAgainAndKeepsNameAndStatistics)
{
    BrunchleyPlayer player("Norla");
    // The fields below get values other than their start values, so the checks after Reset can
    // tell a restored field from an untouched one.
    player.m_LastRestaurantIdx = 3;
    player.SetCurrentRestaurantIndex(2);
    player.SetCurrentDayIndex(4);
    player.m_CareerScores[1][1] = 5;
    player.m_Upgrades[4][5].unlocked = true;
    player.m_PlayedRestaurantAnimations = { false, true, true, true, true };
    player.m_SeenIntro = true;
    player.m_ShowHints = false;
    player.SetNeverShowHint(3);
    player.m_Statistics.m_NumHelp = 2;
    player.Reset();
    EXPECT_EQ("Norla", player.GetName());
    EXPECT_EQ(2, player.m_Statistics.m_NumHelp);
    // One sum covers three indices, which works as long as none of them is negative.
    EXPECT_EQ(0, player.GetCurrentRestaurantIndex() + player.GetCurrentDayIndex() + player.m_LastRestaurantIdx);
    EXPECT_EQ(0, player.m_CareerScores[1][1]);
    EXPECT_FALSE(player.HasUpgradeByIdx(4, 5));
    EXPECT_EQ((std::array<bool, 5> { true, false, false, false, false }), player.m_PlayedRestaurantAnimations);
    EXPECT_FALSE(player.m_SeenIntro);
    EXPECT_TRUE(player.m_ShowHints);
    // Hint 3 may show again, so a reset empties the list of hints never to show as well.
    EXPECT_TRUE(player.ShouldShowHint(3));
}

struct Position {
    int32_t restaurant;
    int32_t day;
};

// Each case holds both positions before and after a single action, and winsTheDay chooses the
// action.
struct CareerStep {
    const char* name;
    Position current;
    Position furthest;
    // Otherwise the step enters the introductory restaurant.
    bool winsTheDay;
    Position currentAfter;
    Position furthestAfter;
};

class CareerSteps : public ::testing::TestWithParam<CareerStep> { };

TEST_P(CareerSteps, MoveTheCurrentAndFurthestPositions)
{
    const CareerStep& step = GetParam();
    BrunchleyPlayer player("Norla");
    // The furthest position is set first and checked again after the setters, because a current
    // position beyond it could not serve as the start of a case.
    player.m_LastRestaurantIdx = step.furthest.restaurant;
    player.m_LastDayIdx = step.furthest.day;
    player.SetCurrentRestaurantIndex(step.current.restaurant);
    player.SetCurrentDayIndex(step.current.day);
    ASSERT_EQ(step.furthest.restaurant, player.m_LastRestaurantIdx);
    ASSERT_EQ(step.furthest.day, player.m_LastDayIdx);

    if (step.winsTheDay) {
        player.AdvanceDay();
    } else {
        player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
        EXPECT_EQ("restaurant_intro", player.GetCurrentResourceSection());
    }
    EXPECT_EQ(step.currentAfter.restaurant, player.GetCurrentRestaurantIndex());
    EXPECT_EQ(step.currentAfter.day, player.GetCurrentDayIndex());
    EXPECT_EQ(step.furthestAfter.restaurant, player.m_LastRestaurantIdx);
    EXPECT_EQ(step.furthestAfter.day, player.m_LastDayIdx);
}

// Indices start at 0, so day 9 is a restaurant's last and winning { 1, 9 } leads to { 2, 0 }. A
// win at { 0, 2 } leaves the furthest { 2, 5 } alone. Winning { 4, 9 } sends the current position
// back to { 4, 0 } and puts the furthest at { 5, 10 }, one past the end in both indices, where a
// second win keeps it. Entering the introduction changes the restaurant to 99 and keeps the day.
INSTANTIATE_TEST_SUITE_P(Career, CareerSteps,
    ::testing::Values(CareerStep { "WinTheFurthestDay", { 1, 3 }, { 1, 3 }, true, { 1, 4 }, { 1, 4 } },
        CareerStep { "WinDay9OnTheFurthestPosition", { 1, 9 }, { 1, 9 }, true, { 2, 0 }, { 2, 0 } },
        CareerStep { "WinAnEarlierDay", { 0, 2 }, { 2, 5 }, true, { 0, 3 }, { 2, 5 } },
        CareerStep { "WinDay9OfAnEarlierRestaurant", { 0, 9 }, { 2, 5 }, true, { 1, 0 }, { 2, 5 } },
        CareerStep { "WinTheLastDayOfTheCareer", { 4, 9 }, { 4, 9 }, true, { 4, 0 }, { 5, 10 } },
        CareerStep { "WinTheLastDayAgain", { 4, 9 }, { 5, 10 }, true, { 4, 0 }, { 5, 10 } },
        CareerStep { "EnterTheIntroduction", { 2, 3 }, { 2, 5 }, false, { 99, 3 }, { 2, 5 } }),
    [](const ::testing::TestParamInfo<CareerStep>& info) { return std::string(info.param.name); });

TEST(BrunchleyPlayer, RecordsTheBestScoreAndTheLastExpertScoreOfTheCurrentDay)
{
    BrunchleyPlayer player("Norla");
    player.m_LastRestaurantIdx = 1;
    player.SetCurrentRestaurantIndex(1);
    player.SetCurrentDayIndex(0);
    player.m_CareerScores[1][0] = 1000;

    // The return value is the best score from before the call. 900 does not beat 1000, yet the
    // expert score of 1200 is stored, and 1000 stays below it.
    EXPECT_EQ(1000, player.RecordDayScore(900, 1200));
    EXPECT_EQ(1000, player.m_CareerScores[1][0]);
    EXPECT_EQ(1200, player.m_CareerExpertScores[1][0]);
    EXPECT_EQ(50, player.CountDaysWithoutExpert());

    // 1300 replaces the best score and reaches 1200, so one day fewer lacks an expert result,
    // while the call still returns the old 1000.
    EXPECT_EQ(1000, player.RecordDayScore(1300, 1200));
    EXPECT_EQ(1300, player.m_CareerScores[1][0]);
    EXPECT_EQ(49, player.CountDaysWithoutExpert());
    // The expert score is overwritten even by a poor run. The best stays 1300, but the mark is now
    // 1400, so the day loses its expert result again.
    EXPECT_EQ(1300, player.RecordDayScore(1, 1400));
    EXPECT_EQ(50, player.CountDaysWithoutExpert());
}

TEST(BrunchleyPlayer, RecordsNothingOutsideTheCareerDays)
{
    BrunchleyPlayer player("Norla");
    // Index 99 has no row in the score tables, so recording has to stop before it indexes them,
    // and it returns 0.
    player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    EXPECT_EQ(0, player.RecordDayScore(500, 400));
    EXPECT_EQ(CareerScoreTable {}, player.m_CareerScores);
    EXPECT_EQ(CareerScoreTable {}, player.m_CareerExpertScores);
}

TEST(BrunchleyPlayer, KeepsHintListsAndSwitchesHintsOffWhenTheyReach104Entries)
{
    BrunchleyPlayer player("Norla");
    // This list takes an id once, while the other one keeps repeats, and those repeats count
    // towards the limit of 104.
    player.SetNeverShowHint(7);
    player.SetNeverShowHint(7);
    player.SetDontShowHint(8);
    player.SetDontShowHint(8);
    EXPECT_EQ(std::vector<int32_t> { 7 }, player.GetNeverShowHints());
    EXPECT_EQ((std::vector<int32_t> { 8, 8 }), player.GetDontShowHints());
    EXPECT_FALSE(player.ShouldShowHint(7));
    EXPECT_FALSE(player.ShouldShowHint(8));
    EXPECT_TRUE(player.ShouldShowHint(9));

    // The lists start with three entries, 7 and twice 8, so ids 100 to 199 bring them to 103. The
    // ids must be new ones, since a repeated id would not lengthen this list and the loop would
    // not end.
    for (int32_t id = 100; player.GetNeverShowHints().size() + player.GetDontShowHints().size() < 103; ++id)
        player.SetNeverShowHint(id);
    EXPECT_TRUE(player.m_ShowHints);
    player.SetDontShowHint(9);
    EXPECT_FALSE(player.m_ShowHints);

    // The settings dialog switches hints on again; a known id still counts the lists.
    player.m_ShowHints = true;
    player.SetNeverShowHint(7);
    EXPECT_FALSE(player.m_ShowHints);

    player.m_ShowHints = true;
    // Clearing removes 8, 8 and 9 and leaves 101 entries, fewer than the limit, yet the flag set
    // just before is off afterwards.
    player.ClearDontShowHints();
    EXPECT_TRUE(player.GetDontShowHints().empty());
    EXPECT_FALSE(player.m_ShowHints);
    // ShouldShowHint goes by the lists alone: it allows hint 8 while m_ShowHints is off.
    EXPECT_TRUE(player.ShouldShowHint(8));
    EXPECT_FALSE(player.ShouldShowHint(7));
}

TEST(BrunchleyPlayer, AutomaticDifficultyStaysInItsRangeAndEveryStepRestartsTheStreaks)
{
    BrunchleyPlayer player("Norla");
    PlayerStatistics& stats = player.m_Statistics;
    stats.m_LevelsInARowWon = 3;
    stats.m_LevelsInARowLost = 1;
    // The player starts at 2, the top of the range, so the value holds, but both streaks are still
    // cleared.
    player.IncreaseMetaDifficulty();
    EXPECT_EQ(2, player.m_MetaDifficulty);
    EXPECT_EQ(0, stats.m_LevelsInARowWon + stats.m_LevelsInARowLost);

    player.DecreaseMetaDifficulty();
    player.DecreaseMetaDifficulty();
    EXPECT_EQ(0, player.m_MetaDifficulty);
    stats.m_LevelsInARowWon = 1;
    stats.m_LevelsInARowLost = 3;
    // The same holds at the lower end: the value stays 0 and the streaks restart.
    player.DecreaseMetaDifficulty();
    EXPECT_EQ(0, player.m_MetaDifficulty);
    EXPECT_EQ(0, stats.m_LevelsInARowWon + stats.m_LevelsInARowLost);
}

TEST(BrunchleyPlayer, PathsFollowTheCurrentPosition)
{
    BrunchleyPlayer player("Norla");
    player.m_LastRestaurantIdx = 2;
    player.SetCurrentRestaurantIndex(2);
    player.SetCurrentDayIndex(7);
    EXPECT_EQ("data/career/descriptions/career2/restaurant.xml", player.GetRestaurantDescriptionPath());
    EXPECT_EQ("data/career/descriptions/career2/day7.xml", player.GetDayDescriptionPath());
    EXPECT_EQ("data/career/layouts/restaurant_2.b2l", player.GetLayoutPath());
    EXPECT_EQ("restaurant_2", player.GetCurrentResourceSection());
    // The level is 2 * 10 + 7. Only the furthest restaurant was assigned directly, so the 7 comes
    // from setting the current day.
    EXPECT_EQ(27, player.GetFurthestLevel());
}

} // namespace
