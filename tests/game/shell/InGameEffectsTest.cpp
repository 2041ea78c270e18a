/*
 * Runs the small visual effects of a played day frame by frame and measures the nodes they create
 * or animate: text floaters, pops and pulses, sparkles, the heart and the blinking highlight. The
 * tests build a little node tree under the fixture's root, start an effect on it and step time
 * forward, with one frame of Run standing for one millisecond. Positions, scales, alphas and
 * removal are then compared with values worked out from the effect's durations. Many checks stop
 * one frame short of a step's end, so the order and length of the Run calls within a test matter.
 */
#include "game/shell/InGameEffects.h"

#include "engine/core/Random.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelLetters.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/Sprite.h"
#include "game/shell/ResourceLookup.h"
#include "tests/game/shell/KitTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class InGameEffectsTest : public KitTesting::KitFixture {
protected:
    // The node the effects go on, as the day's overlay layer would be.
    Qor2::GameNode* AddLayer(float x, float y)
    {
        auto* layer = new Qor2::GameNode("overlay");
        layer->SetPosition(x, y);
        root->AddChild(layer);
        return layer;
    }

    // The picture comes from the "ingame" group. The root takes the sprite, and the tests keep
    // only a plain pointer and never delete it.
    Qor2::Sprite* AddSprite(const char* image, float x, float y)
    {
        auto* sprite = new Qor2::Sprite(x, y, FindImage(image, "ingame"));
        root->AddChild(sprite);
        return sprite;
    }

    static std::vector<Qor2::Sprite*> Children(const Qor2::GameNode& parent)
    {
        // Keeps the order of the child list, which the burst test relies on when it compares start
        // times by index. A child that isn't a Sprite goes in as null, so callers that dereference
        // the entries need a parent holding nothing but sprites.
        std::vector<Qor2::Sprite*> children;
        for (Qor2::GameNode* child = parent.GetFirstChild(); child; child = child->GetNextSibling())
            children.push_back(dynamic_cast<Qor2::Sprite*>(child));
        return children;
    }
};

struct ScreenCase {
    const char* name;
    float layerX, layerY;
    // Relative to the layer, whereas left and top below are on the screen. With the layer at 100,
    // 50 the position -100, -50 is the screen's origin.
    float x, y;
    // Where the floater's left and top edges end up on the screen.
    float left, top;
};

class FloaterOnScreen : public InGameEffectsTest, public ::testing::WithParamInterface<ScreenCase> { };

// "ABCD" in the grid font is 40 x 10: a centred floater's left edge lies 20
// left of its position, its top 5 above.
TEST_P(FloaterOnScreen, StaysInsideTheMargins)
{
    const ScreenCase& c = GetParam();
    Qor2::Label* floater = CreateLabelFloater(AddLayer(c.layerX, c.layerY), "ABCD", c.x, c.y, 0);
    ASSERT_TRUE(floater);
    // The expectations below subtract 20 and 5 to get from the anchor to the edges, so a font of
    // another size has to stop the test here rather than give misleading positions.
    ASSERT_FLOAT_EQ(floater->GetAnchorX(), 20.0f);
    ASSERT_FLOAT_EQ(floater->GetAnchorY(), 5.0f);
    EXPECT_FLOAT_EQ(floater->GetScreenX() - 20.0f, c.left);
    EXPECT_FLOAT_EQ(floater->GetScreenY() - 5.0f, c.top);
}

// Without a margin the left edge is x - 20 and the top y - 5. At x = 0 that is -20, which is
// pushed to 10. At x = 800 it is 780, which is pulled back to 750 so that the 40 pixel wide text
// ends at 790. At y = 0 the top would be -5 and becomes 60, a larger margin than at the sides. The
// last row lands on the origin through its layer, which shows that the limits apply to screen
// positions and not to local ones.
INSTANTIATE_TEST_SUITE_P(Floater, FloaterOnScreen,
    ::testing::Values(ScreenCase { "InsideStaysPut", 0, 0, 400, 300, 380, 295 },
        ScreenCase { "AtTheLeftEdge", 0, 0, 0, 300, 10, 295 },
        ScreenCase { "AtTheRightEdge", 0, 0, 800, 300, 750, 295 }, ScreenCase { "AtTheTopEdge", 0, 0, 400, 0, 380, 60 },
        ScreenCase { "OnAMovedLayer", 100, 50, -100, -50, 10, 60 }),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(InGameEffectsTest, ADelayedFloaterShowsAfterItsDelayAndGoes2175MsLater)
{
    Qor2::Label* floater = CreateLabelFloater(AddLayer(0, 0), "12", 400.0f, 300.0f, 500);
    ASSERT_TRUE(floater);
    EXPECT_EQ(floater->GetText().GetString(), "12");
    EXPECT_FLOAT_EQ(floater->GetColor().green, 1.0f);
    EXPECT_FLOAT_EQ(floater->GetColor().red, 0.0f);
    const int32_t shown = RunUntil([&] { return floater->IsVisible(); }, 1000);
    EXPECT_EQ(shown, 500);
    // The count starts again here, so 2175 is measured from the floater's appearance and not from
    // its creation; 3000 is only the point at which waiting stops.
    const int32_t gone = RunUntil([&] { return floater->IsObsolete(); }, 3000);
    // Each step of the chain starts in the frame its predecessor ends.
    EXPECT_NEAR(gone, 2175, 5);
    EXPECT_NEAR(floater->GetY(), 270.0f, 0.5f) << "risen 30 pixels";
    EXPECT_NEAR(floater->GetAlpha(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(floater->GetScaleX(), 1.0f);
}

TEST_F(InGameEffectsTest, LettersOfAScoreFloaterSpinInAndTheLabelGoesAfterThreeSeconds)
{
    // Has to come before the floater is made, because its box takes the width from this constant.
    SetConstant("FLOATER_MAX_WIDTH", "Float", "200");
    Qor2::LabelLetters* floater = CreateSpriteLabelFloater(AddLayer(0, 0), "AB C", 400.0f, 300.0f, 100);
    ASSERT_TRUE(floater);
    EXPECT_FLOAT_EQ(floater->GetBoxWidth(), 200.0f);
    // "AB C" has four characters, but the space gets no sprite.
    ASSERT_EQ(floater->GetLetters().Size(), 3) << "one sprite per visible letter";
    const Qor2::Sprite& letter = *floater->GetLetters()[0];
    EXPECT_FALSE(floater->IsVisible());
    EXPECT_FLOAT_EQ(letter.GetAlpha(), 0.0f);
    // One frame short of the delay of 100, so the label must still be hidden.
    Run(99);
    EXPECT_FALSE(floater->IsVisible());
    // Brings the total to 420 frames: the delay of 100, then 320 in which the first letter has
    // finished fading, growing and turning in.
    Run(1 + 300 + 20);
    EXPECT_TRUE(floater->IsVisible());
    EXPECT_FLOAT_EQ(letter.GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(letter.GetScaleX(), 1.0f);
    EXPECT_NEAR(letter.GetRotation(), 0.0f, 1e-5f);
    // Brings the total to 1620 frames, by which time the first letter has shrunk to nothing while
    // the label itself is still there.
    Run(800 + 400);
    EXPECT_NEAR(letter.GetScaleX(), 0.0f, 1e-5f) << "spun out";
    const int32_t gone = RunUntil([&] { return floater->IsObsolete(); }, 3000);
    // The 1620 frames already run are 99 + 321 + 1200. Added to the rest they give the delay of
    // 100 plus a life of 3000, with the delay not counted as part of the life.
    EXPECT_NEAR(1620 + gone, 100 + 3000, 3);
}

TEST_F(InGameEffectsTest, FloatersNeedAPlayedDay)
{
    // These two take no layer from the caller, unlike CreateLabelFloater. With no day being played
    // they must return null and leave nothing behind under the root.
    EXPECT_EQ(CreateFloater("5", 10.0f, 10.0f, 0), nullptr);
    EXPECT_EQ(CreateScoreFloater("5", 10.0f, 10.0f, 0), nullptr);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
}

TEST_F(InGameEffectsTest, ABlueprintOfAnotherKindMakesNoFloater)
{
    // Puts a Sprite under the id that the label floater is made from, so the blueprint is found
    // but is of the wrong class. The layer must stay empty as well, not just the result be null.
    WriteText(
        "other.xml", "<Definitions><Node id=\"blueprints\"><Sprite id=\"LABEL_FLOATER_NORMAL\"/></Node></Definitions>");
    m_Application->GetDataManager()->AddFileName("other.xml");
    m_Application->GetDataManager()->Reload();
    Qor2::GameNode* layer = AddLayer(0, 0);
    EXPECT_EQ(CreateLabelFloater(layer, "5", 10.0f, 10.0f, 0), nullptr);
    EXPECT_EQ(layer->GetFirstChild(), nullptr);
}

struct PopCase {
    const char* name;
    bool removeAtEnd, startFromZero, shrinkAtEnd;
    // Where the first step starts and where the node stands once all five steps are over.
    float firstScale, finalScale;
    bool removed;
};

class PopEffect : public InGameEffectsTest, public ::testing::WithParamInterface<PopCase> { };

TEST_P(PopEffect, SquashesAndStretchesInFiveSteps)
{
    const PopCase& c = GetParam();
    Qor2::Sprite* node = AddSprite("BAR", 0, 0);
    AddPopEffect(node, c.removeAtEnd, c.startFromZero, c.shrinkAtEnd);
    ASSERT_EQ(node->GetModifiers().size(), 5u);
    Run(1);
    // The first step runs evenly to 1.2 in 130 frames, so one frame covers 1/130 of the way. A
    // plain pop is then at 1 + 0.2 / 130, about 1.0015, and one starting from zero at 1.2 / 130,
    // about 0.0092.
    EXPECT_NEAR(node->GetScaleX(), c.firstScale + (1.2f - c.firstScale) / 130.0f, 1e-4f);
    // Frame 129 of 130. Starting from zero the width is 1.2 * 129 / 130, about 1.191, which is why
    // the tolerance is as wide as 0.01.
    Run(128);
    EXPECT_NEAR(node->GetScaleX(), 1.2f, 0.01f) << "the first step's end, one frame before";
    EXPECT_NEAR(node->GetScaleY(), 0.8f, 0.01f);
    // At 439 frames in all the five steps are over, and the finished modifiers must have left the
    // node's list.
    Run(310);
    EXPECT_FLOAT_EQ(node->GetScaleX(), c.finalScale);
    EXPECT_FLOAT_EQ(node->GetScaleY(), c.finalScale);
    EXPECT_EQ(node->IsObsolete(), c.removed);
    EXPECT_TRUE(node->GetModifiers().empty());
}

// The last row leaves shrinkAtEnd off and still ends at zero: removal brings its own shrinking.
// The third row shrinks in the same way, but its node stays in the tree.
INSTANTIATE_TEST_SUITE_P(Effects, PopEffect,
    ::testing::Values(PopCase { "PlainPop", false, false, false, 1.0f, 1.0f, false },
        PopCase { "AppearingFromNothing", false, true, false, 0.0f, 1.0f, false },
        PopCase { "ShrinkingStaysInPlace", false, false, true, 1.0f, 0.0f, false },
        PopCase { "RemovedAtTheEnd", true, false, false, 1.0f, 0.0f, true }),
    [](const ::testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

TEST_F(InGameEffectsTest, APulseStartsFromTheScaleItFinds)
{
    Qor2::Sprite* node = AddSprite("BAR", 0, 0);
    node->SetScale(2.0f);
    AddPulseEffect(node);
    Run(100);
    // The way from 2 to 0.8 is -1.2, and three quarters of it gives 2 - 0.9 = 1.1. A pulse that
    // began at a fixed scale of 1 would be at 0.85 here.
    EXPECT_NEAR(node->GetScaleX(), 2.0f + (0.8f - 2.0f) * 0.75f, 0.02f) << "ease-out: three quarters at half time";
    Run(100);
    EXPECT_NEAR(node->GetScaleX(), 0.8f, 1e-4f);
    EXPECT_NEAR(node->GetScaleY(), 1.25f, 1e-4f);
    Run(340);
    // The pulse settles at 1 and doesn't go back to the 2 it started from, so a node with a scale
    // of its own loses it.
    EXPECT_FLOAT_EQ(node->GetScaleX(), 1.0f);
    EXPECT_TRUE(node->GetModifiers().empty());
}

TEST_F(InGameEffectsTest, ABurstWithoutAWaitStartsAllSparklesAtOnce)
{
    Qor2::GameNode* layer = AddLayer(0, 0);
    CreateSparkleBurst(layer, 100.0f, 100.0f, nullptr);
    const std::vector<Qor2::Sprite*> sparkles = Children(*layer);
    ASSERT_EQ(sparkles.size(), 40u);
    Run(1);
    for (Qor2::Sprite* sparkle : sparkles) {
        EXPECT_TRUE(sparkle->IsVisible());
        EXPECT_EQ(sparkle->GetBlendMode(), Qor2::BLEND_MODE_ADDITIVE);
        EXPECT_LT(sparkle->GetAlpha(), 1.0f) << "fading from the first frame";
    }
    Run(839);
    for (Qor2::Sprite* sparkle : sparkles) {
        const float distance = std::hypot(sparkle->GetX() - 100.0f, sparkle->GetY() - 100.0f);
        // The sparkles end at least 10 from the burst's centre, less a little for rounding, and
        // nearer than 45.
        EXPECT_GE(distance, 9.99f);
        EXPECT_LT(distance, 45.0f);
    }
}

TEST_F(InGameEffectsTest, ABurstAfterAnAwaitedModifierShowsItsSparkles20MsApart)
{
    Qor2::GameNode* layer = AddLayer(0, 0);
    auto* awaited = new Qor2::ModifierDelay(100);
    // The root gets the modifier before the burst is made, since it has to run for the sparkles'
    // wait to end.
    root->AddModifier(awaited, true);
    CreateSparkleBurst(layer, 100.0f, 100.0f, awaited);
    const std::vector<Qor2::Sprite*> sparkles = Children(*layer);
    ASSERT_EQ(sparkles.size(), 40u);
    // -1 marks a sparkle not seen yet, so only its first visible frame is kept. Frames are counted
    // from 1 to match milliseconds. The last of the 40 is due at 100 + 39 * 20 = 880, inside the
    // 1000 frames of the loop.
    std::vector<int32_t> shown(sparkles.size(), -1);
    for (int32_t frame = 0; frame < 1000; ++frame) {
        Run(1);
        for (size_t k = 0; k < sparkles.size(); ++k) {
            if (shown[k] < 0 && sparkles[k]->IsVisible())
                shown[k] = frame + 1;
        }
    }
    EXPECT_EQ(shown[0], 100) << "the first one as the awaited modifier ends";
    // A wait starts in the frame the awaited modifier ends, so it may show a
    // frame early.
    for (size_t k = 1; k < shown.size(); ++k)
        EXPECT_NEAR(shown[k] - shown[0], static_cast<int32_t>(k) * 20, 1) << "sparkle " << k;
    // Starts at 2 because only the first sparkle doesn't go through a wait. If the others are a
    // frame early they are all so, as in 100, 119, 139, and the gaps between them are exactly 20.
    for (size_t k = 2; k < shown.size(); ++k)
        EXPECT_EQ(shown[k] - shown[k - 1], 20) << "sparkle " << k;
}

TEST_F(InGameEffectsTest, ASeededBurstRepeats)
{
    const auto targets = [this] {
        // A layer of its own for each run keeps the first burst's sparkles out of the second one's
        // list.
        Qor2::GameNode* layer = AddLayer(0, 0);
        CreateSparkleBurst(layer, 0.0f, 0.0f, nullptr);
        Run(839);
        std::vector<float> where;
        for (Qor2::Sprite* sparkle : Children(*layer)) {
            where.push_back(sparkle->GetX());
            where.push_back(sparkle->GetY());
        }
        return where;
    };
    Qor2::SetRandomSeed(99, 1);
    const std::vector<float> first = targets();
    // Seeding again right before the second run makes it draw the same numbers from the start, so
    // the positions can be compared exactly.
    Qor2::SetRandomSeed(99, 1);
    EXPECT_EQ(targets(), first);
}

TEST_F(InGameEffectsTest, ARingSendsItsSparklesToTheRadiusOrTwoThirdsOfIt)
{
    Qor2::GameNode* layer = AddLayer(0, 0);
    CreateSparkleRing(layer, 50.0f, 50.0f, 30.0f);
    const std::vector<Qor2::Sprite*> sparkles = Children(*layer);
    ASSERT_EQ(sparkles.size(), 20u);
    Run(699);
    // A frame before the decaying move lands.
    for (Qor2::Sprite* sparkle : sparkles) {
        const float distance = std::hypot(sparkle->GetX() - 50.0f, sparkle->GetY() - 50.0f);
        // For a radius of 30 the two distances are 30 and 20. The 0.2 allows for the bit of way
        // left in the last frame.
        EXPECT_TRUE(std::fabs(distance - 30.0f) < 0.2f || std::fabs(distance - 20.0f) < 0.2f) << distance;
    }
}

TEST_F(InGameEffectsTest, CloudSparklesAppearOnlyOnOpaquePixels)
{
    Qor2::Sprite* node = AddSprite("HALF_OPAQUE", 100, 100);
    // The children's positions count from the anchor, so with it in the centre the picture's left
    // half has negative x, down to -10.
    node->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    for (int i = 0; i < 200; ++i)
        CreateSparkleCloud(node);
    const std::vector<Qor2::Sprite*> sparkles = Children(*node);
    // A cloud that falls on a clear pixel adds no sparkle, so about half of the 200 calls leave
    // one. The bounds are wide because the places are random.
    EXPECT_GT(sparkles.size(), 50u);
    EXPECT_LT(sparkles.size(), 150u);
    for (Qor2::Sprite* sparkle : sparkles) {
        EXPECT_LT(sparkle->GetX(), 0.0f) << "the left half, measured from the centre";
        EXPECT_GE(sparkle->GetX(), -10.0f);
        EXPECT_EQ(sparkle->GetBlendMode(), Qor2::BLEND_MODE_BLEND);
    }
}

TEST_F(InGameEffectsTest, ASpriteLargerThanItsPictureReadsOnlyThePicture)
{
    Qor2::Sprite* node = AddSprite("HALF_OPAQUE", 0, 0);
    // Stretches the sprite well beyond its picture. Sparkles must still be placed by the picture's
    // own pixels, so their positions stay below 10 and don't spread over 400 by 300.
    node->SetSize(400.0f, 300.0f);
    for (int i = 0; i < 100; ++i)
        CreateSparkleCloud(node);
    for (Qor2::Sprite* sparkle : Children(*node)) {
        EXPECT_LT(sparkle->GetX(), 10.0f);
        EXPECT_LT(sparkle->GetY(), 10.0f);
    }
}

TEST_F(InGameEffectsTest, TheHeartLivesItsRandomExtraTimePlus1500Ms)
{
    // Draws the numbers the heart is going to draw, in the same order: the sway, one value not
    // needed here, then the extra time. The middle draw has to be made all the same, or the third
    // would return the wrong number. The match also needs the heart's generator to be at the same
    // starting point, so nothing may draw from it before ShowBigHeart.
    Qor2::Rand reference(2024, 7);
    const int32_t amplitude = reference.RandomInt(0, 15) + 15;
    reference.RandomInt(0, 2);
    const int32_t extra = reference.RandomInt(0, 300);
    Qor2::Sprite* heart = ShowBigHeart(AddLayer(0, 0), 200.0f, 400.0f);
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->GetAnchor().kind, Qor2::ANCHOR_BOTTOM);
    EXPECT_FLOAT_EQ(heart->GetScaleX(), 0.0f);
    float widest = 0.0f;
    const int32_t gone = RunUntil(
        [&] {
            // RunUntil's condition doubles as a probe here, as it sees the heart on its way and
            // not only at its end.
            widest = std::max(widest, std::fabs(heart->GetX() - 200.0f));
            return heart->IsObsolete();
        },
        3000);
    // With an extra time of 120, for example, the heart would be gone after 1620 frames.
    EXPECT_NEAR(gone, extra + 1500, 3);
    EXPECT_LE(widest, static_cast<float>(amplitude) + 0.01f);
    EXPECT_GT(widest, 0.0f) << "it sways";
    EXPECT_LT(heart->GetY(), 400.0f - 70.0f) << "it rose";
}

TEST_F(InGameEffectsTest, ABlinkHighlightBlinksEightTimesAndRemovesItself)
{
    Qor2::Sprite* button = AddSprite("BAR", 50, 50);
    button->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    // Gives the button a child beforehand, so that the check for the first place in the list can
    // tell an insertion in front from one at the end.
    auto* child = new Qor2::Sprite(0.0f, 0.0f, 1.0f, 1.0f);
    button->AddChild(child);
    AddBlinkHighlight(button);
    auto* highlight = dynamic_cast<Qor2::Sprite*>(button->GetFirstChild());
    ASSERT_TRUE(highlight && highlight != child) << "inserted before the button's children";
    EXPECT_FALSE(highlight->IsVisible());
    EXPECT_EQ(highlight->GetBlendMode(), Qor2::BLEND_MODE_ADDITIVE);
    EXPECT_EQ(highlight->GetResourceImage(), button->GetResourceImage());
    EXPECT_FLOAT_EQ(highlight->GetAnchorX(), button->GetAnchorX());
    float brightest = 0.0f;
    const int32_t gone = RunUntil(
        [&] {
            // Alpha counts only while the highlight shows, because between blinks it is hidden and
            // its alpha says nothing about the brightness seen.
            if (highlight->IsVisible())
                brightest = std::max(brightest, highlight->GetAlpha());
            return highlight->IsObsolete();
        },
        3000);
    EXPECT_TRUE(highlight->IsVisible());
    EXPECT_NEAR(brightest, 0.627451f, 1e-4f);
    // Eight blinks of 200 make 1600, with one frame of slack for each blink.
    EXPECT_NEAR(gone, 8 * 200, 8);
}

} // namespace
