/*
 * Checks a sprite that reveals its source image through a mask and a threshold, and the helpers
 * that read point lists into movement paths. The sprite tests draw into textures in memory, then
 * read back which overlay pixels show and how often the overlay texture was locked. The path tests
 * build a property list of points, read it into a polygon and, where a node is given, run the game
 * clock to see it move. A last test covers the duration computed from a difference of two values.
 */
#include "game/shell/MovePaths.h"
#include "game/shell/ThresholdSprite.h"

#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/Mask.h"
#include "game/shell/ResourceLookup.h"
#include "tests/game/shell/KitTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ThresholdSpriteTest : public KitTesting::KitFixture {
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        m_Application->GetRecordingRenderer().MakeBackBuffer(64, 48);
    }

    // Builds the sprite with its mask first and then the overlay made from the RING image. The 10
    // is the width of the band in mask levels, as the band case of Reveal shows.
    Qor2::SmartPtr<ThresholdSprite> MakeRing(bool band, const char* mask = "RING_MASK")
    {
        Qor2::SmartPtr<ThresholdSprite> ring = new ThresholdSprite(band, 10.0f);
        ring->SetThresholdImage(FindMask(mask, "scenegame"));
        CreateThresholdOverlay(ring.Get(), FindImage("RING", "scenegame"));
        return ring;
    }

    void Draw(ThresholdSprite& ring) { ring.Render(*m_Application->GetRenderer()->GetDefaultGraphics()); }

    // The cast is unchecked: it holds only while the image's data is a MemoryTexture.
    static GraphicsTesting::MemoryTexture& OverlayTexture(const ThresholdSprite& ring)
    {
        return static_cast<GraphicsTesting::MemoryTexture&>(*ring.GetResourceImage()->GetData());
    }

    // The mask levels (x + 16 y) of the pixels the overlay shows; each shown
    // pixel must be the source's.
    static std::vector<int> ShownLevels(const ThresholdSprite& ring)
    {
        const boost::shared_ptr<Qor2::ImageFrame> overlay = ring.GetResourceImage()->GetFirstFrame();
        const boost::shared_ptr<Qor2::ImageFrame> source = ring.GetSourceImage()->GetFirstFrame();
        std::vector<int> levels;
        // Pixel addresses are read only between Lock and Unlock, so both images stay locked for
        // the whole comparison.
        overlay->GetData()->Lock(true);
        source->GetData()->Lock(true);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // A pixel of 0 counts as hidden, so the source must have no such pixel where one
                // is expected to show.
                const uint32_t pixel = *overlay->GetPixelAddress(x, y);
                if (pixel == 0)
                    continue;
                EXPECT_EQ(pixel, *source->GetPixelAddress(x, y)) << x << ", " << y;
                // The level follows from the position alone, which fits a 16 by 16 mask that rises
                // by one per pixel: x 14, y 7 gives 126.
                levels.push_back(x + 16 * y);
            }
        }
        source->GetData()->Unlock();
        overlay->GetData()->Unlock();
        return levels;
    }

    // Both ends are included; an end below the start, as in 0 to -1, gives an empty list.
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> levels;
        for (int level = from; level <= to; ++level)
            levels.push_back(level);
        return levels;
    }
};

// first and last are the lowest and highest mask levels expected to show, both included.
struct RevealCase {
    const char* name;
    bool band;
    float threshold;
    int first, last;
};

class Reveal : public ThresholdSpriteTest, public ::testing::WithParamInterface<RevealCase> { };

TEST_P(Reveal, ShowsTheSourceWhereTheMaskLiesBelowTheThreshold)
{
    const RevealCase& c = GetParam();
    Qor2::SmartPtr<ThresholdSprite> ring = MakeRing(c.band);
    ASSERT_TRUE(ring->GetResourceImage());
    EXPECT_EQ(ring->GetResourceImage()->GetWidth(), 16);
    EXPECT_FLOAT_EQ(ring->GetWidth(), 16.0f);
    ring->SetThreshold(c.threshold);
    Draw(*ring);
    EXPECT_EQ(ShownLevels(*ring), Range(c.first, c.last));
}

INSTANTIATE_TEST_SUITE_P(ThresholdSprite, Reveal,
    ::testing::Values(RevealCase { "NothingAtZero", false, 0.0f, 0, -1 },
        RevealCase { "AllButTheNeverShownLevelAtOne", false, 1.0f, 0, 254 },
        RevealCase { "AboveOneCountsAsOne", false, 7.0f, 0, 254 },
        RevealCase { "BelowLevel127AtAHalf", false, 0.5f, 0, 126 },
        RevealCase { "ABandOfTenBelowLevel127", true, 0.5f, 118, 126 }),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

TEST_F(ThresholdSpriteTest, TheOverlayIsRebuiltOnlyForANewLevelOrSource)
{
    Qor2::SmartPtr<ThresholdSprite> ring = MakeRing(false);
    ring->SetThreshold(0.5f);
    Draw(*ring);
    EXPECT_EQ(OverlayTexture(*ring).deviceLocks, 1);
    ring->SetThreshold(0.5f);
    Draw(*ring);
    // 0.501 times 255 is 127.8 and still level 127, so the overlay must stay as it is; 0.6 gives
    // about 153 and has to rebuild it.
    ring->SetThreshold(0.501f);
    Draw(*ring);
    EXPECT_EQ(OverlayTexture(*ring).deviceLocks, 1) << "the same threshold, then the same level";
    ring->SetThreshold(0.6f);
    Draw(*ring);
    EXPECT_EQ(OverlayTexture(*ring).deviceLocks, 2);

    // Holding the first image keeps it alive, so a new overlay cannot get the same address and
    // pass for the old one.
    const boost::shared_ptr<Qor2::Image> first = ring->GetResourceImage();
    CreateThresholdOverlay(ring.Get(), FindImage("RING", "scenegame"));
    EXPECT_EQ(ring->GetResourceImage(), first) << "the same source keeps its overlay";
    CreateThresholdOverlay(ring.Get(), FindImage("HEART_AS_RING", "scenegame"));
    ASSERT_NE(ring->GetResourceImage(), first);
    EXPECT_FLOAT_EQ(ring->GetWidth(), 16.0f);
    EXPECT_FLOAT_EQ(ring->GetHeight(), 14.0f);
    Draw(*ring);
    // The count is 1 again because the new overlay has its own texture with its own counter.
    EXPECT_EQ(OverlayTexture(*ring).deviceLocks, 1) << "a new source is revealed at the level already set";
}

TEST_F(ThresholdSpriteTest, AMaskThatCannotCoverTheSourceShowsNothing)
{
    for (const char* mask : { "SMALL_MASK", "RING_BITS", "NO_SUCH_MASK" }) {
        m_Log.clear();
        Qor2::SmartPtr<ThresholdSprite> ring = MakeRing(false, mask);
        // With a mask that fits, this threshold would show 255 pixels, so an empty result comes
        // from the mask.
        ring->SetThreshold(1.0f);
        Draw(*ring);
        EXPECT_TRUE(ShownLevels(*ring).empty()) << mask;
        EXPECT_TRUE(LogContains("nothing shows")) << mask;
        m_Log.clear();
        // A different threshold gives the sprite a new level to draw, and the cleared log shows
        // whether the message is repeated.
        ring->SetThreshold(0.5f);
        Draw(*ring);
        EXPECT_FALSE(LogContains("nothing shows")) << "told once: " << mask;
    }
}

boost::shared_ptr<Qor2::PropertyVector> Points(const std::vector<std::pair<const char*, const char*>>& xy)
{
    auto points = boost::make_shared<Qor2::PropertyVector>("points");
    for (const auto& point : xy) {
        const auto node = points->AddNode("", "Point");
        node->AddValue(new Qor2::PropertyValue("x", point.first, true));
        node->AddValue(new Qor2::PropertyValue("y", point.second, true));
    }
    // The list ends with a plain value instead of a point node. The readers have to skip it, which
    // the exact point counts in the tests confirm.
    points->AddValue(new Qor2::PropertyValue("", "not a point", true));
    return points;
}

TEST_F(ThresholdSpriteTest, APathWithoutDurationTakesItsLengthTimesTheSpeed)
{
    auto* flake = new Qor2::GameNode("flake");
    root->AddChild(flake);
    // The length is 300 + 200 = 500, and times 2.0 that makes 1000 ms; the 0 is the missing
    // duration.
    const Qor2::SmartPtr<Qor2::PolygonF> path
        = ReadPolygonPath(flake, 2.0f, 0, false, Points({ { "0", "0" }, { "300", "0" }, { "300", "200.0" } }));
    ASSERT_EQ(path->GetPointCount(), 3);
    EXPECT_FALSE(path->IsClosed());
    EXPECT_FLOAT_EQ(path->GetLength(), 500.0f);
    ASSERT_EQ(flake->GetModifiers().size(), 1u);
    const auto* move = dynamic_cast<const Qor2::ModifierFraction*>(flake->GetModifiers()[0].Get());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->GetDuration(), 1000);
    EXPECT_TRUE(move->HasOption(Qor2::MODIFIER_BLOCKING));
    // Half the time covers 250 of the 500 units, which is still on the first, horizontal leg.
    Run(500);
    EXPECT_NEAR(flake->GetX(), 250.0f, 0.01f);
    Run(500);
    EXPECT_FLOAT_EQ(flake->GetX(), 300.0f);
    EXPECT_FLOAT_EQ(flake->GetY(), 200.0f) << "an open path ends on its last point";
}

TEST_F(ThresholdSpriteTest, ASmoothedPathCurvesThroughItsPoints)
{
    const Qor2::SmartPtr<Qor2::PolygonF> path
        = ReadPolygonPath(nullptr, 1.0f, 700, true, Points({ { "0", "0" }, { "100", "50" }, { "200", "0" } }));
    // Two segments of 30 steps and the starting point make 61 points, so points 30 and 60 fall on
    // the given ones.
    ASSERT_EQ(path->GetPointCount(), 2 * 30 + 1);
    EXPECT_FLOAT_EQ(path->GetPoint(30).x, 100.0f);
    EXPECT_FLOAT_EQ(path->GetPoint(30).y, 50.0f);
    EXPECT_FLOAT_EQ(path->GetPoint(60).x, 200.0f);
    // Half-way along the first segment the curve has not reached the straight
    // line's middle (50, 25): it leaves the first point slowly and bends.
    EXPECT_LT(path->GetPoint(15).x, 45.0f);
    // Each straight segment is the root of 100² + 50², about 111.8 long.
    EXPECT_GT(path->GetLength(), 2.0f * 111.8f) << "longer than the two straight segments";
}

// A difference of 1.5 gives 450 ms in either direction. The last case is far beyond 32 bits and
// has to stop at the largest value instead of overflowing.
TEST(MoveDuration, Takes300MsPerUnitOfDifference)
{
    EXPECT_EQ(CalcMoveDuration(2.0f, 0.5f), 450);
    EXPECT_EQ(CalcMoveDuration(0.5f, 2.0f), 450);
    EXPECT_EQ(CalcMoveDuration(0.3f, 0.3f), 0);
    EXPECT_EQ(CalcMoveDuration(0.0f, 1e30f), INT32_MAX);
}

} // namespace
