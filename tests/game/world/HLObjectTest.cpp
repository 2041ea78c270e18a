// Highlights: the pixel-exact click area, the hover fade and the selected
// blink in step with the level.
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/graphics/Image.h"
#include "game/world/HLObject.h"

namespace {

using SpriteKitTesting::SpriteKitFixture;

// The tests build highlights in two ways. A bare one from MakeRampHighlight belongs to no level
// and is enough for the click area. The fade and blink tests hang sprites into a level and let
// Frame advance the time.
class HLObjectTest : public SpriteKitFixture {
protected:
    // A highlight over the alpha ramp (8 x 1: alphas 0 to 6, then 255) at
    // (10, 20) on a plain parent.
    Qor2::SmartPtr<HLObject> MakeRampHighlight()
    {
        Qor2::SmartPtr<HLObject> highlight(new HLObject(10.0f, 20.0f, Picture("ALPHA_RAMP", "restaurant_0")));
        return highlight;
    }

    // Which of the ramp's eight pixels take a click.
    static std::string Hits(const HLObject& highlight)
    {
        std::string hits;
        // Each point is a pixel's middle, from 10.5 to 17.5. The ninth, 18.5, lies just past the
        // right edge, so the string's last character shows that the picture's width still bounds
        // the area.
        for (int x = 0; x < 9; ++x)
            hits += highlight.IsInside(10.5f + static_cast<float>(x), 20.5f) ? 'x' : '.';
        return hits;
    }
};

TEST_F(HLObjectTest, APixelCountsWhenItsAlphaIsAboveTheThreshold)
{
    Qor2::SmartPtr<HLObject> highlight = MakeRampHighlight();
    // Without a threshold set, the pixel of alpha 5 misses and the one of alpha 6 hits, so the
    // comparison is strictly greater than 5.
    EXPECT_EQ(Hits(*highlight), "......xx.");
    EXPECT_FALSE(highlight->IsInside(12.0f, 21.5f)) << "below the picture";

    // Even alpha 0 counts now, but the ninth point still misses: only the alpha test falls away,
    // not the rectangle.
    highlight->SetAlphaHitmaskThreshold(-1);
    EXPECT_EQ(Hits(*highlight), "xxxxxxxx.") << "a negative threshold takes the rectangle";

    highlight->SetActive(false);
    EXPECT_EQ(Hits(*highlight), ".........");
}

TEST_F(HLObjectTest, AMirroredHighlightTestsThePictureMirrored)
{
    Qor2::SmartPtr<HLObject> highlight = MakeRampHighlight();
    highlight->SetFlipHorizontal(true);
    // Mirrored, the ramp reads 255, 6, 5 and so on down to 0, so the two pixels that take a click
    // move to the left end.
    EXPECT_EQ(Hits(*highlight), "xx.......");
}

TEST_F(HLObjectTest, ASmallerMaskChangesTheClickAreaButNotThePicture)
{
    Qor2::SmartPtr<HLObject> highlight = MakeRampHighlight();
    // SetHLImage swaps the mask alone, while SetImage further down replaces both the picture and
    // the mask.
    highlight->SetHLImage("HALF_MASK");
    EXPECT_EQ(highlight->GetResourceImage(), Picture("ALPHA_RAMP", "restaurant_0"));
    EXPECT_EQ(Hits(*highlight), "xxxx.....") << "points beyond the mask's frame miss";

    highlight->SetImage("HALF_MASK");
    EXPECT_EQ(highlight->GetResourceImage(), Picture("HALF_MASK", "restaurant_0"));
    EXPECT_EQ(highlight->GetMaskImage(), Picture("HALF_MASK", "restaurant_0"));
}

TEST_F(HLObjectTest, HoveringFadesInWithTheHandCursorAndOutAgain)
{
    Level* level = MakeLevel();
    auto* sprite = AddToWorld(*level, 0.0f, 0.0f, "restaurant_0");
    sprite->SetResourceImage(Picture("ALPHA_RAMP", "restaurant_0"));
    sprite->CreateHighlight();
    HLObject* highlight = sprite->GetHighlight();
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), 0.0f);
    EXPECT_EQ(highlight->GetBlendMode(), Qor2::BLEND_MODE_ADDITIVE);

    highlight->SetHighlighted(true);
    EXPECT_TRUE(highlight->GetCursorRequest().IsActive());
    // Fifteen frames of 20 ms make 300 ms, enough for the whole fade. The same count brings the
    // alpha back to 0 below.
    for (int i = 0; i < 15; ++i)
        Frame(20);
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), HLObject::kHighlightAlpha);

    // CancelInput gives up the hand cursor at once. The fade out starts separately, with
    // SetHighlighted(false).
    highlight->CancelInput();
    EXPECT_FALSE(highlight->GetCursorRequest().IsActive());
    highlight->SetHighlighted(false);
    for (int i = 0; i < 15; ++i)
        Frame(20);
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), 0.0f);
}

TEST_F(HLObjectTest, SelectedHighlightsBlinkWithTheLevelAndFadeOutWhenLetGo)
{
    Level* level = MakeLevel();
    auto* first = AddToWorld(*level, 0.0f, 0.0f, "restaurant_0");
    auto* second = AddToWorld(*level, 40.0f, 0.0f, "restaurant_0");
    for (B2Sprite* sprite : { first, second }) {
        sprite->SetResourceImage(Picture("ALPHA_RAMP", "restaurant_0"));
        sprite->CreateHighlight();
    }
    // The two are selected one frame apart on purpose: a blink timed from each selection would
    // leave them out of step, while one read from the level's blink master matches.
    first->SetSelected(true);
    Frame(20);
    second->SetSelected(true);
    bool blinked = false;
    for (int i = 0; i < 40; ++i) {
        // The world is updated before the managers' layer: the highlights
        // show the blink of the frame before.
        const float master = level->GetBlinkMaster()->GetAlpha();
        Frame(20);
        EXPECT_FLOAT_EQ(first->GetHighlight()->GetAlpha(), master);
        EXPECT_FLOAT_EQ(second->GetHighlight()->GetAlpha(), master);
        // Guards the comparisons above: they would also hold if the master stayed at 0 and nothing
        // blinked.
        blinked = blinked || master > 0.5f;
    }
    EXPECT_TRUE(blinked);

    // The fade has to start from a visible alpha, or the halfway check below, less than the start
    // but above 0, could not hold.
    while (first->GetHighlight()->GetAlpha() < 0.3f)
        Frame(20);
    const float from = first->GetHighlight()->GetAlpha();
    first->SetSelected(false);
    // Half of the 300 ms leaves some alpha, and the second half brings it to exactly 0.
    Frame(150);
    EXPECT_LT(first->GetHighlight()->GetAlpha(), from);
    EXPECT_GT(first->GetHighlight()->GetAlpha(), 0.0f);
    Frame(150);
    EXPECT_FLOAT_EQ(first->GetHighlight()->GetAlpha(), 0.0f);
}

TEST_F(HLObjectTest, OutsideADaySelectionKeepsTheAlpha)
{
    // No level is made here, so there is no blink master to follow and Update must leave the 0.25
    // alone.
    Qor2::SmartPtr<HLObject> highlight = MakeRampHighlight();
    highlight->SetAlpha(0.25f);
    highlight->SetSelected(true);
    highlight->Update(20);
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), 0.25f);
    highlight->Clear();
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), 0.0f);
}

} // namespace
