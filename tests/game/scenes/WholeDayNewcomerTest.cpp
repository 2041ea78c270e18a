// Restaurant 0's first career day as a newcomer plays it, hints on: each
// hint read for a while and closed with its OK, at most one click every two
// seconds, guests served in the order they came and nothing made before its
// order shows.
#include "tests/game/scenes/WholeDayTestSupport.h"

#include "game/world/DialogHint.h"

#include <set>
#include <sstream>

namespace {

using WholeDayTesting::Click;
using WholeDayTesting::DayDriver;
using WholeDayTesting::DayRecord;
using WholeDayTesting::SampleDay;

constexpr uint32_t kSeed = 20061;
// A newcomer's pace: the least time between two clicks, also from a hint's
// opening to its OK.
constexpr int32_t kClickGapMs = 2000;
constexpr int32_t kFirstMinuteMs = 60 * 1000;

class NewcomerSampleDay : public SampleDay {
protected:
    // The open hint, once it takes clicks; null when none is open.
    DialogHint* OpenHint() const
    {
        auto* hint = dynamic_cast<DialogHint*>(m_Scene->FindDialog(SceneGame::kHintDialog));
        return hint && hint->IsVisible() && hint->IsClickable() ? hint : nullptr;
    }

    static Click OkOf(const DialogHint& hint)
    {
        const auto* ok = dynamic_cast<const Qor2::Sprite*>(hint.FindChild("BUTTON_OK", true));
        EXPECT_NE(ok, nullptr);
        if (!ok)
            return {};
        return { WholeDayTesting::ScreenCorner(*ok, ok->GetWidth() * 0.5f, ok->GetHeight() * 0.5f),
            "OK of hint " + std::to_string(hint.GetHintId()) };
    }
};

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

    int32_t now = 0;
    int32_t lastClick = -kClickGapMs;
    // The hint that shows, from when; -1 while none does.
    int32_t shownHint = -1;
    int32_t shownAt = 0;
    std::vector<int32_t> hints;
    std::set<int32_t> firstMinuteGroups;
    const auto next = [&]() -> std::optional<Click> {
        if (now - lastClick < kClickGapMs)
            return std::nullopt;
        std::optional<Click> click;
        if (const DialogHint* hint = OpenHint()) {
            if (now - shownAt >= kClickGapMs)
                click = OkOf(*hint);
        } else {
            click = driver.Next();
        }
        if (click)
            lastClick = now;
        return click;
    };
    const DayRecord day = PlayDayWith(next, [&] {
        now += kFrameMs;
        const DialogHint* hint = OpenHint();
        if (hint && hint->GetHintId() != shownHint) {
            shownAt = now;
            hints.push_back(hint->GetHintId());
        }
        shownHint = hint ? hint->GetHintId() : -1;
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
    for (int32_t hint : hints)
        shownHints << hint << " ";
    EXPECT_EQ(shownHints.str(), "22 4 5 6 7 ") << "hints in the order they opened";
    EXPECT_FALSE(LogContains("Script error")) << m_Log;
}

} // namespace
