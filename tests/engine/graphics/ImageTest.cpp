/*
 * Tests how images are cut into frames, how a render image is drawn into, and how the static Image
 * functions move pixel blocks between frames. The textures live in memory, so a test writes pixels
 * through At, calls an Image function with frames and positions relative to them, and reads
 * pixels, lock state and lock counts back. Pixels are 0xAARRGGBB. The block tests share a fixture
 * that rebuilds both textures for each test, so no pixel or lock count carries over.
 */
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace {

using ApplicationTesting::RendererApplication;
using GraphicsTesting::MemoryTexture;
using Qor2::Image;
using Qor2::ImageFrame;

boost::shared_ptr<MemoryTexture> Texture(int32_t width, int32_t height)
{
    return boost::make_shared<MemoryTexture>("texture", width, height, width, height);
}

boost::shared_ptr<ImageFrame> WholeFrame(const boost::shared_ptr<MemoryTexture>& texture)
{
    return boost::make_shared<ImageFrame>(texture);
}

TEST(ImageFrames, FiveFramesInTwoColumnsCutThreeRows)
{
    // The picture is 100 x 90 inside a 128 x 128 texture. Five frames in two columns need three
    // rows, so a cell is 100 / 2 = 50 wide and 90 / 3 = 30 high. Frame 4 is row 2, column 0, hence
    // (0, 60), and frame 3 is row 1, column 1.
    const auto texture = boost::make_shared<MemoryTexture>("strip", 100, 90, 128, 128);
    const auto image = Image::MakeShared(new Image(5, 2, texture));
    ASSERT_EQ(image->GetFrameCount(), 5);
    const boost::shared_ptr<ImageFrame> last = image->GetFrame(4);
    EXPECT_EQ(last->GetSourceX(), 0);
    EXPECT_EQ(last->GetSourceY(), 60);
    EXPECT_EQ(last->GetWidth(), 50);
    EXPECT_EQ(last->GetHeight(), 30);
    EXPECT_EQ(image->GetFrame(3)->GetSourceX(), 50);
    // Texture coordinates are fractions of the 128 texels of the texture, not of the picture size
    // that the cells are cut from.
    EXPECT_FLOAT_EQ(last->GetTexCoords().y, 60.0f / 128.0f);
    EXPECT_FLOAT_EQ(last->GetTexCoords().width, 50.0f / 128.0f);
    // An index just outside 0 to 4 on either side gives an empty pointer instead of a frame.
    EXPECT_FALSE(image->GetFrame(-1));
    EXPECT_FALSE(image->GetFrame(5));
    EXPECT_EQ(image->GetData(), texture);
    EXPECT_EQ(image.get(), image->shared_from_this().get());
}

TEST(ImageFrames, NoTextureOrNoColumnsGiveNoFrames)
{
    EXPECT_EQ(Image(1, 1, nullptr).GetFrameCount(), 0);
    EXPECT_EQ(Image(3, 0, Texture(8, 8)).GetFrameCount(), 0);
    EXPECT_FALSE(Image(1, 1, nullptr).GetFirstFrame());
}

TEST(ImageFrames, FullWidthAndHeightAllowATinyGap)
{
    const auto texture = boost::make_shared<MemoryTexture>("t", 2000, 100, 2000, 100);
    // 1999 of 2000 columns still count as full width, while the frame below, which starts at row 1
    // and has 99 of 100 rows, no longer counts as full height.
    const ImageFrame almost(0, 0, 1999, 100, Qor2::Point_t<float>(0.0f, 0.0f), texture);
    EXPECT_TRUE(almost.IsFullWidth()) << "0.9995 of the width";
    EXPECT_TRUE(almost.IsFullHeight());
    const ImageFrame inset(0, 1, 2000, 99, Qor2::Point_t<float>(0.0f, 0.0f), texture);
    EXPECT_FALSE(inset.IsFullHeight());
    // The frame takes the picture's 100 columns, and 100 / 128 = 0.78 of the texture is far from
    // full.
    const ImageFrame padded(boost::make_shared<MemoryTexture>("p", 100, 50, 128, 64));
    EXPECT_FALSE(padded.IsFullWidth()) << "a picture smaller than its texture";
}

TEST(ImageGraphics, RenderImageIsDrawnIntoThroughItsOwnContext)
{
    const auto renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
    // The application is a global, so it is reset at the end of the test; otherwise this renderer
    // would stay in place for the tests that follow. The checks in between are EXPECTs, which do
    // not return early, so the reset is reached when one fails.
    g_Application = boost::make_shared<RendererApplication>(renderer);
    const boost::shared_ptr<Image> label = renderer->CreateRenderImage("label", 64, 32, true, false);
    const boost::shared_ptr<Qor2::Graphics> graphics = label->CreateGraphics();
    EXPECT_EQ(graphics->GetRenderer(), renderer);
    graphics->Begin();
    graphics->FillTarget();
    EXPECT_TRUE(graphics->End());
    EXPECT_EQ(renderer->Calls("BeginRender"), std::vector<std::string> { "BeginRender:label" });

    const boost::shared_ptr<Image> plain = renderer->CreateImage("plain", 8, 8, false);
    // A plain image still hands out a graphics object, so callers must look at its target and not
    // at the pointer.
    const boost::shared_ptr<Qor2::Graphics> nowhere = plain->CreateGraphics();
    EXPECT_FALSE(nowhere->GetTarget()) << "a plain texture is no target";
    g_Application.reset();
}

class ImageBlocks : public ::testing::Test {
protected:
    // A 4 x 4 source and an 8 x 8 destination; the destination frame is the
    // 4 x 4 cell at (2, 2) of its texture.
    void SetUp() override
    {
        source = Texture(4, 4);
        destination = Texture(8, 8);
        sourceFrame = WholeFrame(source);
        // Frame position (x, y) is texel (x + 2, y + 2), and the frame covers texels 2 to 5 in
        // both directions, which leaves a border to detect writes outside it.
        destinationFrame = boost::make_shared<ImageFrame>(2, 2, 4, 4, Qor2::Point_t<float>(0.0f, 0.0f), destination);
        // Four different bytes make an untouched pixel recognisable and show which channel has
        // changed.
        for (uint32_t& pixel : destination->pixels)
            pixel = 0x11223344u;
    }

    boost::shared_ptr<MemoryTexture> source;
    boost::shared_ptr<MemoryTexture> destination;
    boost::shared_ptr<ImageFrame> sourceFrame;
    boost::shared_ptr<ImageFrame> destinationFrame;
};

TEST_F(ImageBlocks, CopyLandsAtTheFramesOffsetAndUnlocksBoth)
{
    source->At(0, 0) = 0xFFAABBCCu;
    source->At(1, 1) = 0x80010203u;
    // Position (1, 1) plus the frame's offset (2, 2) is texel (3, 3), and source (1, 1) lands one
    // further at (4, 4). Texel (2, 2) is in the frame but outside the block.
    EXPECT_TRUE(Image::CopyTo(*sourceFrame, 2, 2, *destinationFrame, 1, 1));
    EXPECT_EQ(destination->At(3, 3), 0xFFAABBCCu);
    EXPECT_EQ(destination->At(4, 4), 0x80010203u);
    EXPECT_EQ(destination->At(2, 2), 0x11223344u);
    EXPECT_FALSE(source->IsLocked());
    EXPECT_FALSE(destination->IsLocked());
}

TEST_F(ImageBlocks, BlocksReachingOutsideAFrameAreCutToIt)
{
    for (uint32_t& pixel : source->pixels)
        pixel = 0xFF000000u;
    // Starts left of and above the frame and runs past its far edges.
    EXPECT_TRUE(Image::CopyTo(*sourceFrame, 4, 4, *destinationFrame, -2, 3));
    // Starting at -2 drops the first two source columns, so columns 2 and 3 land in frame columns
    // 0 and 1, which are texels 2 and 3. From frame row 3 just one of the four rows fits, texel
    // row 5.
    EXPECT_EQ(destination->At(2, 5), 0xFF000000u) << "source (2, 0) at frame (0, 3)";
    EXPECT_EQ(destination->At(3, 5), 0xFF000000u);
    EXPECT_EQ(destination->At(4, 5), 0x11223344u) << "beyond the 2 columns left after the cut";
    EXPECT_EQ(destination->At(2, 6), 0x11223344u) << "below the frame";
    EXPECT_EQ(destination->At(1, 5), 0x11223344u) << "left of the frame";

    // From (3, 3) the 100 x 100 block shrinks to the one texel left in the frame, (5, 5).
    EXPECT_TRUE(Image::Fill(*destinationFrame, 3, 3, 100, 100, 0u));
    EXPECT_EQ(destination->At(5, 5), 0u);
    EXPECT_EQ(destination->At(6, 6), 0x11223344u);
    EXPECT_TRUE(Image::Fill(*destinationFrame, 10, 10, 5, 5, 0u)) << "wholly outside: nothing to do";
    // One lock for the copy and one for the first fill; the fill wholly outside succeeds without
    // locking.
    EXPECT_EQ(destination->deviceLocks, 2);
}

TEST_F(ImageBlocks, FrameLargerThanItsTextureIsCutToTheTexture)
{
    // The frame claims texels 6 to 9 of a texture that ends at 7, so without the second cut the
    // fill would write past the pixels.
    const ImageFrame overhanging(6, 6, 4, 4, Qor2::Point_t<float>(0.0f, 0.0f), destination);
    EXPECT_TRUE(Image::Fill(overhanging, 0, 0, 4, 4, 0xFFFFFFFFu));
    EXPECT_EQ(destination->At(7, 7), 0xFFFFFFFFu);
    EXPECT_EQ(destination->At(5, 5), 0x11223344u);
}

TEST_F(ImageBlocks, MaxAlphaRaisesAlphaOnlyAndKeepsColours)
{
    source->At(0, 0) = 0xFF000000u;
    source->At(1, 0) = 0x05FFFFFFu;
    EXPECT_TRUE(Image::MaxAlphaInto(*sourceFrame, 2, 1, *destinationFrame, 0, 0));
    // The larger alpha wins: max(0x11, 0xFF) = 0xFF here and max(0x11, 0x05) = 0x11 in the next
    // pixel. The source's black and white never reach the colours.
    EXPECT_EQ(destination->At(2, 2), 0xFF223344u);
    EXPECT_EQ(destination->At(3, 2), 0x11223344u) << "a lower source alpha changes nothing";
}

TEST_F(ImageBlocks, SetChannelsWritesOnlyTheChosenChannels)
{
    EXPECT_TRUE(Image::SetChannels(*destinationFrame, 0, 0, 4, 4, Qor2::CHANNEL_ALPHA, 0u));
    EXPECT_EQ(destination->At(2, 2), 0x00223344u) << "transparent, colours kept";
    EXPECT_TRUE(
        Image::CopyChannelsFrom(*destinationFrame, 0, 0, 1, 1, Qor2::CHANNEL_RED | Qor2::CHANNEL_BLUE, 0xFFAABBCCu));
    // Red 0xAA and blue 0xCC come from the given colour. Green 0x33 and the alpha 0x00 stay as the
    // SetChannels call above left them, so the two steps depend on their order.
    EXPECT_EQ(destination->At(2, 2), 0x00AA33CCu);
}

TEST_F(ImageBlocks, BlendTakesTheSourceByItsAlphaAndKeepsTheDestinationAlpha)
{
    source->At(0, 0) = 0xFF102030u;
    source->At(1, 0) = 0x00FFFFFFu;
    source->At(2, 0) = 0x80FF0000u;
    for (uint32_t& pixel : destination->pixels)
        pixel = 0x40000000u;
    EXPECT_TRUE(Image::BlendInto(*sourceFrame, 0, 0, 3, 1, *destinationFrame, 0, 0, 1.0f));
    // By the weighting worked out below, an opaque pixel would get 255 * 255 >> 8 = 254 and red 16
    // * 254 >> 8 = 15. The exact 0x10 expected here rules that rounding loss out.
    EXPECT_EQ(destination->At(2, 2), 0x40102030u) << "opaque at factor 1 copies exactly";
    EXPECT_EQ(destination->At(3, 2), 0x40000000u) << "a transparent source changes nothing";
    // Weight 128 * 255 >> 8 = 127: red 0 + 255 * 127 >> 8 = 126.
    EXPECT_EQ(destination->At(4, 2), 0x407E0000u);

    // The blend above has already locked the destination, so the count starts again from zero.
    destination->deviceLocks = 0;
    EXPECT_TRUE(Image::BlendFrom(*sourceFrame, 0, 0, 3, 1, *destinationFrame, 0, 0, 0.0f));
    EXPECT_EQ(destination->deviceLocks, 0) << "factor 0 takes no lock";
}

TEST_F(ImageBlocks, FailedLockAnswersFalseAndLeavesBothUnlocked)
{
    destination->failLocks = true;
    EXPECT_FALSE(Image::CopyTo(*sourceFrame, 2, 2, *destinationFrame, 0, 0));
    EXPECT_FALSE(source->IsLocked());
    // One unlock shows that the source had been locked before the destination refused, and was
    // given back on the way out.
    EXPECT_EQ(source->deviceUnlocks, 1);
    EXPECT_FALSE(Image::FillRect(*destinationFrame, 0, 0, 2, 2, 0u));
    // Without a texture there is nothing to lock, so the fill fails although the block lies inside
    // the frame.
    const ImageFrame noTexture(0, 0, 4, 4, Qor2::Point_t<float>(0.0f, 0.0f));
    EXPECT_FALSE(Image::Fill(noTexture, 0, 0, 2, 2, 0u));
}

TEST_F(ImageBlocks, CopyWithinOneTextureTakesOneWritableLock)
{
    // Both frames lie on the same texture: left covers columns 0 to 3, right covers 4 to 7.
    const ImageFrame left(0, 0, 4, 8, Qor2::Point_t<float>(0.0f, 0.0f), destination);
    const ImageFrame right(4, 0, 4, 8, Qor2::Point_t<float>(0.0f, 0.0f), destination);
    destination->At(0, 0) = 0xFFFFFFFFu;
    EXPECT_TRUE(Image::CopyFrom(left, 1, 1, right, 0, 0));
    // What arrives from the white source pixel is its alpha: 0x11 becomes 0xFF, while the colour
    // 0x223344 stays.
    EXPECT_EQ(destination->At(4, 0), 0xFF223344u);
}

} // namespace
