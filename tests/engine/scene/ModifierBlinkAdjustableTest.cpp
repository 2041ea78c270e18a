/*
 * Steps the blinking alpha modifier and the slowing line move by hand and compares the sprite's
 * alpha or position after each step. The modifiers belong to the sprite's list, but the tests call
 * their update directly and never tick the sprite. That way a finished modifier is not dropped
 * from the list, and the raw pointers stay good to the end of the test.
 */
#include "engine/scene/ModifierBlinkAdjustable.h"
#include "engine/scene/ModifierLocationLineDecay.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Qor2::SmartPtr;

class AdjustableModifiers : public ::testing::Test {
protected:
    SmartPtr<Qor2::Sprite> sprite = new Qor2::Sprite(0.0f, 0.0f, 10.0f, 10.0f);
};

TEST_F(AdjustableModifiers, ABlinkRisesThenFallsFromTheTimeBeforeEachStep)
{
    // The arguments are rise time, low value, high value and fall time.
    Qor2::Modifier* blink = sprite->AddModifier(new Qor2::ModifierBlinkAdjustable(500, 0.0f, 1.0f, 500), true);
    std::vector<float> applied;
    for (int i = 0; i < 12; ++i) {
        blink->Update(100);
        applied.push_back(sprite->GetAlpha());
    }
    // Each value belongs to the time before its step: the sixth update shows time 500, the peak,
    // and the eleventh shows time 1000, the low point again.
    const std::vector<float> expected = { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f };
    ASSERT_EQ(applied.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(applied[i], expected[i], 1e-5f) << "step " << i;
    EXPECT_FALSE(blink->IsFinished()) << "it blinks until cancelled";
}

TEST_F(AdjustableModifiers, ALongStepCrossesSeveralPhases)
{
    auto* blink = static_cast<Qor2::ModifierBlinkAdjustable*>(
        sprite->AddModifier(new Qor2::ModifierBlinkAdjustable(100, 0.2f, 0.6f, 300), true));
    blink->Update(0);
    blink->Update(1150);
    EXPECT_EQ(blink->GetPhase(), 1) << "the long step's value came from the time before it";
    // A step of 0 ms moves no time on but applies the value for the time reached by the long step:
    // 0.6 less five sixths of 0.4, about 0.267.
    blink->Update(0);
    // 1150 ms = rise 100 + fall 300 + rise 100 + fall 300 + rise 100, then 250 ms into a fall.
    EXPECT_EQ(blink->GetPhase(), 3);
    EXPECT_NEAR(sprite->GetAlpha(), 0.6f + (0.2f - 0.6f) * (250.0f / 300.0f), 1e-5f);
}

TEST_F(AdjustableModifiers, ABlinkWithoutTimesAppliesTheLowValueAndStops)
{
    // With no rise time and a negative fall time there is no cycle to run through, so the first
    // update sets the low value and ends.
    Qor2::Modifier* blink = sprite->AddModifier(new Qor2::ModifierBlinkAdjustable(0, 0.3f, 1.0f, -5), true);
    blink->Update(100);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.3f);
    EXPECT_TRUE(blink->IsFinished());
}

TEST_F(AdjustableModifiers, ALineDecaySlowsDownAndSnapsToTheTargetOnTheEighthStep)
{
    Qor2::Modifier* move = sprite->AddModifier(new Qor2::ModifierLocationLineDecay(10.0f, 20.0f, 110.0f, 220.0f), true);
    move->Update(100);
    EXPECT_NEAR(sprite->GetX(), 10.0f + 100.0f * 0.00018f, 1e-3f);
    EXPECT_NEAR(sprite->GetY(), 20.0f + 200.0f * 0.00018f, 1e-3f);
    for (int step = 0; step < 6; ++step) {
        move->Update(100);
        const double t = (step + 1) / 7.0;
        // The curve starts near 0 and flattens out: t = 1/7 gives about 0.491, so x is near 59.1,
        // and t = 6/7 gives about 0.970, so x is near 107.0.
        const double e = 1.205 - 1.0 / (4.0 * t + static_cast<double>(0.83f));
        EXPECT_NEAR(sprite->GetX(), 10.0f + 100.0f * static_cast<float>(e), 1e-3f) << "step " << step + 2;
        EXPECT_FALSE(move->IsFinished());
    }
    // At t = 1 the curve reaches only about 0.998, which would leave x near 109.8. The last step
    // therefore sets the target itself.
    move->Update(100);
    EXPECT_FLOAT_EQ(sprite->GetX(), 110.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 220.0f);
    EXPECT_TRUE(move->IsFinished());
}

} // namespace
