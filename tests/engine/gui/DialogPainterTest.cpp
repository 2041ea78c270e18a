/*
 * Tests the painter that builds a dialog's frame from a set of pictures around a filled centre.
 * One group makes painters through the object factory and checks size fitting, definition keys,
 * picture fetching and whole paints; the other calls the static tiling functions directly with
 * small images. Pixels are checked by drawing through an Image and reading the memory texture
 * behind it. The expected sizes rest on test pictures with corners 16 wide and edge tiles 10 wide.
 * A successful paint clears the painter's dirty state, a failed one leaves it set.
 */
#include "tests/engine/gui/DialogTestSupport.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/gui/DialogPainter.h"

#include <gtest/gtest.h>

namespace {

using DialogTesting::DialogFixture;
using GraphicsTesting::MemoryTexture;
using Qor2::DialogPainter;
using Qor2::Image;

struct Canvas {
    boost::shared_ptr<MemoryTexture> texture;
    boost::shared_ptr<Image> image;
};

Canvas MakeCanvas(int32_t width, int32_t height, uint32_t fill = 0)
{
    Canvas canvas;
    canvas.texture = boost::make_shared<MemoryTexture>("canvas", width, height, width, height);
    for (uint32_t& pixel : canvas.texture->pixels)
        pixel = fill;
    canvas.image = Image::MakeShared(new Image(1, 1, canvas.texture));
    return canvas;
}

class Painters : public DialogFixture {
protected:
    boost::shared_ptr<DialogPainter> MakePainter(
        const std::vector<std::pair<std::string, std::string>>& keys = {}, int pieces = 9)
    {
        // The cast yields null if the factory made no DialogPainter. By default nine pieces are
        // named; a smaller count leaves the later ones without a picture.
        return boost::dynamic_pointer_cast<DialogPainter>(
            m_Application->GetObjectFactory()->CreateShared(PainterDefinition(keys, pieces)));
    }
};

TEST_F(Painters, SizesAreRoundedUpToWholeEdgeTiles)
{
    const auto painter = MakePainter();
    ASSERT_TRUE(painter) << "the factory's \"DialogPainter\"";
    // The corners take 32 and the rest is rounded up to tiles of 10: 100 leaves 68, so 7 tiles and
    // 102; 500.5 leaves 468.5, so 47 tiles and 502.
    EXPECT_FLOAT_EQ(painter->FitWidth(100.0f), 102.0f) << "16 + 16 + 7 tiles of 10";
    EXPECT_FLOAT_EQ(painter->FitHeight(100.0f), 102.0f);
    EXPECT_FLOAT_EQ(painter->FitWidth(20.0f), 32.0f) << "never less than the corners";
    EXPECT_FLOAT_EQ(painter->FitWidth(112.0f), 112.0f) << "already whole tiles";
    EXPECT_FLOAT_EQ(painter->FitWidth(500.5f), 502.0f);

    const auto bare = boost::make_shared<DialogPainter>(nullptr);
    EXPECT_FLOAT_EQ(bare->FitWidth(100.0f), 100.0f) << "without pictures the request stands";
    EXPECT_FLOAT_EQ(bare->FitHeight(37.5f), 37.5f);
}

TEST_F(Painters, DefinitionKeys)
{
    const auto painter
        = MakePainter({ { "centercolor", "#FF0000" }, { "centeralpha", "0.5" }, { "clearcolor", "0x00FF00" },
                          { "offsetleft", "5" }, { "centerimages", "true" } },
            4);
    ASSERT_TRUE(painter);
    EXPECT_EQ(painter->GetSection(), "frame");
    EXPECT_TRUE(painter->IsDirty());
    ASSERT_EQ(painter->GetImageNameCount(), 4);
    EXPECT_TRUE(painter->GetImage(3));
    EXPECT_FALSE(painter->GetImage(4)) << "only four names";
    EXPECT_FALSE(painter->GetImage(8));
    EXPECT_TRUE(painter->AreCenterImagesCentered());
    EXPECT_FLOAT_EQ(painter->GetCenterColor().red, 1.0f);
    EXPECT_FLOAT_EQ(painter->GetCenterColor().alpha, 0.5f);
    EXPECT_FLOAT_EQ(painter->GetClearColor().green, 1.0f);
    EXPECT_FLOAT_EQ(painter->GetClearColor().alpha, 1.0f) << "only red, green and blue are read";
    // One offset key is enough to create the margins, and the sides without a key stay 0. With no
    // offset key the pointer is null, which callers must allow for.
    ASSERT_TRUE(painter->GetMargins());
    EXPECT_EQ(painter->GetMargins()->left, 5);
    EXPECT_EQ(painter->GetMargins()->right + painter->GetMargins()->top + painter->GetMargins()->bottom, 0);

    EXPECT_FALSE(MakePainter()->GetMargins()) << "no offset key, no margins";
}

TEST_F(Painters, PicturesAreFetchedOnceUntilTheSectionChanges)
{
    const auto painter = MakePainter({}, 1);
    ASSERT_TRUE(painter);
    // The missing name goes in before the first GetImage, which is when the fetch happens. Its
    // null result is remembered as well, so a corrected name has no effect until
    // SetImagesLoaded(false) allows another fetch.
    painter->SetImageName(0, "piece_missing");
    EXPECT_FALSE(painter->GetImage(0)) << "a missing picture leaves the piece out";
    painter->SetImageName(0, "piece0");
    EXPECT_FALSE(painter->GetImage(0)) << "fetched once: the new name waits for a new fetch";
    painter->SetImagesLoaded(false);
    EXPECT_TRUE(painter->GetImage(0));
    EXPECT_FALSE(painter->GetImage(-1));
}

TEST(DialogPainterTiling, CentredTilesShareTheOverhang)
{
    // Four tiles of 30 cover 120, which is 20 more than 100, and half of that is moved in front of
    // the area. For 101 the excess is 19, and -9.5 becomes -9.
    EXPECT_EQ(DialogPainter::FirstTileOffset(100, 30, true), -10) << "4 tiles overhang 20";
    EXPECT_EQ(DialogPainter::FirstTileOffset(100, 30, false), 0);
    EXPECT_EQ(DialogPainter::FirstTileOffset(90, 30, true), 0);
    EXPECT_EQ(DialogPainter::FirstTileOffset(101, 30, true), -9) << "halves truncate toward zero";
}

// A 30-wide tile whose first column is marked: the marks show where tiles
// start on a 120-wide target whose area begins at x = 10.
TEST(DialogPainterTiling, TilesStartAndAreCutWhereTheAreaSays)
{
    const Canvas tile = MakeCanvas(30, 1, 0xFF0000FFu);
    tile.texture->At(0, 0) = 0xFFFF0000u;
    struct Case {
        bool centered;
        std::vector<int> marks;
        int firstPainted;
    };
    // Plain tiles start at 10 and then 30 apart. Centred ones begin 10 earlier, at 0, by the
    // offset checked above. Either way the fourth tile is cut where the area ends, at 10 + 100, so
    // the last painted column is 109.
    for (const Case& c : { Case { false, { 10, 40, 70, 100 }, 10 }, Case { true, { 0, 30, 60, 90 }, 0 } }) {
        const Canvas target = MakeCanvas(120, 1);
        DialogPainter::DrawImageArea(*target.image, 10, 0, 100, 1, c.centered, *tile.image);
        std::vector<int> marks;
        int firstPainted = -1;
        int lastPainted = -1;
        for (int x = 0; x < 120; ++x) {
            if (target.texture->At(x, 0) == 0xFFFF0000u)
                marks.push_back(x);
            if (target.texture->At(x, 0) != 0) {
                lastPainted = x;
                if (firstPainted < 0)
                    firstPainted = x;
            }
        }
        EXPECT_EQ(marks, c.marks) << (c.centered ? "centred" : "plain");
        EXPECT_EQ(firstPainted, c.firstPainted) << "a centred first tile is drawn whole, before the area";
        EXPECT_EQ(lastPainted, 109) << "the last tile is cut at the area's right side";
    }
}

TEST(DialogPainterTiling, EmptyTilesAndAreasDrawNothing)
{
    const Canvas target = MakeCanvas(8, 8);
    // An image without frames offers no tile to step by, and a width of -4 leaves no area to fill;
    // both calls must return with the canvas untouched.
    const boost::shared_ptr<Image> empty
        = Image::MakeShared(new Image(Qor2::QorVector<boost::shared_ptr<Qor2::ImageFrame>>()));
    DialogPainter::DrawImageArea(*target.image, 0, 0, 8, 8, true, *empty);
    const Canvas tile = MakeCanvas(2, 2, 0xFFFFFFFFu);
    DialogPainter::DrawImageArea(*target.image, 0, 0, -4, 8, false, *tile.image);
    for (uint32_t pixel : target.texture->pixels)
        EXPECT_EQ(pixel, 0u);
}

TEST(DialogPainterTiling, TilesCompositeByTheirAlpha)
{
    const Canvas target = MakeCanvas(2, 1, 0x00000000u);
    target.texture->At(1, 0) = 0xFF0000FFu;
    const Canvas tile = MakeCanvas(1, 1, 0x80FF0000u);
    // A tile alpha of 0x80 is about half, so over opaque blue the red comes out near 0x80, within
    // 2 for rounding, while the alpha keeps the larger of the two values.
    DialogPainter::DrawImageArea(*target.image, 0, 0, 2, 1, false, *tile.image);
    EXPECT_EQ(target.texture->At(0, 0) >> 24, 0x80u) << "alpha raised to the tile's";
    EXPECT_EQ(target.texture->At(1, 0) >> 24, 0xFFu) << "a higher alpha stays";
    const uint32_t red = (target.texture->At(1, 0) >> 16) & 0xFF;
    EXPECT_NEAR(static_cast<int>(red), 0x80, 2) << "colour blended by the tile's alpha";
}

struct PixelCase {
    const char* what;
    int x;
    int y;
    int piece;
};

TEST_F(Painters, PixelsOfAFullFrame)
{
    const auto painter = MakePainter();
    ASSERT_TRUE(painter);
    // 52 is two corners of 16 plus two edge tiles of 10, so the near corners end at 15 and the far
    // ones start at 36, and several probes sit right on those limits. The odd fill colour makes an
    // unpainted pixel show up.
    const Canvas canvas = MakeCanvas(52, 52, 0x12345678u);
    ASSERT_TRUE(painter->Paint(canvas.image));
    EXPECT_FALSE(painter->IsDirty());
    EXPECT_EQ(canvas.texture->deviceLocks, 1) << "one lock around the whole paint";
    for (const PixelCase& c :
        { PixelCase { "top-left", 0, 0, 0 }, PixelCase { "top edge", 20, 0, 1 }, PixelCase { "top-right", 51, 15, 2 },
            PixelCase { "left edge", 0, 20, 3 }, PixelCase { "centre", 26, 26, 4 },
            PixelCase { "right edge", 51, 30, 5 }, PixelCase { "bottom-left", 15, 51, 6 },
            PixelCase { "bottom edge", 30, 51, 7 }, PixelCase { "bottom-right", 36, 36, 8 } })
        EXPECT_EQ(canvas.texture->At(c.x, c.y), kPieceColors[c.piece]) << c.what;
}

TEST_F(Painters, CentreColourAndTransparentClearWhereNoPieceLies)
{
    const auto painter = MakePainter({ { "centercolor", "#FF0000" }, { "centeralpha", "0.5" },
                                         { "clearcolor", "#00FF00" }, { "offsetleft", "20" }, { "offsettop", "20" } },
        1);
    ASSERT_TRUE(painter);
    // The margins start the centre at (20, 20), and it reaches the far sides, where they are 0.
    // The only piece covers 0 to 15, so (18, 5) belongs to neither and is cleared. On an opaque
    // white canvas, an alpha of 0 there proves replacement rather than blending.
    const Canvas canvas = MakeCanvas(40, 40, 0xFFFFFFFFu);
    ASSERT_TRUE(painter->Paint(canvas.image));
    EXPECT_EQ(canvas.texture->At(30, 30), 0x80FF0000u) << "centre: red at alpha 0.5, alpha overwritten";
    EXPECT_EQ(canvas.texture->At(39, 39), 0x80FF0000u);
    EXPECT_EQ(canvas.texture->At(5, 5), kPieceColors[0]) << "the one corner";
    EXPECT_EQ(canvas.texture->At(18, 5), 0x0000FF00u) << "clear: the clear colour at alpha 0";
    EXPECT_EQ(canvas.texture->At(5, 30), 0x0000FF00u);
}

TEST_F(Painters, AFailedLockLeavesThePainterDirty)
{
    const auto painter = MakePainter();
    const Canvas canvas = MakeCanvas(52, 52);
    // Paint must report the failure and stay dirty, so that a later call still knows there is work
    // to do. A null image is refused the same way.
    canvas.texture->failLocks = true;
    EXPECT_FALSE(painter->Paint(canvas.image));
    EXPECT_TRUE(painter->IsDirty());
    EXPECT_FALSE(painter->Paint(boost::shared_ptr<Image>()));
}

TEST_F(Painters, RenderTargetsArePaintedThroughADrawingContext)
{
    const auto painter = MakePainter();
    const boost::shared_ptr<Image> picture = m_Application->renderer->CreateRenderImage("target", 52, 52, true, false);
    ASSERT_TRUE(picture && Image::GetRenderTarget(picture->GetData()));
    ASSERT_TRUE(painter->Paint(picture));
    EXPECT_FALSE(painter->IsDirty());
    std::vector<int32_t> modes;
    for (const GraphicsTesting::DrawnSlice& drawn : m_Application->renderer->drawnSlices) {
        // Slices without vertices draw nothing and would blur which blend mode came first and
        // last.
        if (!drawn.vertices.empty())
            modes.push_back(drawn.slice.blendMode);
    }
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front(), Qor2::BLEND_MODE_COPY_COLOR) << "the centre replaces what is there";
    EXPECT_EQ(modes.back(), Qor2::BLEND_MODE_6) << "the frame blends over it";
    EXPECT_EQ(m_Application->renderer->Calls("BeginRender"), std::vector<std::string> { "BeginRender:target" });
}

} // namespace
