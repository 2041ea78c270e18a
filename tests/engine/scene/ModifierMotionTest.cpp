/*
 * Checks the modifiers that move, fade, colour, scale, skew and rotate a sprite over time. A test
 * attaches a modifier, ticks the sprite by a chosen number of milliseconds and compares the
 * sprite's state with a value worked out by hand. The sprite's list drops a modifier once it has
 * finished, so tests that look at one afterwards hold their own smart pointer. These are gone
 * before teardown, which releases the sprite and compares the number of live modifiers.
 */
#include "engine/scene/GameNode.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Qor2::GameNode;
using Qor2::Modifier;
using Qor2::SmartPtr;
using Qor2::Sprite;

constexpr float kPi = 3.14159265f;

// Modifiers run in the client's own list and are stepped by its tick with the
// frame's milliseconds, as the node tree's update does.
class Motion : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Releases the modifiers still in the list; counting before this would report them as
        // leaked.
        sprite = nullptr;
        EXPECT_EQ(Modifier::GetLiveCount(), m_ModifiersBefore) << "modifiers leaked";
    }

    // Returns the concrete type so that a test can go on setting options. The raw pointer is valid
    // until the tick in which the modifier ends, unless the caller takes a reference.
    template <typename T> T* Attach(T* modifier)
    {
        sprite->AddModifier(modifier, true);
        return modifier;
    }

    int32_t m_ModifiersBefore = Modifier::GetLiveCount();
    SmartPtr<Sprite> sprite = new Sprite(0.0f, 0.0f, 10.0f, 10.0f);
};

TEST_F(Motion, LineWithEasingAndTheRelativeLine)
{
    SmartPtr<Qor2::ModifierLocationLine> line
        = Attach(new Qor2::ModifierLocationLine(100, 0.0f, 0.0f, 100.0f, 50.0f, Qor2::EASING_EASE_IN));
    // Easing in squares the progress: half the time gives a quarter of the way, 25 of 100 and 12.5
    // of 50.
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(sprite->GetX(), 25.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 12.5f);
    // Reaches 110 ms of 100; the position stops at the target instead of running past it.
    sprite->Tick(60);
    EXPECT_TRUE(line->IsFinished());
    EXPECT_FLOAT_EQ(sprite->GetX(), 100.0f);
    EXPECT_TRUE(sprite->GetModifiers().empty());

    sprite->SetPosition(5.0f, 5.0f);
    // The flag makes 10 and 0 a distance from the position at the start, so x goes from 5 to 15.
    Attach(new Qor2::ModifierLocationLine(100, 10.0f, 0.0f, true, Qor2::EASING_LINEAR));
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(sprite->GetX(), 10.0f) << "halfway from where it started";
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(sprite->GetX(), 15.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 5.0f);
}

// The corners run right, down, then left. Closing adds the side back to the first point, for a
// length of 40 instead of 30.
Qor2::PolygonF* Square(bool closed)
{
    auto* square = new Qor2::PolygonF;
    square->AddPoint(0.0f, 0.0f);
    square->AddPoint(10.0f, 0.0f);
    square->AddPoint(10.0f, 10.0f);
    square->AddPoint(0.0f, 10.0f);
    square->SetClosed(closed);
    return square;
}

TEST_F(Motion, AClosedPathWalksRoundItsCornersAndEndsWhereItBegan)
{
    SmartPtr<Qor2::ModifierLocationPolygonicPath> path
        = Attach(new Qor2::ModifierLocationPolygonicPath(Square(true), 400, Qor2::EASING_LINEAR));
    EXPECT_DOUBLE_EQ(path->GetTotalLength(), 40.0);
    // 40 units in 400 ms is 0.1 unit per ms, so 150 ms is 15 units.
    sprite->Tick(150);
    EXPECT_FLOAT_EQ(sprite->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 5.0f) << "5 units into the second side";
    // Two corners in one frame: 150 -> 350 ms is 15 -> 35 units, on the fourth side.
    sprite->Tick(200);
    EXPECT_FLOAT_EQ(sprite->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 5.0f);
    // The end of a closed path is its first point, reached at once although 50 ms are left.
    path->Finish();
    EXPECT_FLOAT_EQ(sprite->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 0.0f);
}

TEST_F(Motion, AnOpenPathEndsOnItsLastPointAndLoopsFromItsFirst)
{
    auto* path = Attach(new Qor2::ModifierLocationPolygonicPath(Square(false), 300, Qor2::EASING_LINEAR));
    path->SetLoops(2);
    // One loop takes 300 ms for 30 units, so 350 ms is 50 ms, or 5 units, into the second loop.
    sprite->Tick(350);
    EXPECT_FLOAT_EQ(sprite->GetX(), 5.0f) << "the second loop starts again at the first point";
    EXPECT_FLOAT_EQ(sprite->GetY(), 0.0f);
    // 650 ms is past both loops, and the sprite stays on the last point, not the first.
    sprite->Tick(300);
    EXPECT_TRUE(sprite->GetModifiers().empty());
    EXPECT_FLOAT_EQ(sprite->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 10.0f);
}

TEST_F(Motion, AnEmptyPathEndsAtOnceWithoutMoving)
{
    sprite->SetPosition(3.0f, 4.0f);
    // A polygon without points has no position to give, so the modifier ends in the first tick,
    // long before its 100 ms.
    Attach(new Qor2::ModifierLocationPolygonicPath(new Qor2::PolygonF, 100, Qor2::EASING_LINEAR));
    sprite->Tick(16);
    EXPECT_TRUE(sprite->GetModifiers().empty());
    EXPECT_FLOAT_EQ(sprite->GetX(), 3.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 4.0f);
}

TEST_F(Motion, AWaveRampsItsRadiusThenHoldsIt)
{
    // The centre is 50, 50. The radius grows from 0 to 20 in the first 1000 ms, while the angle
    // goes from 0 to 3π over 3000 ms.
    Attach(new Qor2::ModifierLocationWave(50.0f, 50.0f, 0.0f, 20.0f, 0.0f, 3.0f * kPi, 1000, 3000));
    sprite->Tick(500);
    // Radius 10, angle π/2: straight below the centre.
    EXPECT_NEAR(sprite->GetX(), 50.0f, 1e-3f);
    EXPECT_NEAR(sprite->GetY(), 60.0f, 1e-3f);
    sprite->Tick(1000);
    // Radius 20 from 1000 ms on; angle 3π/2: above.
    EXPECT_NEAR(sprite->GetX(), 50.0f, 1e-3f);
    EXPECT_NEAR(sprite->GetY(), 30.0f, 1e-3f);
    sprite->Tick(1499);
    EXPECT_FALSE(sprite->GetModifiers().empty()) << "it runs for the longer of the two times";
    sprite->Tick(1);
    EXPECT_TRUE(sprite->GetModifiers().empty());
    // At 3π the cosine is -1 and the sine 0, which puts the sprite 20 to the left of the centre.
    EXPECT_NEAR(sprite->GetX(), 30.0f, 1e-3f);
    EXPECT_NEAR(sprite->GetY(), 50.0f, 1e-3f);
}

TEST_F(Motion, AlphaFadesAndFinishSetsTheEnd)
{
    SmartPtr<Qor2::ModifierAlpha> fade = Attach(new Qor2::ModifierAlpha(1.0f, 0.0f, 200));
    // 16 of 200 ms is 0.08 of the way from 1 to 0.
    sprite->Tick(16);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.92f);
    fade->Finish();
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.0f);
}

TEST_F(Motion, ColourLeavesAlphaUnlessTheWholeColourIsAsked)
{
    sprite->SetAlpha(0.5f);
    // Colour arguments start with alpha, so this is opaque blue. No time is given, and the fade
    // takes 200 ms: red is at 0.5 after 100.
    Attach(new Qor2::ModifierColor(Qor2::Color(1.0f, 0.0f, 0.0f, 1.0f)));
    sprite->Tick(100);
    EXPECT_FLOAT_EQ(sprite->GetColor().red, 0.5f);
    EXPECT_FLOAT_EQ(sprite->GetColor().blue, 1.0f);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.5f);
    sprite->Tick(100);
    EXPECT_FLOAT_EQ(sprite->GetColor().red, 0.0f);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.5f);

    auto* whole = Attach(new Qor2::ModifierColor(Qor2::Color(0.0f, 1.0f, 1.0f, 1.0f)));
    // Now alpha takes part as well and goes from 0.5 to the 0 in the target colour.
    whole->SetWholeColor(true);
    sprite->Tick(200);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.0f);
}

TEST_F(Motion, ScaleAndSkewFromTheClient)
{
    sprite->SetScale(2.0f);
    // Starts from the scale the sprite has, 2 on both axes, so half way is 3 and 2.5.
    Attach(Qor2::ModifierScale::FromClient(Qor2::EASING_LINEAR, 4.0f, 3.0f, 100));
    auto* skew = Attach(new Qor2::ModifierSkew(Qor2::EASING_LINEAR, 0.5f, 0.0f, 100));
    // With y switched off, the value set by hand below is kept instead of being drawn towards the
    // modifier's 0.
    skew->SetApplyAxes(true, false);
    sprite->SetSkewY(0.25f);
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(sprite->GetScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(sprite->GetScaleY(), 2.5f);
    EXPECT_FLOAT_EQ(sprite->GetSkewX(), 0.25f);
    EXPECT_FLOAT_EQ(sprite->GetSkewY(), 0.25f) << "y is not applied";
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(sprite->GetScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(sprite->GetSkewX(), 0.5f);
}

TEST_F(Motion, ABoundedRotationLagsOneFrameAndEndsThroughFinish)
{
    SmartPtr<Qor2::ModifierRotation> turn = Attach(new Qor2::ModifierRotation(kPi, 100, Qor2::EASING_LINEAR));
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        // Each tick applies the angle for the time before it: 0, then half way at 50 ms. The third
        // tick finds the time used up and sets the full angle.
        sprite->Tick(50);
        angles.push_back(sprite->GetRotation());
    }
    EXPECT_FLOAT_EQ(angles[0], 0.0f);
    EXPECT_FLOAT_EQ(angles[1], kPi / 2);
    EXPECT_FLOAT_EQ(angles[2], kPi);
    EXPECT_TRUE(turn->IsFinished());

    sprite->SetRotation(0.5f);
    auto* by = Attach(new Qor2::ModifierRotation(1.0f, 100, Qor2::EASING_LINEAR));
    by->SetOptions(by->GetOptions() | Qor2::MODIFIER_RELATIVE);
    // The first tick still shows the starting angle of 0.5, so the half turned by the second gives
    // 1.0 and the third tick ends at 0.5 + 1.
    sprite->Tick(50);
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(sprite->GetRotation(), 1.0f);
    sprite->Tick(50);
    EXPECT_FLOAT_EQ(sprite->GetRotation(), 1.5f);
}

TEST_F(Motion, AContinuousRotationTurnsUntilFinishedAndThenGoesBack)
{
    // A bool as third argument selects the endless rotation, with one full turn in 2000 ms.
    SmartPtr<Qor2::ModifierRotation> spin = Attach(new Qor2::ModifierRotation(1.0f, 2000, true));
    sprite->Tick(500);
    sprite->Tick(500);
    sprite->Tick(500);
    EXPECT_NEAR(sprite->GetRotation(), kPi, 1e-5f) << "applied in the update made at 1000 ms";
    // Brings the total to 6500 ms, more than three turns, and it is still running.
    for (int i = 0; i < 10; ++i)
        sprite->Tick(500);
    EXPECT_FALSE(spin->IsFinished());
    // Unlike the bounded rotation, finishing sets the angle back to the one before the spin, here
    // 0.
    spin->Finish();
    EXPECT_FLOAT_EQ(sprite->GetRotation(), 0.0f);

    SmartPtr<Qor2::ModifierRotation> stuck = new Qor2::ModifierRotation(1.0f, 0, true);
    stuck->SetClient(sprite.Get());
    stuck->Update(100);
    // The second update is needed because an angle lags one update behind; the first would show 0
    // in either case.
    stuck->Update(100);
    EXPECT_FLOAT_EQ(sprite->GetRotation(), 0.0f) << "no time to turn in: no turn";
}

// Effects on the drawing state need a drawing state: on a plain node they end
// at once and leave the node as it was.
TEST_F(Motion, DrawingStateEffectsOnAPlainNodeEndWithoutEffect)
{
    // Functions instead of ready objects, so that each modifier is created just before the node
    // takes it over. In the two rotations the type of the last argument, int or bool, picks the
    // bounded or the endless one.
    const std::vector<std::function<Modifier*()>> makers = {
        [] { return new Qor2::ModifierAlpha(0.0f, 100); },
        [] { return new Qor2::ModifierColor(Qor2::Color(1.0f, 0.0f, 0.0f, 0.0f)); },
        [] { return Qor2::ModifierScale::FromClient(0, 2.0f, 2.0f, 100); },
        [] { return new Qor2::ModifierSkew(0, 1.0f, 1.0f, 100); },
        [] { return new Qor2::ModifierRotation(1.0f, 100, 0); },
        [] { return new Qor2::ModifierRotation(1.0f, 100, true); },
    };
    SmartPtr<GameNode> node = new GameNode("plain");
    for (size_t i = 0; i < makers.size(); ++i) {
        node->AddModifier(makers[i](), true);
        // 16 ms is shorter than the running time of each effect, so an empty list means that it
        // ended early and not because its time was up.
        node->Tick(16);
        EXPECT_TRUE(node->GetModifiers().empty()) << "maker " << i;
    }
}

} // namespace
