// Restaurant 0's first career day as a newcomer plays it, hints on: each
// hint read for a while and closed with its OK, at most one click every two
// seconds, guests served in the order they came and nothing made before its
// order shows.
#include "tests/game/scenes/WholeDayTestSupport.h"

#include <set>
#include <sstream>

namespace {

using WholeDayTesting::DayDriver;
using WholeDayTesting::DayRecord;
using WholeDayTesting::PacedPlayer;
using WholeDayTesting::SampleDay;

constexpr uint32_t kSeed = 20061;
// A newcomer's pace: the least time between two clicks, also from a hint's
// opening to its OK.
constexpr int32_t kClickGapMs = 2000;
constexpr int32_t kFirstMinuteMs = 60 * 1000;

using NewcomerSampleDay = SampleDay;

// Served in the order they came: no group before an earlier one that still
// waits for its order.
bool ServedInTurn(const CustomerGroup& group)
{
    for (const auto& other : g_PeopleManager->GetGroups()) {
        if (other->GetNumber() < group.GetNumber() && WholeDayTesting::IsWaitingForService(*other))
            return false;
    }
    return true;
}

TEST_F(NewcomerSampleDay, WinsTheFirstDayAtANewcomersPaceWithEachStepTaughtAsItComes)
{
    ASSERT_NO_FATAL_FAILURE(Boot(0, kSeed, [](BrunchleyPlayer& player) { player.m_ShowHints = true; }));
    const int32_t target = GetLevel()->GetTargetScore();
    DayDriver driver(*GetLevel());
    driver.serves = ServedInTurn;
    driver.catchesMouse = false;
    PacedPlayer newcomer(*m_Scene, driver, kClickGapMs);

    std::set<int32_t> firstMinuteGroups;
    const DayRecord day = PlayDayWith([&] { return newcomer.Next(); },
        [&] {
            newcomer.Watch(kFrameMs);
            if (m_Scene->GetDayTime() <= kFirstMinuteMs) {
                for (const auto& group : g_PeopleManager->GetGroups())
                    firstMinuteGroups.insert(group->GetNumber());
            }
        });
    ASSERT_TRUE(day.ended);
    EXPECT_TRUE(day.won) << "money " << day.money << " of " << target;
    EXPECT_LE(firstMinuteGroups.size(), 3U);
    // The day's goal first, then its lessons in the order of a visit: the
    // group takes a table, its order is made, brought, and the table
    // cleared after the pay; no hint of a mistake comes.
    std::ostringstream shownHints;
    for (int32_t hint : newcomer.GetShownHints())
        shownHints << hint << " ";
    EXPECT_EQ(shownHints.str(), "22 4 5 6 7 ") << "hints in the order they opened";
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
}

} // namespace
