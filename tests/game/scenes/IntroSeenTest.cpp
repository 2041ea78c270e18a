// The introductory day marks the profile as having seen it only once it is
// played to its end, so that the next start goes straight to the map.
#include "tests/game/scenes/CareerRunTestSupport.h"

#include <gtest/gtest.h>

namespace {

using CareerRunTesting::CareerRun;

TEST_F(CareerRun, TheIntroductoryDayIsMarkedSeenWhenItEndsAndNotBefore)
{
    BrunchleyPlayer& player = *GetCurrentPlayer();
    ASSERT_FALSE(player.m_SeenIntro);
    ASSERT_NO_FATAL_FAILURE(EnterTheIntroAnsweringYes());

    const EventBar* lesson = intro->GetHud().GetEventBar();
    ASSERT_TRUE(lesson);
    ASSERT_NO_FATAL_FAILURE(ServeTheIntroGuest(*lesson));
    EXPECT_FALSE(player.m_SeenIntro) << "the day is not over yet";
    ASSERT_TRUE(RunUntil([] { return g_PeopleManager->GetNorla()->IsIdle(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(ClickTheRegister(*intro->GetLevel()));

    ASSERT_TRUE(RunUntil([this] { return Current() == career; }, 30000)) << m_Log;
    EXPECT_TRUE(player.m_SeenIntro);
    const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer();
    ASSERT_TRUE(saved) << m_Log;
    EXPECT_TRUE(saved->m_SeenIntro) << "saved with the day's end";
}

} // namespace
