// The career day's HUD: the money with its targets, the clock that closes
// the restaurant, and the day-start sign that opens it.
#include "tests/game/scenes/CareerDayTestSupport.h"

#include "engine/gui/Label.h"
#include "engine/scene/ModifierBlinkAdjustable.h"
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/shell/ThresholdSprite.h"
#include "tests/support/RowNames.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using CareerDayTesting::CareerDay;

// Day 0 with the given arrivals and money bar's end (targets 250 and 400).
std::string DayFile(const std::string& spawns, int32_t maximum = 500)
{
    // The spawns go in unescaped, so they must be well-formed Spawn elements; an empty string
    // gives a day without arrivals.
    return R"(<?xml version="1.0" encoding="UTF-8"?><root>
        <Integer id="money_target" value="250"/>
        <Integer id="money_target_expert" value="400"/>
        <Integer id="money_target_maximum" value=")"
        + std::to_string(maximum) + R"("/>
        <Vector id="spawn_description">)"
        + spawns + "</Vector></root>";
}

// Only the script hears of these arrivals: nobody comes.
const char* const kTwoNotes = R"(<Spawn place="notification" interval="1000" notification="a"/>
    <Spawn place="notification" interval="1000" notification="b"/>)";

// A test with its own schedule calls WriteDay, then Start, then KeepDayOpen: the file must be in
// place before the level is made, and the script state must exist before its functions can be
// replaced.
class CareerHud : public CareerDay {
protected:
    // Overwrites the copy of the day file that SetUp made for this test, so the sample data itself
    // stays as it is.
    void WriteDay(const std::string& text)
    {
        std::ofstream(m_Data + "/career/descriptions/career0/day0.xml", std::ios::trunc) << text;
    }

    // The day stays open however long the test runs: nobody walks out, and
    // the script notes each closing it hears of.
    void KeepDayOpen()
    {
        // Defining the two globals again replaces the day's own hooks. The filter keeps the
        // notifications "a" and "b" out of the notes, so one closing leaves exactly "restaurant
        // closed;" and a second would double it.
        ASSERT_EQ(0, luaL_dostring(g_ScriptLuaState, R"(
                notes = ''
                function onNotify(m) if m == 'restaurant closed' then notes = notes .. m .. ';' end end
                function onDayEnd() end)"));
    }

    // Collects the labels that hang directly under the scene, in child order, so a test can check
    // which text came first. Labels deeper in the tree, such as those on a sign, are not found.
    std::vector<std::string> Floaters() const
    {
        std::vector<std::string> texts;
        for (Qor2::GameNode* child = m_Scene->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (const auto* label = dynamic_cast<const Qor2::Label*>(child))
                texts.push_back(label->GetText().GetString());
        }
        return texts;
    }

    // The sign groups in the overlay, known by their first piece.
    std::vector<Qor2::GameNode*> Signs() const
    {
        std::vector<Qor2::GameNode*> signs;
        for (Qor2::GameNode* child = m_Scene->GetOverlayNode()->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            // A sign that has ended can stay in the tree as obsolete until it is removed, so it
            // must not be counted.
            if (!child->IsObsolete() && child->FindChild(SceneGameCareer::kStartsSign, false))
                signs.push_back(child);
        }
        return signs;
    }

    // Stops at the first frame that reaches the time, so it may overshoot by less than one step.
    // If the clock stands still, the guard ends the loop after 10000 frames and the checks that
    // follow fail instead of the test hanging.
    void RunUntilDayTime(int32_t ms, int32_t step = 50)
    {
        for (int32_t guard = 0; guard < 10000 && m_Scene->GetDayTime() < ms; ++guard)
            Frame(step);
    }

    static std::string Notes() { return Evaluate("notes"); }
};

// These rows play the sample's own day file, not DayFile: its targets are 140 and 400, and its bar
// ends at 500.
struct MoneyCase {
    const char* name;
    // The amount, negative for a loss, and whether it is a tip.
    std::vector<std::pair<int32_t, bool>> payments;
    int32_t money;
    int32_t tips;
    bool targetReached;
    bool expertReached;
    std::vector<std::string> floaters;
};

class AddMoney : public CareerHud, public ::testing::WithParamInterface<MoneyCase> { };

// No frame runs between the payments and the checks, so the floating labels are still in the
// scene. The ticker has not counted up yet either, which is why its target value is read and not
// the number it shows.
TEST_P(AddMoney, CountsTheMoneyAndGivesTheTargetsFeedbackInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const GameHud& hud = m_Scene->GetHud();
    ASSERT_TRUE(hud.GetMoneyBar() && hud.GetScoreTicker()) << m_Log;
    // A fixed width makes the shown length predictable: 450 of 500 gives 180, and 600 gives 240,
    // longer than the bar, because the length is not cut at the maximum.
    hud.GetMoneyBar()->SetWidth(200.0f);
    for (const auto& [amount, isTip] : GetParam().payments)
        m_Scene->AddMoney(amount, isTip);
    const GameStatistics& statistics = m_Scene->GetLevel()->GetStatistics();
    EXPECT_EQ(GetParam().money, statistics.m_Score);
    EXPECT_EQ(GetParam().tips, statistics.m_TipsEarned);
    EXPECT_EQ(GetParam().targetReached, m_Scene->IsTargetReached());
    EXPECT_EQ(GetParam().expertReached, m_Scene->IsExpertReached());
    EXPECT_EQ(GetParam().floaters, Floaters());
    EXPECT_EQ(GetParam().money, hud.GetScoreTicker()->GetValueModifier()->GetTargetValue())
        << "the ticker counts to it";
    EXPECT_FLOAT_EQ(200.0f * static_cast<float>(GetParam().money) / 500.0f, hud.GetMoneyBarShown());
}

const std::string kTarget = "Target reached!";
const std::string kExpert = "Expert target reached!";

// The feedback belongs to the way up: 450, then 100, then 450 again gives both texts twice, and
// the fall between adds none. Money stops at zero, so 100 less 300 leaves 0.
INSTANTIATE_TEST_SUITE_P(CareerHud, AddMoney,
    ::testing::Values(MoneyCase { "BelowToAboveExpertGivesBothTargetFirst", { { 450, false } }, 450, 0, true, true,
                          { kTarget, kExpert } },
        MoneyCase { "AboveExpertToBelowTargetLosesBoth", { { 450, false }, { -350, false } }, 100, 0, false, false,
            { kTarget, kExpert } },
        MoneyCase { "ReachingAgainGivesTheFeedbackAgain", { { 450, false }, { -350, false }, { 350, false } }, 450, 0,
            true, true, { kTarget, kExpert, kTarget, kExpert } },
        MoneyCase { "ALossAboveTheMoneyLeavesNothing", { { 100, false }, { -300, false } }, 0, 0, false, false, {} },
        MoneyCase { "TipsCountInBothCounters", { { 50, true }, { 20, false } }, 70, 50, false, false, {} },
        MoneyCase {
            "MoneyAboveTheMaximumShowsMoreThanTheBar", { { 600, false } }, 600, 0, true, true, { kTarget, kExpert } }),
    TestSupport::RowsNamedBy(&MoneyCase::name));

// A maximum of 0 gives no scale to divide by. The 300 earned is above the target of 250, yet the
// shown length must be 0 and both coin markers must stay off screen.
TEST_F(CareerHud, WithoutAMaximumTheBarShowsNothingAndTheMarkersStayAway)
{
    WriteDay(DayFile(kTwoNotes, 0));
    ASSERT_NO_FATAL_FAILURE(Start());
    const GameHud& hud = m_Scene->GetHud();
    ASSERT_TRUE(hud.GetGoalCoins() && hud.GetExpertCoins()) << m_Log;
    hud.GetMoneyBar()->SetWidth(200.0f);
    m_Scene->AddMoney(300, false);
    EXPECT_EQ(0.0f, hud.GetMoneyBarShown());
    EXPECT_EQ(GameHud::kOffScreenX, hud.GetGoalCoins()->GetX());
    EXPECT_EQ(GameHud::kOffScreenX, hud.GetExpertCoins()->GetX());
}

TEST_F(CareerHud, TheDaySignOpensTheStoreOnceWhenItHasGoneAndNamesTheDay)
{
    ASSERT_NO_FATAL_FAILURE(Start(0, false));
    ASSERT_EQ(1u, Signs().size()) << m_Log;
    const Qor2::Label* dayLabel = nullptr;
    // Keeps the first label among the sign's pieces; later ones do not replace it. Day index 0
    // reads "Day 1".
    for (Qor2::GameNode* piece = Signs()[0]->GetFirstChild(); piece; piece = piece->GetNextSibling())
        dayLabel = dayLabel ? dayLabel : dynamic_cast<const Qor2::Label*>(piece);
    ASSERT_NE(dayLabel, nullptr);
    EXPECT_EQ("Day 1", dayLabel->GetText().GetString());
    EXPECT_TRUE(m_Scene->GetLevel()->IsDayStarted()) << "marked when the sign begins";
    EXPECT_EQ("Day 1", m_Scene->GetHud().GetDayLabel()->GetText().GetString());

    // BEGIN_END_DURATION + BEGIN_END_PULL_OFF_TIME + the 300 ms drop.
    constexpr int32_t kGone = 2000 + 200 + 300;
    int32_t elapsed = 0;
    // The sign takes 2500 ms, so the store must still be shut at 2460 and open by 2540. The margin
    // absorbs the 10 ms step and the 16 ms frame that Start has already run.
    while (elapsed < kGone - 40) {
        Frame(10);
        elapsed += 10;
    }
    EXPECT_FALSE(m_Scene->IsPlaying());
    while (elapsed < kGone + 40 && !m_Scene->IsPlaying()) {
        Frame(10);
        elapsed += 10;
    }
    EXPECT_TRUE(m_Scene->IsPlaying()) << "after " << elapsed << " ms";
    EXPECT_FALSE(AnyLayerSuspended(*m_Scene->GetLevel()));
    // The store may open in the very frame in which the sign ends, so two more frames let the
    // overlay drop it.
    Frame();
    Frame();
    EXPECT_TRUE(Signs().empty());
    EXPECT_EQ("onLevelGlobals onLevelInited onDayBegin ", HookTrace()) << "opened once";
}

// No frame runs between the end of one stop and the start of the next, so the same reading serves
// for all three.
TEST_F(CareerHud, TheClockStandsInTheMenuADialogAndAMovie)
{
    WriteDay(DayFile(kTwoNotes));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(KeepDayOpen());
    Frame(100);
    const int32_t before = m_Scene->GetDayTime();
    EXPECT_GT(before, 0);

    m_Scene->SetPlayingMovie(true);
    Frame(100);
    EXPECT_EQ(before, m_Scene->GetDayTime()) << "movie";
    m_Scene->SetPlayingMovie(false);

    m_Scene->PauseGame();
    Frame(100);
    EXPECT_EQ(before, m_Scene->GetDayTime()) << "hint";
    m_Scene->OnHintClosed(nullptr);

    // Losing the focus pauses the game and regaining it does not resume it: the second frame runs
    // with an active window and the clock still stands.
    m_Window->SetActive(false);
    Frame(100);
    m_Window->SetActive(true);
    Frame(100);
    EXPECT_TRUE(m_Scene->IsPaused());
    EXPECT_EQ(before, m_Scene->GetDayTime()) << "menu";
}

TEST_F(CareerHud, TheRestaurantClosesOnceAtItsTimeAndTheGlowRunsFromTheWarningToIt)
{
    WriteDay(DayFile(kTwoNotes));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(KeepDayOpen());
    const int32_t interval = m_Scene->GetLevel()->GetSpawnInterval();
    ASSERT_GT(interval, 0);
    // With an interval of 2000 ms the warning would come at 1700 and the closing at 7000.
    const int32_t warning = static_cast<int32_t>(interval * 0.85);
    const int32_t closing = interval + 5000;
    Qor2::Sprite* frame = m_Scene->GetHud().GetClockFrame();
    ASSERT_NE(frame, nullptr) << m_Log;

    // The 60 ms margins are wider than the 50 ms step, so a run that aims short of a boundary
    // cannot overshoot it.
    RunUntilDayTime(warning - 60);
    EXPECT_FALSE(m_Scene->IsClockWarning());
    EXPECT_TRUE(frame->GetModifiers().empty());
    RunUntilDayTime(warning + 60);
    EXPECT_TRUE(m_Scene->IsClockWarning());
    ASSERT_EQ(1u, frame->GetModifiers().size());
    // The frame had no modifiers before the warning, so the single entry is the glow. The raw
    // pointer is good while the frame holds it and is not used after the closing, which empties
    // the list.
    auto* glow = dynamic_cast<Qor2::ModifierBlinkAdjustable*>(frame->GetModifiers().front().Get());
    ASSERT_NE(glow, nullptr);
    Frame(50);
    // The rise time starts near 800 ms and shrinks towards the closing, which makes the blinking
    // faster.
    const int32_t early = glow->GetRiseTime();
    EXPECT_LE(early, 800);
    EXPECT_GT(early, 700);

    RunUntilDayTime(closing - 60);
    EXPECT_LT(glow->GetRiseTime(), 220) << "quickened to the end time";
    EXPECT_EQ(glow->GetRiseTime(), glow->GetFallTime());
    EXPECT_FALSE(m_Scene->IsClosed());
    EXPECT_TRUE(Signs().empty());
    RunUntilDayTime(closing);
    EXPECT_TRUE(m_Scene->IsClosed());
    EXPECT_EQ(1u, Signs().size());
    EXPECT_EQ("restaurant closed;", Notes());
    EXPECT_TRUE(frame->GetModifiers().empty());
    // A glow taken off in the middle of a blink could leave the frame half transparent.
    EXPECT_EQ(1.0f, frame->GetAlpha());

    RunUntilDayTime(closing + 1000);
    EXPECT_EQ(1u, Signs().size());
    EXPECT_EQ("restaurant closed;", Notes()) << "once";
    // A full turn in radians: the hand stops there although the clock has run a second past the
    // closing.
    EXPECT_FLOAT_EQ(6.2831855f, m_Scene->GetHud().GetClockHand()->GetRotation());
}

// A schedule as long as the day clock can count keeps the restaurant open:
// its closing time stops at the clock's end instead of wrapping round.
TEST_F(CareerHud, AScheduleAsLongAsTheClockCanCountKeepsTheRestaurantOpen)
{
    // The interval is 2 to the power 32. Cut to 32 bits it would be 0, and an interval of 0 closes
    // the restaurant at once.
    WriteDay(DayFile(R"(<Spawn place="notification" interval="4294967296" notification="a"/>)"));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(KeepDayOpen());
    EXPECT_GT(m_Scene->GetLevel()->GetSpawnInterval(), INT32_MAX / 2);
    RunUntilDayTime(1000);
    EXPECT_FALSE(m_Scene->IsClosed());
    EXPECT_EQ("", Notes());
}

TEST_F(CareerHud, ADayWithoutArrivalsClosesAtItsFirstPlayedFrameWithTheClockFull)
{
    WriteDay(DayFile(""));
    ASSERT_NO_FATAL_FAILURE(Start(0, false));
    // The hooks are replaced while the store is still shut, because the closing comes with the
    // first played frame.
    ASSERT_NO_FATAL_FAILURE(KeepDayOpen());
    EXPECT_EQ(0, m_Scene->GetLevel()->GetSpawnInterval());
    OpenStore();
    ASSERT_TRUE(m_Scene->IsPlaying());
    // One frame is enough: without arrivals the 5000 ms between the interval's end and the closing
    // do not apply, and no warning glow comes first.
    Frame();
    EXPECT_TRUE(m_Scene->IsClosed());
    EXPECT_EQ("restaurant closed;", Notes());
    EXPECT_FLOAT_EQ(6.2831855f, m_Scene->GetHud().GetClockHand()->GetRotation());
    EXPECT_FLOAT_EQ(1.0f, m_Scene->GetHud().GetClockRing()->GetThreshold());
    EXPECT_TRUE(m_Scene->GetHud().GetClockFrame()->GetModifiers().empty());
}

} // namespace
