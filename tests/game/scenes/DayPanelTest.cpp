/*
 * Plays the panels that close a won or a lost day, frame by frame, and checks their texts, the
 * money count, the stamps and the moment they call back. Record makes the day's result, and Show
 * builds a panel from its blueprint, puts it in the scene, hands it that result and starts its
 * animation. Step moves the fake clock and the fixture's `elapsed` together, and the panel's
 * callback notes that time, so the tests can compare moments in milliseconds. Bounds on times are
 * given in whole frames, because a step of the animation can fall a little to either side of its
 * nominal time.
 */
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/gui/Label.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/DayLost.h"
#include "game/scenes/DayWon.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/HintManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The tolerances are multiples of this, so a coarser frame also widens the bounds that the tests
// accept.
constexpr int32_t kFrameMs = 20;

// The day panels of the sample data on the current scene, on the fake clock,
// with a player in the career.
class DayPanels : public GameDialogTesting::GameDialogFixture {
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so the failure is
    // looked up here before `game` is used.
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto player = boost::make_shared<BrunchleyPlayer>("Tester");
        game->GetPlayerManager()->AddPlayer(player);
        // The tests write the credits straight into the current player, so there has to be one
        // before a panel is shown.
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        CreateHintManager();
    }

    // The day's singletons are released after the base fixture is down, so the next test starts
    // without this one's.
    void TearDown() override
    {
        GameDialogFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    // Builds a day's result. Money equal to the target counts as won, so Record(500, 500, 900) is
    // a won day.
    static EndLevelInfo Record(int32_t money, int32_t target, int32_t expert)
    {
        EndLevelInfo record;
        record.m_Won = money >= target;
        record.m_Money = money;
        record.m_Target = target;
        record.m_ExpertTarget = expert;
        record.m_Restaurant = 0;
        // The index counts from zero, which is why the panels' texts speak of day 5.
        record.m_Day = 4;
        return record;
    }

    // Gives null when the blueprint does not make a panel of this type, which callers have to
    // assert. The callback and the record are set before the animation starts, so it has its
    // figures and its receiver from the first frame.
    template <class Panel> Panel* Show(const char* blueprint, const EndLevelInfo& record)
    {
        auto* panel = CreateBlueprintOf<Panel>(blueprint);
        if (!panel)
            return nullptr;
        scene->AddChild(panel);
        panel->SetMethod(this, &DayPanels::OnPanelDone);
        panel->SetInfo(record);
        panel->StartAnimation();
        return panel;
    }

    // A static function, so the fixture comes back as the untyped first argument that was given to
    // SetMethod.
    static int32_t OnPanelDone(void* fixture, void*)
    {
        auto* self = static_cast<DayPanels*>(fixture);
        ++self->callbacks;
        // Step adds to `elapsed` after the frame has run, so a callback during a frame notes the
        // time at which that frame began. If the frame takes `elapsed` from 1400 to 1420, this
        // holds 1400.
        self->callbackAt = self->elapsed;
        return 0;
    }

    void Step()
    {
        Frame(kFrameMs);
        elapsed += kFrameMs;
    }

    // Frames until the condition holds (checked after each), at most a minute.
    bool RunUntil(const std::function<bool()>& condition)
    {
        // A step runs before the first check, so even a condition that already holds costs one
        // frame. 3000 frames of 20 ms make the minute.
        for (int32_t i = 0; i < 3000; ++i) {
            Step();
            if (condition())
                return true;
        }
        return false;
    }

    static Qor2::Sprite* Part(const Qor2::GameNode& panel, const char* name)
    {
        // Null stands both for a missing child and for one that is not a sprite.
        return dynamic_cast<Qor2::Sprite*>(panel.FindChild(name, true));
    }

    static std::string Text(const Qor2::GameNode& panel, const char* name)
    {
        const auto* label = dynamic_cast<Qor2::Label*>(panel.FindChild(name, true));
        return label ? label->GetText().GetString() : "(no label)";
    }

    // A stamp or mark comes up through a fade of its own.
    static bool IsComingUp(const Qor2::Sprite& mark) { return !mark.GetModifiers().empty() || mark.GetAlpha() > 0.0f; }

    static BrunchleyPlayer* CurrentPlayer() { return GetCurrentPlayer(); }

    // Reads the number the count has reached, apart from the text of the label.
    static int32_t Shown(const LabelTicker& ticker) { return ticker.GetValueModifier()->GetCurrentValue(); }

    int32_t callbacks = 0;
    int32_t callbackAt = -1;
    int32_t elapsed = 0;
};

// The player holds the credits after the day, the record those before it. Here 6 - 4 = 2 were
// earned, and the panel shows 100 for each credit: 200 earned, and a total that counts from 400 to
// 600.
TEST_F(DayPanels, AWonDayShowsTheCreditsEarnedAndCountsTheTotalOnceTheMoneyIsCounted)
{
    CurrentPlayer()->m_DecorationCredits = 6;
    EndLevelInfo record = Record(700, 500, 900);
    record.m_CreditsBefore = 4;
    auto* panel = Show<DayWon>("DAY_WON", record);
    ASSERT_TRUE(panel && panel->GetCreditsTicker() && panel->GetMoneyTicker());
    EXPECT_EQ(Text(*panel, "LABEL_REST_HEADER"), "Day 5 is over");
    EXPECT_EQ(Text(*panel, "LABEL_DECORATION_CREDITS"), "200");
    EXPECT_EQ(Text(*panel, "LABEL_DECORATION_CREDITS_TOTAL"), "400");
    EXPECT_EQ(Text(*panel, "LABEL_TARGET"), "500");

    ASSERT_TRUE(RunUntil([&] { return Shown(*panel->GetMoneyTicker()) == 700; }));
    // The bound is 1120 - 80 = 1040 ms. It is a lower limit, as the count itself also takes time
    // before it reaches 700.
    EXPECT_GE(elapsed, 1120 - 4 * kFrameMs) << "the count starts once the lines are in";
    EXPECT_EQ(Text(*panel, "LABEL_DECORATION_CREDITS_TOTAL"), "400") << "the total waits for the money";
    ASSERT_TRUE(RunUntil([&] { return callbacks > 0; }));
    EXPECT_EQ(Text(*panel, "LABEL_DECORATION_CREDITS_TOTAL"), "600");
    EXPECT_EQ(Shown(*panel->GetCreditsTicker()), 600);
    // Two further frames would bring a second callback to light if the finished count kept
    // calling.
    Step();
    Step();
    EXPECT_EQ(callbacks, 1);
}

// Each caption of both panels ends before the column of its value begins,
// with the values the panels show at their widest.
TEST_F(DayPanels, EveryCaptionEndsBeforeItsValueColumn)
{
    CurrentPlayer()->m_DecorationCredits = 99999;
    EndLevelInfo record = Record(99999, 99999, 99999);
    // With equal credits before and after, the total stands at its full width from the start, so
    // the layout can be measured without running a frame.
    record.m_CreditsBefore = 99999;
    for (const char* blueprint : { "DAY_WON", "DAY_LOST" }) {
        SCOPED_TRACE(blueprint);
        // Both arms are cast to the common base because the two panel types have no common pointer
        // type that the conditional could pick by itself.
        Qor2::GameNode* panel = std::string(blueprint) == "DAY_WON"
            ? static_cast<Qor2::GameNode*>(Show<DayWon>(blueprint, record))
            : static_cast<Qor2::GameNode*>(Show<DayLost>(blueprint, record));
        ASSERT_TRUE(panel);
        int32_t pairs = 0;
        for (const char* value : { "LABEL_MONEY_EARNED", "LABEL_TARGET", "LABEL_TARGET_EXPERT",
                 "LABEL_DECORATION_CREDITS", "LABEL_DECORATION_CREDITS_TOTAL" }) {
            const auto* caption = dynamic_cast<Qor2::Label*>(panel->FindChild(std::string(value) + "_TEXT", true));
            const auto* amount = dynamic_cast<Qor2::Label*>(panel->FindChild(value, true));
            // The panels need not hold all five pairs, so a missing one is passed over. The count
            // of at least three below keeps the test from succeeding with nothing compared.
            if (!caption || !amount)
                continue;
            ++pairs;
            SCOPED_TRACE(caption->GetText().GetString());
            // A width of zero would let the comparison below pass without saying anything about
            // the layout.
            ASSERT_GT(caption->GetTextWidth(), 0.0f) << "the caption's font measures its text";
            EXPECT_LE(caption->GetX() + caption->GetTextWidth(), amount->GetX());
        }
        EXPECT_GE(pairs, 3);
    }
}

// The edge case of the stamp: money and target are both 500, so the target is reached with the
// last value of the count and not on the way.
TEST_F(DayPanels, MoneyExactlyAtTheTargetShowsItsStampAsTheCountEnds)
{
    auto* panel = Show<DayWon>("DAY_WON", Record(500, 500, 900));
    ASSERT_TRUE(panel);
    Qor2::Sprite* stamp = Part(*panel, "SPRITE_TARGET_ACHIEVED");
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(RunUntil([&] { return IsComingUp(*stamp); }));
    const int32_t stampAt = elapsed;
    EXPECT_EQ(Shown(*panel->GetMoneyTicker()), 500) << "not before the count reaches the target";
    EXPECT_EQ(Text(*panel, "LABEL_MONEY_EARNED"), "500");
    // RunUntil steps before it looks. Calling it for a count that is already done would add a
    // frame to the difference measured below.
    if (!panel->GetMoneyTicker()->IsDone()) {
        ASSERT_TRUE(RunUntil([&] { return panel->GetMoneyTicker()->IsDone(); }));
    }
    EXPECT_LE(elapsed - stampAt, kFrameMs) << "the count ends with the stamp";
}

// The count to 1500 passes 500 first and 800 later, so the target stamp has to come up while the
// expert mark is still hidden and has no fade running.
TEST_F(DayPanels, TheExpertStampFollowsTheTargetStampDuringTheCount)
{
    auto* panel = Show<DayWon>("DAY_WON", Record(1500, 500, 800));
    ASSERT_TRUE(panel);
    Qor2::Sprite* target = Part(*panel, "SPRITE_TARGET_ACHIEVED");
    Qor2::Sprite* expert = Part(*panel, "SPRITE_TARGET_EXPERT_ACHIEVED");
    ASSERT_TRUE(target && expert);
    ASSERT_TRUE(RunUntil([&] { return IsComingUp(*target); }));
    const int32_t targetAt = elapsed;
    EXPECT_FALSE(IsComingUp(*expert));
    ASSERT_TRUE(RunUntil([&] { return IsComingUp(*expert); }));
    EXPECT_GE(elapsed - targetAt, kFrameMs) << "a frame or more later";
    EXPECT_LT(Shown(*panel->GetMoneyTicker()), 1500) << "during the count";
    EXPECT_EQ(expert->GetResourceImage(), FindImage("DIALOG_COMPLETED_INFO_EXPERT", "scenegame"));
}

// Credits of 3 before and after mean that nothing was earned: the panel shows 0 and a total of 300
// that has nowhere to count to. The callback must still come.
TEST_F(DayPanels, ADayWithoutCreditsCallsBackAtTheFirstUpdateOfTheTotal)
{
    CurrentPlayer()->m_DecorationCredits = 3;
    EndLevelInfo record = Record(600, 500, 900);
    record.m_CreditsBefore = 3;
    auto* panel = Show<DayWon>("DAY_WON", record);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Text(*panel, "LABEL_DECORATION_CREDITS"), "0");
    // The credits ticker is suspended until its turn comes, so the end of the suspension marks the
    // start of the total's count.
    ASSERT_TRUE(RunUntil([&] { return !panel->GetCreditsTicker()->IsSuspended(); }));
    const int32_t resumedAt = elapsed;
    ASSERT_TRUE(RunUntil([&] { return callbacks > 0; }));
    // The callback's time is that of its frame's beginning, so the frame right after the
    // resumption gives 0 and the one after that 20.
    EXPECT_LE(callbackAt - resumedAt, kFrameMs);
    EXPECT_EQ(Text(*panel, "LABEL_DECORATION_CREDITS_TOTAL"), "300");
    // 600 is below the expert target of 900, so the mark carries the cross.
    EXPECT_EQ(Part(*panel, "SPRITE_TARGET_EXPERT_ACHIEVED")->GetResourceImage(),
        FindImage("DIALOG_WINLOSE_CROSS", "scenegame"))
        << "the expert target was missed";
}

TEST_F(DayPanels, ALostDayWithoutMoneyEndsItsCountAtOnceAndCallsBackWithBothMarks)
{
    auto* panel = Show<DayLost>("DAY_LOST", Record(0, 500, 900));
    ASSERT_TRUE(panel);
    // Searching backwards from position 0 can match at the very start alone, so this tests how the
    // text begins.
    EXPECT_EQ(Text(*panel, "LABEL_DAY_LOST_TEXT").rfind("Day 5 ", 0), 0u);
    Qor2::Sprite* target = Part(*panel, "SPRITE_TARGET_ACHIEVED");
    Qor2::Sprite* expert = Part(*panel, "SPRITE_TARGET_EXPERT_ACHIEVED");
    ASSERT_TRUE(target && expert);
    // With no money there is no change of value to watch, so the moment the money ticker resumes
    // stands for the start of the count.
    ASSERT_TRUE(RunUntil([&] { return !panel->GetMoneyTicker()->IsSuspended(); }));
    // The chain's steps each may start up to a frame early.
    EXPECT_GE(elapsed, 1420 - 5 * kFrameMs);
    EXPECT_LE(elapsed, 1420 + 2 * kFrameMs);
    // The marks wait for the count, even when it has nothing to count.
    EXPECT_FALSE(IsComingUp(*target));
    const int32_t resumedAt = elapsed;
    ASSERT_TRUE(RunUntil([&] { return callbacks > 0; }));
    EXPECT_LE(callbackAt - resumedAt, kFrameMs);
    EXPECT_TRUE(IsComingUp(*target));
    EXPECT_TRUE(IsComingUp(*expert));
    EXPECT_LT(target->GetAlpha(), 1.0f) << "the callback does not wait for the marks";
    EXPECT_EQ(target->GetResourceImage(), FindImage("DIALOG_WINLOSE_CROSS", "scenegame"));
}

// The money, 600 or 300, stays below the expert target of 900, so the mark can come from the
// earlier play alone and not from the count. It is accepted between 740 and 860 ms.
TEST_F(DayPanels, AnExpertMarkFromAnEarlierPlayFadesInAt820Ms)
{
    for (const char* blueprint : { "DAY_LOST", "DAY_WON" }) {
        EndLevelInfo record = Record(std::string(blueprint) == "DAY_WON" ? 600 : 300, 500, 900);
        record.m_ExpertReachedBefore = true;
        DayPanel* panel = std::string(blueprint) == "DAY_WON" ? static_cast<DayPanel*>(Show<DayWon>(blueprint, record))
                                                              : Show<DayLost>(blueprint, record);
        ASSERT_TRUE(panel) << blueprint;
        Qor2::Sprite* expert = Part(*panel, "SPRITE_TARGET_EXPERT_ACHIEVED");
        ASSERT_TRUE(expert);
        // Both panels share the fixture's time. It starts again at zero here, before the new panel
        // has had its first frame.
        elapsed = 0;
        ASSERT_TRUE(RunUntil([&] { return expert->GetAlpha() > 0.0f; })) << blueprint;
        // The chain's steps each may start up to a frame early.
        EXPECT_GE(elapsed, 820 - 4 * kFrameMs) << blueprint;
        EXPECT_LE(elapsed, 820 + 2 * kFrameMs) << blueprint;
        // The panel is retired and given one frame, so that the next blueprint does not run beside
        // it.
        panel->SetObsolete(true);
        Step();
    }
}

// Restaurant and day count from zero, so { 0, 1 } is the row that opens the hint. The others
// change the day or the restaurant, which shows that both have to match.
TEST_F(DayPanels, TheCreditsHintOpensOnlyAfterTheSecondDayOfTheFirstRestaurant)
{
    const struct {
        int32_t restaurant;
        int32_t day;
        bool opens;
    } cases[] = { { 0, 1, true }, { 0, 2, false }, { 1, 1, false }, { 0, 0, false } };
    for (const auto& c : cases) {
        EndLevelInfo record = Record(600, 500, 900);
        record.m_Restaurant = c.restaurant;
        record.m_Day = c.day;
        // Without the reset, the callback of the row before would end the wait after a single
        // frame.
        callbacks = 0;
        auto* panel = Show<DayWon>("DAY_WON", record);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(RunUntil([&] { return callbacks > 0; }));
        Qor2::Dialog* hint = scene->FindDialog("DIALOG_HINT");
        EXPECT_EQ(hint != nullptr, c.opens) << c.restaurant << ", " << c.day;
        // A hint left open would be found again in the next row, which expects none.
        if (hint)
            scene->CloseDialog(hint);
        panel->SetObsolete(true);
        Step();
    }
}

// The panel is put together by hand instead of with Show, because the children have to be made
// obsolete before SetInfo looks for them.
TEST_F(DayPanels, AMissingChildIsSkippedAndThePanelStillCallsBack)
{
    auto* panel = CreateBlueprintOf<DayWon>("DAY_WON");
    ASSERT_TRUE(panel);
    for (const char* name : { "LABEL_TARGET", "LABEL_DECORATION_CREDITS_TOTAL_TEXT" })
        panel->FindChild(name, true)->SetObsolete(true);
    scene->AddChild(panel);
    panel->SetMethod(this, &DayPanels::OnPanelDone);
    panel->SetInfo(Record(600, 500, 900));
    panel->StartAnimation();
    ASSERT_TRUE(RunUntil([&] { return callbacks > 0; }));
    // The skipped child has to leave a line with its name in the log, so a blueprint that lacks it
    // can be noticed.
    EXPECT_TRUE(LogContains("The component LABEL_TARGET")) << m_Log;
}

} // namespace
