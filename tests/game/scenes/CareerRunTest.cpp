// A new player's first days as the program runs them over the sample data:
// the introductory day into the career, and a career day from its sign to
// the map.
#include "tests/game/scenes/CareerRunTestSupport.h"

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "game/script/ScriptManager.h"
#include "game/service/PeopleManager.h"
#include "game/shell/CareerKeys.h"
#include "game/world/Level.h"

#include <gtest/gtest.h>

namespace {

using CareerRunTesting::CareerRun;

TEST_F(CareerRun, AFreshPlayersFirstDayOpensRunsClosesAndIsSavedOnTheWayToTheMap)
{
    ASSERT_NO_FATAL_FAILURE(Enter(career));
    ASSERT_NE(career->GetLevel(), nullptr) << m_Log;
    EXPECT_EQ(1, SignsShown(*career)) << "the day-start sign";
    EXPECT_FALSE(career->IsPlaying());
    ASSERT_TRUE(RunUntil([this] { return career->IsPlaying(); }, 5000)) << "the sign opens the restaurant";
    ASSERT_TRUE(RunUntil([] { return g_PeopleManager && !g_PeopleManager->GetGroups().empty(); }, 10000))
        << "guests come";
    EXPECT_GT(career->GetHud().GetClockHand()->GetRotation(), 0.0f) << "the clock runs";

    // The day's takings, through the script API, past the expert target
    // whatever the unserved guests cost.
    ASSERT_TRUE(g_ScriptManager->CallHook("addScore", 1000)) << m_Log;
    const int32_t closing = career->GetLevel()->GetSpawnInterval() + 5000;
    ASSERT_TRUE(RunUntil([this] { return career->IsClosed(); }, closing + 1000)) << m_Log;
    EXPECT_GE(career->GetDayTime(), closing);
    EXPECT_EQ(1, SignsShown(*career)) << "the closed sign";

    ASSERT_TRUE(RunUntil([this] { return Current() == map; }, 240000)) << "the day ends: " << m_Log;
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_GE(saved->m_CareerScores[0][0], 400) << m_Log;
    EXPECT_EQ(2, saved->m_DecorationCredits);
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(1, saved->GetCurrentDayIndex());
}

TEST_F(CareerRun, TheIntroductoryDayPlaysItsMovieOpensAndLeadsToTheCareersFirstDay)
{
    BrunchleyPlayer& player = *GetCurrentPlayer();
    player.SetCurrentRestaurantIndex(kIntroRestaurantIdx);
    player.SetCurrentDayIndex(0);
    ASSERT_NO_FATAL_FAILURE(Enter(intro));
    ASSERT_NE(intro->GetLevel(), nullptr) << m_Log;
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());
    ASSERT_TRUE(RunUntil([this] { return intro->IsPlayingMovie(); }, 5000)) << m_Log;
    ASSERT_TRUE(RunUntil([this] { return intro->IsPlaying() && !intro->IsPlayingMovie(); }, 20000)) << m_Log;
    EXPECT_EQ(0, intro->GetDayTime()) << "no clock";
    EXPECT_FALSE(intro->GetMenuButton()->IsEnabled());

    // Money never below 0, and the targets pass without a word.
    intro->AddMoney(-50, false);
    EXPECT_EQ(0, intro->GetLevel()->GetStatistics().m_Score);
    intro->AddMoney(30, true);
    EXPECT_EQ(30, intro->GetLevel()->GetStatistics().m_TipsEarned);
    for (Qor2::GameNode* child = intro->GetFirstChild(); child; child = child->GetNextSibling())
        EXPECT_EQ(dynamic_cast<Qor2::Label*>(child), nullptr) << "no floater";

    // The script finishes the day when the heroine has shown the player round.
    ASSERT_TRUE(RunUntil([this] { return Current() == career; }, 20000)) << m_Log;
    EXPECT_EQ(0, player.GetCurrentRestaurantIndex());
    EXPECT_EQ(0, player.GetCurrentDayIndex());
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_EQ(0, saved->GetCurrentRestaurantIndex());
    EXPECT_EQ(0, saved->GetCurrentDayIndex());
    const boost::shared_ptr<Qor2::ResourceSection> section = game->GetResourceManager()->GetSection("restaurant_intro");
    EXPECT_TRUE(!section || !section->IsLoaded()) << "the introductory restaurant's pictures are let go";
    EXPECT_NE(career->GetLevel(), nullptr) << "day 0 of restaurant 0: " << m_Log;
}

} // namespace
