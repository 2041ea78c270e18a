/*
 * Checks the time keeping that modifiers share: how steps turn into elapsed time, cycle ends, an
 * eased fraction and a finish, and how many modifiers are alive. Two small helpers, one counting
 * its callbacks and one moving a node along x, make this visible. Time comes either from Update()
 * directly or from the Tick() of the node that holds the modifier.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/scene/Modifier.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using SceneTesting::LoggingModifier;
using SceneTesting::MoveXModifier;

// The steps fed to a modifier and its expected state afterwards. cycleEnds counts ends that
// another cycle follows, lastCycleEnds the one that finishes the modifier.
struct CycleCase {
    const char* what;
    int32_t duration;
    int32_t loops;
    std::vector<int32_t> steps;
    int32_t cycleEnds;
    int32_t lastCycleEnds;
    bool finished;
    // Cycles still to run, the current one included. 0 and -1 mean without end and are not counted
    // down.
    int32_t loopsAfter;
    int32_t elapsedAfter;
    float fractionAfter;
};

class FractionCycles : public ::testing::TestWithParam<CycleCase> { };

TEST_P(FractionCycles, CountTimeCyclesAndLoops)
{
    const CycleCase& c = GetParam();
    // Lives on the stack, so no SmartPtr may hold it: dropping the last reference would delete it.
    LoggingModifier modifier("m", c.duration);
    modifier.SetLoops(c.loops);
    for (int32_t step : c.steps)
        modifier.Update(step);
    EXPECT_EQ(modifier.cycleEnds, c.cycleEnds) << c.what;
    EXPECT_EQ(modifier.lastCycleEnds, c.lastCycleEnds) << c.what;
    EXPECT_EQ(modifier.IsFinished(), c.finished) << c.what;
    EXPECT_EQ(modifier.GetLoops(), c.loopsAfter) << c.what;
    EXPECT_EQ(modifier.GetElapsed(), c.elapsedAfter) << c.what;
    EXPECT_FLOAT_EQ(modifier.GetFraction(), c.fractionAfter) << c.what;
}

// One step may span several cycles: 250 ms against 100 ends two, takes loops from 3 to 1 and
// leaves 50 ms elapsed. The final cycle stops at the duration, so 60 + 60 gives 100, not 120. An
// endless modifier wraps instead: 1000 ms are ten whole cycles, with elapsed and fraction back at
// 0.
INSTANTIATE_TEST_SUITE_P(Modifier, FractionCycles,
    ::testing::Values(CycleCase { "duration 0 ends in its first update", 0, 1, { 16 }, 0, 1, true, 1, 0, 1.0f },
        CycleCase { "one 16 ms step of 100", 100, 1, { 16 }, 0, 0, false, 1, 16, 0.16f },
        CycleCase { "reaching the duration finishes", 100, 1, { 60, 60 }, 0, 1, true, 1, 100, 1.0f },
        CycleCase { "one long frame ends two cycles of three", 100, 3, { 250 }, 2, 0, false, 1, 50, 0.5f },
        CycleCase { "the last of three cycles then finishes", 100, 3, { 250, 50 }, 2, 1, true, 1, 100, 1.0f },
        CycleCase { "loops 0 runs for ever", 100, 0, { 250, 100 }, 3, 0, false, 0, 50, 0.5f },
        CycleCase { "loops -1 runs for ever", 100, -1, { 1000 }, 10, 0, false, -1, 0, 0.0f }),
    TestSupport::RowsNamedBy(&CycleCase::what));

TEST(Modifier, EasingCurvesMeetAtTheirEndsAndDifferInTheMiddle)
{
    struct Curve {
        const char* word;
        int32_t style;
        float atHalf;
    };
    const Curve curves[] = {
        { "linear", Qor2::EASING_LINEAR, 0.5f },
        { "easeInOut", Qor2::EASING_EASE_IN_OUT, 0.5f },
        { "easeIn", Qor2::EASING_EASE_IN, 0.25f },
        { "easeOut", Qor2::EASING_EASE_OUT, 0.75f },
    };
    for (const Curve& curve : curves) {
        LoggingModifier modifier("m", 100);
        Qor2::SelectEasing(curve.style, modifier);
        const Qor2::EasingFunction ease = modifier.GetEasing();
        EXPECT_FLOAT_EQ(ease(0.0f), 0.0f) << curve.word;
        EXPECT_FLOAT_EQ(ease(1.0f), 1.0f) << curve.word;
        EXPECT_FLOAT_EQ(ease(0.5f), curve.atHalf) << curve.word;
        // GetFraction() must return the eased value, not the raw 50 / 100.
        modifier.Update(50);
        EXPECT_FLOAT_EQ(modifier.GetFraction(), curve.atHalf) << curve.word;
    }
    // Linear and easeInOut agree at one half, so a quarter tells them apart: 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625. For EaseOut it is 1 - 0.75 * 0.75 = 0.4375.
    EXPECT_FLOAT_EQ(Qor2::EaseInOut(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Qor2::EaseOut(0.25f), 0.4375f);
    EXPECT_FLOAT_EQ(Qor2::EaseFourthRoot(0.0625f), 0.5f);
    EXPECT_FLOAT_EQ(Qor2::EaseFourthRoot(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Qor2::EaseFourthRoot(1.0f), 1.0f);
}

TEST(Modifier, UnknownEasingStylesAreLinear)
{
    for (int32_t style : { 4, -1, 99 }) {
        LoggingModifier modifier("m", 100);
        // Another curve is set first, so that an unknown style is seen to replace it rather than
        // leave a default in place.
        Qor2::SelectEasing(Qor2::EASING_EASE_IN, modifier);
        Qor2::SelectEasing(style, modifier);
        EXPECT_EQ(modifier.GetEasing(), &Qor2::EaseLinear) << style;
    }
}

TEST(Modifier, FinishFromOutsideAppliesTheEndState)
{
    Qor2::SmartPtr<Qor2::GameNode> node = new Qor2::GameNode("n");
    MoveXModifier* move = new MoveXModifier(0.0f, 80.0f, 100);
    node->AddModifier(move, true);
    node->Tick(25);
    EXPECT_FLOAT_EQ(node->GetX(), 20.0f);
    // Elapsed time and fraction jump from 25 ms to the end, and the node gets the end position
    // without another Tick().
    move->Finish();
    EXPECT_TRUE(move->IsFinished());
    EXPECT_FLOAT_EQ(move->GetFraction(), 1.0f);
    EXPECT_EQ(move->GetElapsed(), 100);
    EXPECT_FLOAT_EQ(node->GetX(), 80.0f);
}

TEST(Modifier, RelativeAndStartFromCurrentValues)
{
    Qor2::SmartPtr<Qor2::GameNode> node = new Qor2::GameNode("n");
    MoveXModifier* relative = new MoveXModifier(10.0f, 5.0f, 100);
    // The second value becomes a distance: 10 plus half of 5 is 12.5, where an absolute move from
    // 10 to 5 would stand at 7.5.
    relative->SetOptions(Qor2::MODIFIER_RELATIVE);
    node->AddModifier(relative, true);
    node->Tick(50);
    EXPECT_FLOAT_EQ(node->GetX(), 12.5f);
    node->Tick(50);
    EXPECT_FLOAT_EQ(node->GetX(), 15.0f);

    node->SetX(40.0f);
    MoveXModifier* fromCurrent = new MoveXModifier(0.0f, 60.0f, 100);
    // The node's 40 replaces the given start of 0, so halfway to 60 is 50 rather than 30.
    fromCurrent->SetOptions(Qor2::MODIFIER_START_FROM_CURRENT);
    node->AddModifier(fromCurrent, true);
    node->Tick(50);
    EXPECT_FLOAT_EQ(node->GetX(), 50.0f);
}

TEST(Modifier, DebugTextNamesTheModifierAndItsLiveClient)
{
    Qor2::SmartPtr<Qor2::GameNode> node = new Qor2::GameNode("hero");
    Qor2::SmartPtr<LoggingModifier> modifier = new LoggingModifier("walk", 250);
    modifier->SetClient(node.Get());
    const std::string text = modifier->ToStringList();
    // rfind() from position 0 tests for a prefix. The text is checked in pieces because of the
    // addresses in it.
    EXPECT_EQ(text.rfind("SceneTesting::LoggingModifier: 0x", 0), 0u) << text;
    EXPECT_NE(text.find("; \"walk\"; Client: <GameNode: 0x"), std::string::npos) << text;
    EXPECT_NE(text.find(" \"hero\"> in 250ms; "), std::string::npos) << text;

    modifier->SetCancelled(true);
    EXPECT_EQ(modifier->ToStringList().find("Client"), std::string::npos);
}

// Copying a SmartPtr adds a reference, not a modifier, so the count rises by one and falls only
// when the second pointer goes at the end of the scope.
TEST(Modifier, LiveCountFollowsTheReferences)
{
    const int32_t before = Qor2::Modifier::GetLiveCount();
    {
        Qor2::SmartPtr<LoggingModifier> first = new LoggingModifier("a", 1);
        Qor2::SmartPtr<LoggingModifier> second = first;
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), before + 1);
        first = nullptr;
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), before + 1);
    }
    EXPECT_EQ(Qor2::Modifier::GetLiveCount(), before);
}

} // namespace
