/*
 * Checks the event bar's progress display, its activation and its moving curtain. Each test makes
 * a bar through the object factory with fixed time constants, then steps the clock with Run, whose
 * two arguments are the number of steps and the milliseconds of each. Activation comes before any
 * curtain move, because an inactive bar refuses to raise. Positions, clip rectangles and the three
 * state flags are read back between steps, so an unfinished move can be told from a finished one.
 */
#include "game/shell/EventBar.h"

#include "engine/graphics/Polygon.h"
#include "engine/gui/Label.h"
#include "tests/engine/scene/SpriteTestSupport.h"
#include "tests/game/shell/KitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The curtain picture is 20 high and rests at y -1; a full move takes 1000 ms.
class EventBarTest : public KitTesting::KitFixture {
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        // With these values a curtain move takes 100 steps of 10 ms and the outputs' fade 20
        // steps. The tests' step counts depend on them.
        SetConstant("CURTAIN_RAISE_LOWER_TIME", "Integer", "1000");
        SetConstant("EVENT_BAR_OUTPUT_FADE_TIME", "Integer", "200");
        SetConstant("EVENT_BAR_ACTIVE_THRESHOLD", "Float", "0.5");
    }

    // Creating the bar by its type name also checks that the factory knows it. On failure the
    // result is null, so callers assert it before use.
    EventBar* MakeBar()
    {
        Qor2::BaseObject* made = m_Application->GetObjectFactory()->Create(
            SceneTesting::MakeDefinition("EventBar", { { "x", "300" }, { "y", "500" } }));
        auto* bar = dynamic_cast<EventBar*>(made);
        EXPECT_TRUE(bar) << "the factory's type \"EventBar\"";
        if (bar)
            root->AddChild(bar);
        return bar;
    }

    static std::string Output(const EventBar& bar) { return bar.GetOutputLabel()->GetText().GetString(); }
    // The time bar shows progress by the width of its clip rectangle, not by its own size. A full
    // bar is 100 wide.
    static float TimeBarShown(const EventBar& bar) { return bar.GetTimeBar()->GetClipPolygon()->GetBounds().width; }
    static float CurtainY(const EventBar& bar) { return bar.GetCurtain()->GetY(); }

    // Raised and lowered are both false during a move, so the three flags are checked together.
    // The last argument names the moment in a failure message.
    static void ExpectFlags(const EventBar& bar, bool raised, bool lowered, bool moving, const char* when)
    {
        EXPECT_EQ(bar.IsRaised(), raised) << when;
        EXPECT_EQ(bar.IsLowered(), lowered) << when;
        EXPECT_EQ(bar.IsMoving(), moving) << when;
    }
};

TEST_F(EventBarTest, ProgressStaysWithinTheTargetAndIsWrittenOut)
{
    EventBar* bar = MakeBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->IsActive());
    EXPECT_FLOAT_EQ(bar->GetTargetAmount(), 1.0f) << "a reset target";
    EXPECT_FLOAT_EQ(bar->GetOutputAlpha(), 0.0f);
    EXPECT_EQ(Output(*bar), "");

    bar->SetTargetAmount(10.0f);
    // Progress is held between 0 and the target: 12 of 10 becomes 10, and the later step of -15
    // from there would give -5 but stops at 0.
    bar->IncrementProgress(12.0f);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 10.0f);
    EXPECT_EQ(Output(*bar), "10/10");
    EXPECT_FLOAT_EQ(TimeBarShown(*bar), 100.0f);
    bar->IncrementProgress(-15.0f);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.0f);
    // The text and the strip differ here: 2.5 of 10 is written as 2, but drawn with its fraction
    // as 25 of the 100 pixels.
    bar->IncrementProgress(2.5f);
    EXPECT_EQ(Output(*bar), "2/10") << "whole numbers by default";
    EXPECT_FLOAT_EQ(TimeBarShown(*bar), 25.0f);
    const Qor2::RectF strip = bar->GetTimeBar()->GetClipPolygon()->GetBounds();
    EXPECT_FLOAT_EQ(strip.x, 1.0f);
    EXPECT_FLOAT_EQ(strip.y, 34.0f);
    EXPECT_FLOAT_EQ(strip.height, 30.0f);

    bar->SetLabelOutputInteger(false);
    // The same 2.5 is set again after each change of format, so the expected text doesn't rely on
    // the format setters rewriting the output themselves.
    bar->SetProgress(2.5f);
    EXPECT_EQ(Output(*bar), "2.50/10.00");
    bar->SetTotalShowed(false);
    bar->SetProgress(2.5f);
    EXPECT_EQ(Output(*bar), "2.50");
    bar->SetProgressShowed(false);
    bar->SetProgress(2.5f);
    EXPECT_EQ(Output(*bar), "");

    // Dividing by a target of 0 has no usable result. With 1 in its place, a progress of 0.5 fills
    // half of the 100 pixels.
    bar->SetTargetAmount(0.0f);
    bar->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(TimeBarShown(*bar), 50.0f) << "a target of 0 is drawn as 1";
}

// The description keeps to the room left of the output and above the time
// bar (the grid font: 10 pixels a letter and a line): a short one as it is,
// a long one drawn smaller instead of running over the bar.
TEST_F(EventBarTest, TheDescriptionStaysLeftOfTheOutputAndAboveTheTimeBar)
{
    EventBar* bar = MakeBar();
    ASSERT_TRUE(bar);
    // The output is filled first because its width decides the room left over: "10/10" has five
    // characters, 50 pixels in the grid font.
    bar->SetTargetAmount(10.0f);
    bar->SetProgress(10.0f);
    const Qor2::Label* output = bar->GetOutputLabel();
    const Qor2::Label* description = bar->GetDescriptionLabel();
    for (const char* text : { "Cakes", "Take the first guest", "Serve every single table" }) {
        bar->SetDescriptionText(text);
        const float scale = description->GetScaleX();
        // Both axes share one scale, so a long text shrinks without being distorted.
        EXPECT_FLOAT_EQ(description->GetScaleY(), scale) << text;
        // The output's text ends at its x and runs to the left, so x minus the text width is its
        // left edge. The description's text width is unscaled and has to be multiplied by the
        // scale before the two are compared.
        EXPECT_LE(description->GetX() + description->GetTextWidth() * scale, output->GetX() - output->GetTextWidth())
            << text;
        EXPECT_LE(description->GetY() + description->GetTextHeight() * scale, bar->GetTimeBar()->GetY()) << text;
        if (std::string(text) == "Cakes")
            EXPECT_FLOAT_EQ(scale, 1.0f) << "a short description keeps its size";
        else
            EXPECT_LT(scale, 1.0f) << text;
    }
}

TEST_F(EventBarTest, AnOutputAlphaAboveTheThresholdPutsTheBarInUse)
{
    EventBar* bar = MakeBar();
    ASSERT_TRUE(bar);
    // The comparison is strict, and 0.5 has an exact float value, so this case really sits on the
    // threshold.
    bar->SetOutputAlpha(0.5f);
    EXPECT_FALSE(bar->IsActive()) << "not above the threshold";
    bar->SetOutputAlpha(0.6f);
    EXPECT_TRUE(bar->IsActive());
    EXPECT_FLOAT_EQ(bar->GetTimeBar()->GetAlpha(), 0.6f);
    EXPECT_FLOAT_EQ(bar->GetDescriptionLabel()->GetAlpha(), 0.6f);
    // Activation holds once reached: falling back under 0.5 doesn't undo it, and fading outputs
    // can't switch the bar off halfway.
    bar->SetOutputAlpha(0.1f);
    EXPECT_TRUE(bar->IsActive()) << "only deactivation ends the use";
}

TEST_F(EventBarTest, AnInactiveBarRefusesToMoveItsCurtain)
{
    EventBar* bar = MakeBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->RaiseCurtain());
    // No modifier may be attached by the refused call. The 1000 ms that follow, a whole move's
    // time, show that nothing starts late either.
    EXPECT_TRUE(bar->GetCurtain()->GetModifiers().empty());
    Run(100, 10);
    EXPECT_FLOAT_EQ(CurtainY(*bar), -1.0f);
    ExpectFlags(*bar, false, true, false, "still lowered");
}

TEST_F(EventBarTest, AnInterruptedRaiseIsLoweredOverTheRestInProportionalTime)
{
    EventBar* bar = MakeBar();
    ASSERT_TRUE(bar);
    bar->AnimateToActive();
    // The bar is active by now, so this refusal comes from the curtain's position and not from
    // inactivity.
    EXPECT_FALSE(bar->LowerCurtain()) << "already lowered";
    ASSERT_TRUE(bar->RaiseCurtain());
    ExpectFlags(*bar, false, false, true, "raising");
    Run(50, 10);
    // A raise goes from -1 to -21, so the middle is -11. The easing is symmetric and passes it
    // after 500 of the 1000 ms; the 200 ms fade is long over.
    EXPECT_NEAR(CurtainY(*bar), -11.0f, 0.01f) << "half-way after half the time (ease-in-out)";
    EXPECT_NEAR(bar->GetOutputAlpha(), 1.0f, 1e-5f) << "the outputs faded in meanwhile";

    ASSERT_TRUE(bar->LowerCurtain());
    ExpectFlags(*bar, false, false, true, "lowering");
    // From -11 there are 10 of 20 pixels left, which gives 500 ms. After 49 steps, 490 ms, the
    // curtain must still be moving, and the fiftieth step ends it.
    Run(49, 10);
    EXPECT_LT(CurtainY(*bar), -1.0f) << "half the distance takes half the time, not yet over";
    ExpectFlags(*bar, false, false, true, "still lowering");
    Run(1, 10);
    EXPECT_FLOAT_EQ(CurtainY(*bar), -1.0f);
    ExpectFlags(*bar, false, true, false, "lowered");

    ASSERT_TRUE(bar->RaiseCurtain());
    Run(100, 10);
    EXPECT_FLOAT_EQ(CurtainY(*bar), -21.0f) << "a whole raise moves a whole height";
    ExpectFlags(*bar, true, false, false, "raised");
    EXPECT_FALSE(bar->RaiseCurtain());
    // The clip frame stays at -1 while the curtain moves up to -21. Being 20 high, the curtain
    // then ends at -1, where the frame begins, and nothing of it is left to see.
    const Qor2::RectF frame = bar->GetCurtain()->GetClipPolygon()->GetBounds();
    EXPECT_FLOAT_EQ(frame.y, -1.0f) << "the curtain vanishes under its frame's top edge";
    EXPECT_FLOAT_EQ(frame.height, 20.0f);
}

TEST_F(EventBarTest, PuttingTheBarAwayLowersFadesAndDeactivates)
{
    EventBar* bar = MakeBar();
    ASSERT_TRUE(bar);
    bar->AnimateToActive();
    bar->SetTargetAmount(5.0f);
    bar->IncrementProgress(3.0f);
    bar->SetDescriptionText("Cakes");
    bar->RaiseCurtain();
    Run(100, 10);
    bar->AnimateToDeactive();
    // The outputs fade along with the curtain over its 1000 ms and not over the 200 ms used for
    // fading in: alpha is about 0.5 after 500 ms.
    Run(50, 10);
    EXPECT_TRUE(bar->IsActive());
    EXPECT_NEAR(bar->GetOutputAlpha(), 0.5f, 0.02f);
    Run(50, 10);
    // Text, progress and alpha are cleared once the lowering is over, so the bar's next use starts
    // from nothing.
    EXPECT_FALSE(bar->IsActive());
    ExpectFlags(*bar, false, true, false, "put away");
    EXPECT_FLOAT_EQ(CurtainY(*bar), -1.0f);
    EXPECT_EQ(Output(*bar), "");
    EXPECT_EQ(bar->GetDescriptionLabel()->GetText().GetString(), "");
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.0f);
    EXPECT_FLOAT_EQ(bar->GetOutputAlpha(), 0.0f);
}

TEST_F(EventBarTest, ACurtainWithoutHeightNeverMoves)
{
    // A resource of another kind under the curtain's name: no picture.
    AddPrepared("GUI_CURTAIN", "scenegame", LabelTesting::MakeGridFont());
    EventBar* bar = MakeBar();
    ASSERT_TRUE(bar);
    // Activating first leaves the missing height as the reason for the refusal. The curtain counts
    // as lowered throughout.
    bar->AnimateToActive();
    EXPECT_FALSE(bar->RaiseCurtain());
    EXPECT_FALSE(bar->LowerCurtain());
    ExpectFlags(*bar, false, true, false, "untouched");
}

} // namespace
