/*
 * Checks how the progress bars turn a value into a picture, either a fill clipped to its share or
 * a cursor moved between two limits. SetProgress and SetOrientation store their value and redraw
 * through the virtual UpdateBar, which CountingBar replaces to count the calls. Limiting to the
 * range 0 to 1 happens in the drawing only; the stored value stays as it was set.
 */
#include "game/shell/ProgressBar.h"

#include "engine/graphics/Polygon.h"
#include "engine/scene/Sprite.h"
#include "tests/game/shell/KitTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ProgressBarTest = KitTesting::KitFixture;

// The clip rectangle of a sprite in its parent's coordinates.
Qor2::RectF ClipOf(const Qor2::Sprite& sprite)
{
    // A sprite without a clip yields a default rectangle, so a missing clip shows as wrong numbers
    // and not as a crash.
    const Qor2::PolygonF* clip = sprite.GetClipPolygon();
    return clip ? clip->GetBounds() : Qor2::RectF();
}

struct FillCase {
    const char* name;
    ProgressBar::eOrientation orientation;
    float progress;
    Qor2::RectF clip;
};

class FillClip : public KitTesting::KitFixture, public ::testing::WithParamInterface<FillCase> { };

// The fill picture is 40 x 20, centred on the bar: its top-left is (-20, -10).
TEST_P(FillClip, CoversTheShareOfThePictureFromItsStartingEdge)
{
    const FillCase& c = GetParam();
    Qor2::SmartPtr<FillProgressBar> bar = new FillProgressBar();
    bar->SetFillImage("BAR", "ingame");
    bar->SetOrientation(c.orientation);
    bar->SetProgress(c.progress);
    const Qor2::RectF clip = ClipOf(*bar->GetFill());
    EXPECT_FLOAT_EQ(clip.x, c.clip.x);
    EXPECT_FLOAT_EQ(clip.y, c.clip.y);
    EXPECT_FLOAT_EQ(clip.width, c.clip.width);
    EXPECT_FLOAT_EQ(clip.height, c.clip.height);
    // For the case of 1.5 the picture is drawn full, yet GetProgress still gives 1.5.
    EXPECT_FLOAT_EQ(bar->GetProgress(), c.progress) << "the value is kept as set";
}

// Y grows downwards, so a vertical bar fills up from its bottom edge at 10. A quarter of the
// height 20 is 5, which puts the top of the clip at 10 - 5 = 5. Below zero the height is 0 and the
// clip sits on that edge.
INSTANTIATE_TEST_SUITE_P(ProgressBar, FillClip,
    ::testing::Values(FillCase { "HorizontalQuarterFromTheLeft", ProgressBar::HORIZONTAL, 0.25f, { -20, -10, 10, 20 } },
        FillCase { "VerticalQuarterFromTheBottom", ProgressBar::VERTICAL, 0.25f, { -20, 5, 40, 5 } },
        FillCase { "AboveOneDrawsFull", ProgressBar::HORIZONTAL, 1.5f, { -20, -10, 40, 20 } },
        FillCase { "BelowZeroDrawsEmpty", ProgressBar::VERTICAL, -0.2f, { -20, 10, 40, 0 } }),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// A bar that counts its redraws.
class CountingBar : public ProgressBar {
public:
    void UpdateBar() override { ++redraws; }
    int redraws = 0;
};

TEST_F(ProgressBarTest, ChangesOfAThousandthOrLessAreIgnored)
{
    Qor2::SmartPtr<CountingBar> bar = new CountingBar();
    bar->SetProgress(0.5f);
    ASSERT_EQ(bar->redraws, 1);
    bar->SetProgress(0.5009f);
    // Both values are 0.0009 away from 0.5 but 0.0018 from each other. Had the first been stored,
    // the second would count as a change, so small steps are measured against the value kept.
    bar->SetProgress(0.4991f);
    EXPECT_EQ(bar->redraws, 1);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.5f);
    bar->SetProgress(0.502f);
    EXPECT_EQ(bar->redraws, 2);
    bar->SetOrientation(ProgressBar::HORIZONTAL);
    EXPECT_EQ(bar->redraws, 2) << "the same orientation again";
    bar->SetOrientation(ProgressBar::VERTICAL);
    EXPECT_EQ(bar->redraws, 3);
    EXPECT_TRUE(bar->IsVertical());
}

TEST_F(ProgressBarTest, TheCursorTravelsFromMinimumToMaximum)
{
    Qor2::SmartPtr<CounterCursorProgressBar> bar = new CounterCursorProgressBar();
    bar->SetCursorImage("CURSOR", "ingame");
    bar->SetMin(-50.0f);
    bar->SetMax(50.0f);
    bar->SetProgress(0.5f);
    // The position is min + progress * (max - min): -50 + 0.5 * 100 = 0. A progress of 2 stops at
    // the maximum of 50, and 0.25 gives -25.
    EXPECT_FLOAT_EQ(bar->GetCursor()->GetX(), 0.0f);
    bar->SetProgress(2.0f);
    EXPECT_FLOAT_EQ(bar->GetCursor()->GetX(), 50.0f);
    bar->SetOrientation(ProgressBar::VERTICAL);
    bar->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(bar->GetCursor()->GetY(), -25.0f);
    EXPECT_FLOAT_EQ(bar->GetCursor()->GetX(), 50.0f) << "the other axis stays";
    // Back, cursor, counter: each centred, the counter on top.
    EXPECT_EQ(bar->GetFirstChild(), bar->GetBack());
    EXPECT_EQ(bar->GetBack()->GetNextSibling(), bar->GetCursor());
    EXPECT_EQ(bar->GetCursor()->GetNextSibling(), bar->GetCounter());
    EXPECT_FLOAT_EQ(bar->GetCursor()->GetAnchorX(), 4.0f);
}

TEST_F(ProgressBarTest, APictureGivenAfterTheProgressIsClippedToIt)
{
    Qor2::SmartPtr<FillProgressBar> bar = new FillProgressBar();
    // The progress comes before there is a picture to clip; SetFillImage has to apply it
    // afterwards: half of 40 is 20, from the left edge at -20.
    bar->SetProgress(0.5f);
    bar->SetFillImage("BAR", "ingame");
    EXPECT_FLOAT_EQ(ClipOf(*bar->GetFill()).width, 20.0f);
    EXPECT_FLOAT_EQ(ClipOf(*bar->GetFill()).x, -20.0f);
}

} // namespace
