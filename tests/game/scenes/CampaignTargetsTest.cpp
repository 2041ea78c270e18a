// Every day of the sample campaign played whole at a brisk pace: a day whose
// guests come faster than the heroine can serve them, or whose target asks
// more than its guests can pay, fails here.
#include "tests/game/scenes/CampaignDayList.h"
#include "tests/game/scenes/WholeDayTestSupport.h"

namespace {

using CampaignDayList::Day;
using CampaignDayList::DayName;
using CampaignDayList::TenDaysOf;
using WholeDayTesting::DayDriver;
using WholeDayTesting::DayRecord;
using WholeDayTesting::PacedPlayer;
using WholeDayTesting::SampleDay;

constexpr uint32_t kSeed = 20061;
// Two clicks a second at most, each hint read for as long.
constexpr int32_t kBriskGapMs = 500;

class CampaignTargets : public SampleDay, public ::testing::WithParamInterface<Day> { };

// The scripted player serves in a fixed order and never plans a trip ahead,
// so a person who keeps up does better: it has to earn at least four fifths
// of the target, and wins most days.
TEST_P(CampaignTargets, AreWithinReachOfABriskPlayer)
{
    const auto [restaurant, day] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Boot(day, kSeed,
        [restaurant = restaurant](BrunchleyPlayer& player) { player.SetCurrentRestaurantIndex(restaurant); }));
    const int32_t target = GetLevel()->GetTargetScore();
    DayDriver driver(*GetLevel());
    PacedPlayer brisk(*m_Scene, driver, kBriskGapMs);
    const DayRecord record = PlayDayWith([&] { return brisk.Next(); }, [&] { brisk.Watch(kFrameMs); });
    ASSERT_TRUE(record.ended);
    EXPECT_GE(record.money * 5, target * 4) << "money " << record.money << " of " << target;
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
}

INSTANTIATE_TEST_SUITE_P(Restaurant0, CampaignTargets, ::testing::ValuesIn(TenDaysOf(0)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant1, CampaignTargets, ::testing::ValuesIn(TenDaysOf(1)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant2, CampaignTargets, ::testing::ValuesIn(TenDaysOf(2)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant3, CampaignTargets, ::testing::ValuesIn(TenDaysOf(3)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant4, CampaignTargets, ::testing::ValuesIn(TenDaysOf(4)), DayName);

} // namespace
