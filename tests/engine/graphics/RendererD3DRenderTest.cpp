/*
 * Draws small scenes through the Direct3D renderer and checks the pixels that come out. A test
 * starts the renderer, wraps a texture in a frame, draws it inside Frame and reads the back buffer
 * or the window afterwards. Single pixels are checked where the expected colour follows from the
 * geometry, and golden pictures cover the edges and filtering in between. Later tests keep one
 * scene and draw it repeatedly while the device, a texture or a render image changes underneath,
 * so a stale binding or a part left undrawn shows up as a wrong pixel.
 */
#include "tests/engine/graphics/RenderTestSupport.h"

#include "engine/graphics/GraphicsSettings.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Polygon.h"
#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/RenderTarget.h"
#include "platform/SoftDevice.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace {

using GraphicsTesting::Drawable;
using RenderTesting::FrameOf;
using RenderTesting::NearPixel;
using RenderTesting::Picture;
using RenderTesting::QuadrantTexel;
using RenderTesting::WindowPixel;

// Linear filtering and 8-bit blending leave a step or two between runs of
// the same arithmetic; anything beyond is a different picture.
constexpr int kTolerance = 2;

using RendererD3DRender = RenderTesting::RendererD3DFixture;

TEST_F(RendererD3DRender, ScaledRotatedAndFlippedPicture)
{
    Start();
    const auto frame = FrameOf(MakeTexture(8, 8, QuadrantTexel));
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        Drawable plain(frame, 2.0f, 2.0f);
        Draw(graphics, plain);
        Drawable turned(frame, 40.0f, 6.0f);
        turned.SetScale(2.0f);
        turned.SetRotation(static_cast<float>(M_PI / 2));
        turned.SetFlipHorizontal(true);
        Draw(graphics, turned);
    }));
    const Picture picture = BackBuffer();
    ASSERT_EQ(picture.width, kWidth);
    // The plain picture lands texel for texel.
    EXPECT_TRUE(NearPixel(picture.At(2, 2), 0xFFFF0000, 0));
    // The sprite starts at (2, 2), so pixel (9, 9) shows texel (7, 7), the far corner of the white
    // quadrant.
    EXPECT_TRUE(NearPixel(picture.At(9, 9), 0xFFFFFFFF, 0));
    EXPECT_TRUE(NearPixel(picture.At(0, 0), kBackground, 0));
    EXPECT_TRUE(MatchesGolden("scaled_rotated_flipped", picture, kTolerance));
}

TEST_F(RendererD3DRender, PictureClippedByADiamond)
{
    Start();
    const auto frame = FrameOf(MakeTexture(8, 8, QuadrantTexel));
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        // The diamond is centred on (32, 24) and reaches 20 pixels each way, so a point is inside
        // while its horizontal and vertical distances from the centre add up to 20 or less.
        Qor2::PolygonF diamond;
        diamond.AddPoint(32.0f, 4.0f);
        diamond.AddPoint(52.0f, 24.0f);
        diamond.AddPoint(32.0f, 44.0f);
        diamond.AddPoint(12.0f, 24.0f);
        graphics.PushClipPolygon(diamond);
        Drawable big(frame, 12.0f, 4.0f);
        // Eight texels at scale 5 make 40 pixels, so the picture fills 12 to 52 by 4 to 44,
        // exactly the box around the diamond. Background inside that box can therefore only come
        // from the clipping.
        big.SetScale(5.0f);
        Draw(graphics, big);
        graphics.PopClipPolygon();
    }));
    const Picture picture = BackBuffer();
    EXPECT_TRUE(NearPixel(picture.At(13, 5), kBackground, 0)) << "outside the diamond";
    // The distances 8 and 6 add up to 14, inside the diamond, and (28 / 5, 26 / 5) falls on texel
    // (5, 5). Pixel (13, 5) is at 19 + 19 = 38, well outside.
    EXPECT_TRUE(NearPixel(picture.At(40, 30), 0xFFFFFFFF, kTolerance)) << "the white quadrant";
    EXPECT_TRUE(MatchesGolden("clipped_diamond", picture, kTolerance));
}

TEST_F(RendererD3DRender, OutlineOfARectangle)
{
    Start();
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        Drawable outline(nullptr, 0.0f, 0.0f);
        outline.SetShapeRect(Qor2::RectF(8.0f, 8.0f, 40.0f, 24.0f));
        // Mode 2 strokes the shape's border instead of filling it, which the empty inside below
        // confirms.
        outline.SetDrawMode(2);
        outline.SetColor(0xFFFFFF00);
        Draw(graphics, outline);
    }));
    const Picture picture = BackBuffer();
    EXPECT_TRUE(NearPixel(picture.At(20, 20), kBackground, 0)) << "the inside stays empty";
    EXPECT_TRUE(MatchesGolden("outline", picture, kTolerance));
}

// The picture's texture stays bound after it is drawn; the outline after it
// must still come out in its own colour.
TEST_F(RendererD3DRender, OutlineAfterAPictureKeepsItsOwnColour)
{
    // Draws the outline alone first as the reference, then again after a sprite in the same frame.
    // If the sprite's texture still coloured the lines, the two pictures would differ.
    Start();
    const auto drawOutline = [](Qor2::Graphics& graphics) {
        Drawable outline(nullptr, 0.0f, 0.0f);
        outline.SetShapeRect(Qor2::RectF(8.0f, 8.0f, 40.0f, 24.0f));
        outline.SetDrawMode(2);
        outline.SetColor(0xFFFFFF00);
        Draw(graphics, outline);
    };
    ASSERT_TRUE(Frame(drawOutline));
    const Picture alone = BackBuffer();
    const auto frame = FrameOf(MakeTexture(8, 8, QuadrantTexel));
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        Drawable sprite(frame, 54.0f, 38.0f);
        Draw(graphics, sprite);
        drawOutline(graphics);
    }));
    const Picture afterPicture = BackBuffer();
    // The compared area holds the whole outline, which ends near (48, 32), and stops short of the
    // sprite at (54, 38). The sprite is the one intended difference between the two frames.
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 52; ++x)
            ASSERT_EQ(afterPicture.At(x, y), alone.At(x, y)) << "pixel " << x << ", " << y;
    }
}

TEST_F(RendererD3DRender, AlphaOnlyPictureTakesItsColourFromTheVertices)
{
    Start();
    // Alpha rises to the right; the texture's own blue must not show.
    const auto texture = MakeTexture(16, 8, [](int x, int) { return static_cast<uint32_t>(x * 17) << 24 | 0x0000FF; });
    // From here on the texture supplies only alpha, and the red set on the drawable below has to
    // supply the colour.
    texture->SetAlphaOnly(true);
    const auto frame = FrameOf(texture);
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        Drawable glyph(frame, 8.0f, 8.0f);
        glyph.SetColor(0xFFFF0000);
        Draw(graphics, glyph);
    }));
    const Picture picture = BackBuffer();
    EXPECT_TRUE(NearPixel(picture.At(8, 10), kBackground, kTolerance)) << "alpha 0";
    EXPECT_TRUE(NearPixel(picture.At(23, 10), 0xFFFF0000, kTolerance)) << "alpha 255";
    // Alpha 136 at column 8: red over the grey background.
    const uint32_t red = (255 * 136 + 0x20 * 119 + 127) / 255;
    // The weight 119 is 255 - 136, and adding 127 before the division rounds to the nearest step.
    // Grey comes to 3935 / 255 = 15 and red to 38615 / 255 = 151.
    const uint32_t grey = (0x20 * 119 + 127) / 255;
    EXPECT_TRUE(NearPixel(picture.At(16, 10), 0xFF000000 | red << 16 | grey << 8 | grey, kTolerance));
    EXPECT_TRUE(MatchesGolden("alpha_only", picture, kTolerance));
}

TEST_F(RendererD3DRender, RenderImageDrawsAgainAfterTheManagerReleasedIt)
{
    Start();
    const auto picture = FrameOf(MakeTexture(8, 8, QuadrantTexel));
    const auto renderImage = m_Renderer->CreateRenderImageData("render", 16, 16, true, true);
    ASSERT_TRUE(renderImage);
    const auto target = boost::dynamic_pointer_cast<Qor2::iRenderTarget>(renderImage);
    ASSERT_TRUE(target);
    {
        // The pass ends and its context goes out of scope before the image is released, so the
        // content to be restored is complete by then.
        const boost::shared_ptr<Qor2::Graphics> pass = target->CreateGraphics();
        pass->Begin();
        pass->SetColor(0xFF00FFFF);
        pass->Clear();
        Drawable inside(picture, 4.0f, 4.0f);
        Draw(*pass, inside);
        ASSERT_TRUE(pass->End());
    }
    // Drops the device texture while the image object lives on. The frame made below refers to an
    // image that is lost at that moment, and drawing it has to bring the content back.
    m_ImageManager->ReleaseAll();
    ASSERT_TRUE(renderImage->IsLost());

    const auto frame = FrameOf(renderImage);
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        Drawable shown(frame, 20.0f, 10.0f);
        shown.SetScale(2.0f);
        Draw(graphics, shown);
    }));
    EXPECT_FALSE(renderImage->IsLost()) << "drawing rebuilt the device texture";
    const Picture result = BackBuffer();
    // At scale 2 from (20, 10), pixel (21, 11) shows texel (0, 0) of the render image, which only
    // the clear touched. Pixel (29, 19) shows texel (4, 4), where the inner picture begins with
    // its red corner.
    EXPECT_TRUE(NearPixel(result.At(21, 11), 0xFF00FFFF, kTolerance)) << "the pass's clear colour";
    EXPECT_TRUE(NearPixel(result.At(29, 19), 0xFFFF0000, kTolerance)) << "the red quadrant drawn in the pass";
    EXPECT_TRUE(MatchesGolden("render_image_restored", result, kTolerance));
}

TEST_F(RendererD3DRender, FrameAfterAProvokedDeviceLossAndReset)
{
    Start();
    const auto frame = FrameOf(MakeTexture(8, 8, QuadrantTexel));
    // One scene serves both before and after the loss, so the two pictures can be compared for
    // exact equality rather than within a tolerance.
    const auto scene = [&](Qor2::Graphics& graphics) {
        Drawable sprite(frame, 10.0f, 10.0f);
        sprite.SetScale(3.0f);
        Draw(graphics, sprite);
    };
    ASSERT_TRUE(Frame(scene));
    const Picture before = BackBuffer();

    // Lost and not yet ready for a reset: frames draw nothing and the reset
    // is tried again each frame.
    m_Renderer->GetDevice()->SimulateDeviceLoss(false);
    EXPECT_FALSE(Frame(scene));
    EXPECT_TRUE(m_Renderer->IsDeviceLost());
    // The second failing frame shows that one refused reset neither clears the lost state nor
    // stops later attempts.
    EXPECT_FALSE(Frame(scene));
    EXPECT_TRUE(m_Renderer->IsDeviceLost());

    m_Renderer->GetDevice()->SimulateDeviceReturn();
    ASSERT_TRUE(Frame(scene)) << "the next frame resets the device and draws";
    EXPECT_FALSE(m_Renderer->IsDeviceLost());
    const Picture after = BackBuffer();
    // Checked first so that a back buffer recreated at another size is reported as such, not as a
    // long list of differing pixels.
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_EQ(after.pixels, before.pixels) << "the managed texture survived the reset";
    EXPECT_TRUE(MatchesGolden("after_device_reset", after, kTolerance));
}

} // namespace

namespace {

// Fills the render image in a pass of its own.
void PaintRenderImage(const boost::shared_ptr<Qor2::ImageData>& image, uint32_t color)
{
    // The image must be a render target, since the result of the cast is used at once. Clearing
    // covers the image with one colour, so any texel can stand for the whole afterwards.
    const boost::shared_ptr<Qor2::Graphics> pass
        = boost::dynamic_pointer_cast<Qor2::iRenderTarget>(image)->CreateGraphics();
    pass->Begin();
    pass->SetColor(color);
    pass->Clear();
    pass->End();
}

TEST_F(RendererD3DRender, ARebuiltRenderImageIsNotDrawnFromItsOldTexture)
{
    Start();
    const auto image = m_Renderer->CreateRenderImageData("render", 8, 8, true, false);
    ASSERT_TRUE(image);
    const auto frame = FrameOf(image);
    const auto scene = [&](Qor2::Graphics& graphics) {
        Drawable shown(frame, 4.0f, 4.0f);
        Draw(graphics, shown);
    };
    PaintRenderImage(image, 0xFFFF0000);
    ASSERT_TRUE(Frame(scene));
    EXPECT_TRUE(NearPixel(BackBuffer().At(6, 6), 0xFFFF0000, 0));

    // Released while still the renderer's current texture, then painted anew.
    m_ImageManager->ReleaseAll();
    // The same image object now gets a new device texture. If the renderer took it for the texture
    // already bound and skipped the binding, the old red would be drawn instead of blue.
    PaintRenderImage(image, 0xFF0000FF);
    ASSERT_TRUE(Frame(scene));
    EXPECT_TRUE(NearPixel(BackBuffer().At(6, 6), 0xFF0000FF, 0));
}

} // namespace

namespace {

TEST_F(RendererD3DRender, PresentedFrameReachesTheWindow)
{
    Start();
    const auto frame = FrameOf(MakeTexture(8, 8, QuadrantTexel));
    ASSERT_TRUE(Frame([&](Qor2::Graphics& graphics) {
        Drawable sprite(frame, 10.0f, 10.0f);
        Draw(graphics, sprite);
    }));
    const uint32_t windowId = m_Window->GetNativeWindowId();
    ASSERT_NE(windowId, 0u);
    // The window has the back buffer's size, so coordinates carry over unchanged. The sprite
    // covers 10 to 17: (11, 11) is red texel (1, 1), (15, 15) is white texel (5, 5), and (30, 30)
    // lies beyond it.
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 11, 11), 0xFFFF0000, 0));
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 15, 15), 0xFFFFFFFF, 0));
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 30, 30), kBackground, 0));
}

} // namespace

namespace {

// Rewrites every texel of the texture through a lock.
void Repaint(Qor2::ImageData& texture, uint32_t color)
{
    // A failed assertion leaves only this helper, not the test that called it. The lock is a
    // writable one, so the change counts as new content for the device.
    ASSERT_TRUE(texture.Lock(false));
    for (int32_t y = 0; y < texture.GetHeight(); ++y) {
        // Rows are stepped by the pitch, which is in bytes and may exceed the width times four,
        // while only the visible width of each row is filled.
        auto* row = reinterpret_cast<uint32_t*>(texture.GetData() + static_cast<ptrdiff_t>(y) * texture.GetPitch());
        std::fill(row, row + texture.GetWidth(), color);
    }
    ASSERT_TRUE(texture.Unlock());
}

// Where the software device keeps its pixels, a frame redraws only the
// parts that changed: a moved sprite, a picture written through a lock and
// a render image painted anew. What it shows must be the whole frame's
// picture, and what did not change is not drawn again.
TEST_F(RendererD3DRender, FrameDrawsOnlyWhatChangedAndShowsTheWholePicture)
{
    Start();
    m_Renderer->SetSkippingUnchangedFrames(true);
    const auto sprite = FrameOf(MakeTexture(8, 8, QuadrantTexel));
    const auto written = MakeTexture(4, 4, [](int, int) { return 0xFF00FFFFu; });
    const auto image = m_Renderer->CreateRenderImageData("render", 8, 8, true, false);
    ASSERT_TRUE(written && image);
    const auto writtenFrame = FrameOf(written);
    const auto imageFrame = FrameOf(image);
    // The scene captures this by reference, so assigning it between frames moves the sprite
    // without building a new scene.
    float spriteX = 2.0f;
    const auto scene = [&](Qor2::Graphics& graphics) {
        Drawable moving(sprite, spriteX, 3.0f);
        moving.SetScale(1.5f);
        Draw(graphics, moving);
        Drawable picture(writtenFrame, 40.0f, 6.0f);
        Draw(graphics, picture);
        Drawable painted(imageFrame, 8.0f, 36.0f);
        Draw(graphics, painted);
    };
    PaintRenderImage(image, 0xFFFF0000);
    ASSERT_TRUE(Frame(scene));

    spriteX = 5.0f;
    Repaint(*written, 0xFF8000FF);
    PaintRenderImage(image, 0xFF0000FF);
    ASSERT_TRUE(Frame(scene));
    const Picture changed = BackBuffer();
    // With skipping off the same scene is drawn completely, giving the reference for the frame
    // that was pieced together.
    m_Renderer->SetSkippingUnchangedFrames(false);
    ASSERT_TRUE(Frame(scene));
    EXPECT_EQ(changed.pixels, BackBuffer().pixels) << "the parts drawn join up into the whole frame";
    EXPECT_TRUE(NearPixel(changed.At(10, 38), 0xFF0000FF, 0));
    EXPECT_TRUE(NearPixel(changed.At(41, 7), 0xFF8000FF, 0));

    // A mark in a part that nothing changes stays where it is.
    m_Renderer->SetSkippingUnchangedFrames(true);
    // Draws once more with skipping on before the mark is set, so the next frame has a tracked
    // frame to compare itself with.
    ASSERT_TRUE(Frame(scene));
    const auto target = boost::dynamic_pointer_cast<Qor2::BufferD3D>(m_Renderer->GetDefaultRenderTarget());
    constexpr uint32_t kMark = 0xFF123456;
    // Pixel (60, 44) is touched by none of the three pictures: the sprite stays near the top left,
    // the written picture ends at column 43 and the render image at row 43.
    const_cast<uint32_t*>(target->GetSurface()->Pixels())[size_t(44) * kWidth + 60] = kMark;
    spriteX = 9.0f;
    ASSERT_TRUE(Frame(scene));
    EXPECT_EQ(BackBuffer().At(60, 44), kMark);
    EXPECT_TRUE(NearPixel(BackBuffer().At(10, 4), 0xFFFF0000, 0)) << "the sprite drawn at its new place";

    // A pass into a picture over the back buffer itself leaves the next
    // frame to draw everything.
    const auto overBackBuffer = m_Renderer->CreateBackBufferTarget();
    ASSERT_TRUE(overBackBuffer);
    const auto pass = overBackBuffer->CreateGraphics();
    // This clear bypasses the record of what the last frame drew. If the next frame still redrew
    // just the moved sprite, pixel (60, 44) would not return to the background colour.
    pass->Begin();
    pass->SetColor(0xFF00FF00);
    pass->Clear();
    pass->End();
    spriteX = 12.0f;
    ASSERT_TRUE(Frame(scene));
    EXPECT_TRUE(NearPixel(BackBuffer().At(60, 44), kBackground, 0));
}

} // namespace
