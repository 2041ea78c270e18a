/*
 * Checks how one day's figures are added to others, reset, saved and loaded. MakeDay supplies a
 * day with known counters, and the tests add it to a plain GameStatistics or to a
 * PlayerStatistics, which treats the score differently and also holds choices and lifetime
 * counters. Saving goes through property nodes, and one test carries the result through XML text
 * into a second object.
 */
#include "game/shell/PlayerStatistics.h"

#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Gives each counter a different value from 1 to 6, so that two fields swapped in adding, saving
// or loading would show up in the expected numbers.
GameStatistics MakeDay(int32_t score)
{
    GameStatistics day;
    day.m_Score = score;
    day.m_Playtime = 1;
    day.m_MoneyEarned = 2;
    day.m_TipsEarned = 3;
    day.m_BurnedProducts = 4;
    day.m_NumAngryCustomersLeft = 5;
    day.m_CustomersHappy = 6;
    return day;
}

TEST(GameStatistics, AddingADayKeepsTheLifetimeBestButReplacesAnotherDaysScoreAndSumsTheCounters)
{
    PlayerStatistics lifetime;
    lifetime.m_Score = 800;
    lifetime.m_LevelsInARowWon = 7;
    // A lifetime score only rises: 500 leaves 800 in place, then 900 replaces it. The counters are
    // summed both times, so a day's 6 happy customers become 12.
    lifetime.Add(MakeDay(500));
    EXPECT_EQ(800, lifetime.m_Score);
    lifetime.Add(MakeDay(900));
    EXPECT_EQ(900, lifetime.m_Score);
    EXPECT_EQ(2, lifetime.m_Playtime);
    EXPECT_EQ(4, lifetime.m_MoneyEarned);
    EXPECT_EQ(6, lifetime.m_TipsEarned);
    EXPECT_EQ(8, lifetime.m_BurnedProducts);
    EXPECT_EQ(10, lifetime.m_NumAngryCustomersLeft);
    EXPECT_EQ(12, lifetime.m_CustomersHappy);
    // Adding a day leaves the winning streak alone.
    EXPECT_EQ(7, lifetime.m_LevelsInARowWon);

    // In a plain GameStatistics the added day's score replaces the old one even when it is lower,
    // so 800 becomes 500.
    GameStatistics day = MakeDay(800);
    day.Add(MakeDay(500));
    EXPECT_EQ(500, day.m_Score);
}

// A stored profile may hold counters at the top of the range (hand-edited,
// or after a very long career): a day adds nothing more to them.
TEST(GameStatistics, CountersAtTheTopOfTheRangeStayThere)
{
    GameStatistics lifetime = MakeDay(0);
    lifetime.m_Playtime = INT32_MAX;
    // One below the top plus the day's 2 would overflow, so the sum is held at INT32_MAX. The
    // burned products test the other end, where INT32_MIN plus -4 stays at INT32_MIN.
    lifetime.m_MoneyEarned = INT32_MAX - 1;
    lifetime.m_BurnedProducts = INT32_MIN;
    GameStatistics day = MakeDay(10);
    day.m_BurnedProducts = -4;
    lifetime.Add(day);
    EXPECT_EQ(INT32_MAX, lifetime.m_Playtime);
    EXPECT_EQ(INT32_MAX, lifetime.m_MoneyEarned);
    EXPECT_EQ(INT32_MIN, lifetime.m_BurnedProducts);
    EXPECT_EQ(6, lifetime.m_TipsEarned);
}

TEST(GameStatistics, ResetKeepsTheScoreAndTheChoices)
{
    GameStatistics day = MakeDay(300);
    day.Reset();
    EXPECT_EQ(300, day.m_Score);
    // MakeDay's counters are all positive, so one that Reset had left alone would make this sum
    // differ from zero.
    EXPECT_EQ(0,
        day.m_Playtime + day.m_MoneyEarned + day.m_TipsEarned + day.m_BurnedProducts + day.m_NumAngryCustomersLeft
            + day.m_CustomersHappy);

    PlayerStatistics lifetime;
    lifetime.Add(MakeDay(400));
    lifetime.m_MoneySpent = 1;
    lifetime.m_LevelsInARowWon = 2;
    lifetime.m_LevelsInARowLost = 3;
    lifetime.m_NumHelp = 4;
    lifetime.SetChoice("partner", "Tom");
    lifetime.Reset();
    EXPECT_EQ(400, lifetime.m_Score);
    EXPECT_EQ(0, lifetime.m_CustomersHappy);
    EXPECT_EQ(0, lifetime.m_MoneySpent + lifetime.m_LevelsInARowWon + lifetime.m_LevelsInARowLost + lifetime.m_NumHelp);
    EXPECT_EQ("Tom", lifetime.m_Choices["partner"]);
}

TEST(PlayerStatistics, KeepsTheFirstAnswerAndWritesTheChoicesInQuestionOrder)
{
    PlayerStatistics stats;
    stats.SetChoice("who", "Tom");
    // A second answer to the same question is ignored, so "Tom" stays.
    stats.SetChoice("who", "Ann");
    stats.SetChoice("Zebra", "yes");
    stats.SetChoice("apple", "no");
    EXPECT_EQ("Tom", stats.m_Choices["who"]);

    const auto node = boost::make_shared<Qor2::PropertyNode>("stats", "Stats");
    stats.Save(node);
    const auto choices = node->GetPropertyVector("choices");
    ASSERT_TRUE(choices);
    ASSERT_EQ(3, choices->GetCount());
    // Byte order: capitals before lower case.
    EXPECT_EQ("Zebra", choices->GetItemNode(0)->GetPropertyString("question"));
    EXPECT_EQ("apple", choices->GetItemNode(1)->GetPropertyString("question"));
    EXPECT_EQ("who", choices->GetItemNode(2)->GetPropertyString("question"));
    EXPECT_EQ("Choice", choices->GetItemNode(2)->GetTypeName());
}

TEST(PlayerStatistics, ReadsBackWhatItWrote)
{
    PlayerStatistics stats;
    stats.Add(MakeDay(1234));
    stats.m_MoneySpent = 11;
    stats.m_LevelsInARowWon = 12;
    stats.m_LevelsInARowLost = 13;
    stats.m_NumHelp = 14;
    // The ampersand has to be escaped in the XML and restored on reading, so this answer tests the
    // text form as well as the fields.
    stats.SetChoice("Which dish?", "Pancakes & jam");

    Qor2::PropertyStore store;
    stats.Save(store.AddNode("stats", "Stats"));
    // A separate store, so that the XML text is the only way for the values to reach the copy.
    Qor2::PropertyStore reread;
    ASSERT_TRUE(reread.ParseText(store.ToXmlText()));
    PlayerStatistics copy;
    copy.Load(reread.GetPropertyNode("stats"));

    EXPECT_EQ(1234, copy.m_Score);
    EXPECT_EQ(1, copy.m_Playtime);
    EXPECT_EQ(2, copy.m_MoneyEarned);
    EXPECT_EQ(3, copy.m_TipsEarned);
    EXPECT_EQ(4, copy.m_BurnedProducts);
    EXPECT_EQ(5, copy.m_NumAngryCustomersLeft);
    EXPECT_EQ(6, copy.m_CustomersHappy);
    EXPECT_EQ(11, copy.m_MoneySpent);
    EXPECT_EQ(12, copy.m_LevelsInARowWon);
    EXPECT_EQ(13, copy.m_LevelsInARowLost);
    EXPECT_EQ(14, copy.m_NumHelp);
    EXPECT_EQ(stats.m_Choices, copy.m_Choices);
}

TEST(PlayerStatistics, ReadsMissingCountersAsZeroAndSkipsIncompleteChoices)
{
    Qor2::PropertyStore store;
    ASSERT_TRUE(store.ParseText(R"(<root><Stats id="stats" score="70" playtime="9">
        <Vector id="choices">
            <Choice question="a" answer="first"/>
            <Choice question="no answer"/>
            <Choice answer="no question"/>
            <Choice question="a" answer="later"/>
        </Vector>
    </Stats></root>)"));
    PlayerStatistics stats;
    // Values set beforehand show what Load does with a counter missing from the data: this one is
    // set to zero, while m_NumHelp keeps its 3.
    stats.m_CustomersHappy = 5;
    stats.m_NumHelp = 3;
    stats.Load(store.GetPropertyNode("stats"));
    EXPECT_EQ(70, stats.m_Score);
    EXPECT_EQ(9, stats.m_Playtime);
    EXPECT_EQ(0, stats.m_CustomersHappy);
    // Lifetime counters are only read when present.
    EXPECT_EQ(3, stats.m_NumHelp);
    // Of the four entries, the one without an answer and the one without a question are dropped.
    // The two for "a" share one key, and the later one wins, unlike SetChoice, which keeps the
    // first.
    ASSERT_EQ(1u, stats.m_Choices.size());
    EXPECT_EQ("later", stats.m_Choices["a"]);
}

} // namespace
