/*
 * Checks the Direct3D renderer against the software device beneath it, reading back present
 * parameters, render states, locked texels, the cursor and the window's own pixels. Most tests
 * call Start, change one thing and then ask the device or draw a frame; those that need a certain
 * window size or full screen arrange it before Start, because the back buffer and projection are
 * worked out from the window. Cursor tests also register the renderer with the message sender, as
 * the window announces its cursor that way. The tests on the dummy video driver follow a frame
 * from the back buffer through scaling to the window surface.
 */
#include "tests/engine/graphics/RenderTestSupport.h"

#include "engine/core/Message.h"
#include "engine/graphics/BatchBuffersD3D.h"
#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/ImageDataBufferD3D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/WindowMessages.h"
#include "platform/SoftDevice.h"
#include "platform/SoftSdl.h"
#include "platform/Window.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"

#include <SDL.h>

namespace {

using GraphicsTesting::Drawable;
using RenderTesting::NearPixel;
using RenderTesting::Picture;
using RenderTesting::WindowPixel;
namespace Platform = Qor2::Platform;

// Describes a display that lists two modes: 640 x 480 and its own desktop size. Having the desktop
// among the modes lets full screen keep the desktop's resolution. Capabilities stay at their
// defaults for the caller to narrow.
Platform::SoftAdapter AdapterOf(int width, int height)
{
    Platform::SoftAdapter adapter;
    adapter.desktop = Platform::DisplayMode { width, height, 60, Platform::Format::X8R8G8B8 };
    adapter.modes = { Platform::DisplayMode { 640, 480, 60, Platform::Format::X8R8G8B8 }, adapter.desktop };
    return adapter;
}

// Asks the device itself rather than the renderer, so a state the renderer merely remembers but
// never sent is noticed.
uint32_t ReadRenderState(Qor2::RendererD3D& renderer, Platform::RenderState state)
{
    uint32_t value = 0;
    renderer.GetDevice()->GetRenderState(state, value);
    return value;
}

// Reads stage 0, the stage that the slice's texture is bound to.
uint32_t ReadStageState(Qor2::RendererD3D& renderer, Platform::TextureStageState state)
{
    uint32_t value = 0;
    renderer.GetDevice()->GetTextureStageState(0, state, value);
    return value;
}

using RendererD3D = RenderTesting::RendererD3DFixture;

TEST_F(RendererD3D, MinimisedFullScreenResetsToAWindowedBackBufferOfTheGameSize)
{
    MakeWindow(80, 60);
    m_Window->SetFullscreenFlag(true);
    Start({ AdapterOf(192, 108) });
    ASSERT_FALSE(m_Renderer->UseWindowedMode());

    // Setting the flag changes the answer of UseWindowedMode at once, but the device keeps its old
    // parameters until the reset that follows.
    m_Window->SetMinimized(true);
    EXPECT_TRUE(m_Renderer->UseWindowedMode());
    ASSERT_EQ(m_Renderer->ResetDevice(), 0);
    EXPECT_EQ(m_Renderer->GetDevice()->GetPresentParameters().backBufferWidth, 80);
    EXPECT_EQ(m_Renderer->GetDevice()->GetPresentParameters().backBufferHeight, 60);
    EXPECT_TRUE(m_Renderer->GetDevice()->GetPresentParameters().windowed);
    // With the back buffer at the game's own 80 x 60, one game unit is one pixel, so neither scale
    // nor offset may remain from full screen.
    EXPECT_EQ(m_Renderer->GetProjectionScale(), Qor2::Point_t<float>(1.0f, 1.0f));
    EXPECT_EQ(m_Window->GetOffset(), Qor2::Point_t<float>(0.0f, 0.0f));
    EXPECT_EQ(m_Renderer->GetDefaultRenderTarget()->GetWidth(), 80);
}

TEST_F(RendererD3D, WindowMessagesResetTheDeviceAsTheBaseRendererSays)
{
    MakeWindow(80, 60);
    Start({ AdapterOf(192, 108) });
    // A reset replaces the default target, so comparing pointers tells whether one took place.
    // Holding the old target also keeps its address from being reused, which could make a new one
    // look the same.
    const auto firstTarget = m_Renderer->GetDefaultRenderTarget();
    // Minimised while windowed: nothing to reset.
    m_Renderer->OnMessage(Qor2::Message(Qor2::MSG_MINIMIZED_CHANGED));
    EXPECT_EQ(m_Renderer->GetDefaultRenderTarget(), firstTarget);

    m_Window->SetFullscreenFlag(true);
    // The message is handed to the renderer directly, so the result doesn't depend on who is
    // registered with the sender.
    m_Renderer->OnMessage(Qor2::Message(Qor2::MSG_FULLSCREEN_CHANGED));
    EXPECT_NE(m_Renderer->GetDefaultRenderTarget(), firstTarget);
    EXPECT_EQ(m_Renderer->GetDevice()->GetPresentParameters().backBufferWidth, 80) << "the game's own size";
    EXPECT_FALSE(m_Renderer->GetDevice()->GetPresentParameters().windowed);
}

TEST_F(RendererD3D, EveryPresentSendsTheFramePresentedMessage)
{
    Start();
    const auto listener = boost::make_shared<WindowTests::RecordingListener>();
    // Joins after Start, so nothing sent during initialization is counted. One message comes from
    // the present inside Frame and the second from the direct call.
    m_Sender->AddListener(listener);
    ASSERT_TRUE(Frame([](Qor2::Graphics&) {}));
    m_Renderer->Present();
    EXPECT_EQ(listener->Ids(), (std::vector<int32_t> { Qor2::MSG_FRAME_PRESENTED, Qor2::MSG_FRAME_PRESENTED }));
}

TEST_F(RendererD3D, InitializeReportsWhatIsMissing)
{
    auto smallTextures = AdapterOf(1024, 768);
    smallTextures.caps.maxTextureWidth = 512;
    // The adapters have to be in place before Initialize, which picks the display and checks its
    // capabilities. Here textures may be 512 wide while the desktop is 1024 x 768.
    m_Renderer->UseAdapters(
        std::make_unique<Platform::SoftDirect>(std::vector<Platform::SoftAdapter> { smallTextures }));
    EXPECT_EQ(m_Renderer->Initialize(), Qor2::RENDERER_ERROR_TEXTURE_SIZE);
    EXPECT_FALSE(m_Renderer->IsInitialized());

    // Its weak window pointer is empty from the start. The failed Initialize leaves no device
    // behind, and ResetDevice has to report that instead of using one.
    Qor2::RendererD3D windowless(m_ImageManager, boost::weak_ptr<Qor2::GameWindow>(), m_Sender);
    windowless.UseAdapters(
        std::make_unique<Platform::SoftDirect>(std::vector<Platform::SoftAdapter> { AdapterOf(1024, 768) }));
    EXPECT_EQ(windowless.Initialize(), Qor2::RENDERER_ERROR_NO_WINDOW);
    EXPECT_EQ(windowless.ResetDevice(), Qor2::RENDERER_ERROR_NO_DEVICE);
}

TEST_F(RendererD3D, TextureRequestsBeyondTheLimitsAreRefused)
{
    Start();
    EXPECT_FALSE(m_Renderer->CreateRenderImageData("wide", 2048, 16, true, false));
    EXPECT_FALSE(m_Renderer->CreateImageData("tall", 16, 1025, false));
    // A side of 1024 is still accepted, while 1025 and 2048 are refused above. A refusal comes
    // back as an empty pointer.
    EXPECT_TRUE(m_Renderer->CreateRenderImageData("edge", 1024, 16, true, false));
    // Turns off render images alone, which is why the plain request after it still succeeds.
    m_Renderer->SetNoRenderTargets(true);
    EXPECT_FALSE(m_Renderer->CreateRenderImageData("refused", 16, 16, true, false));
    EXPECT_TRUE(m_Renderer->CreateImageData("plain", 16, 16, false)) << "plain textures stay possible";
}

TEST_F(RendererD3D, TexturesFollowTheDeviceSizeRulesAndClearOneMoreColumnAndRow)
{
    auto powerOfTwo = AdapterOf(1024, 768);
    powerOfTwo.caps.textureCaps = Platform::TextureCaps::PowerOfTwo;
    Start({ powerOfTwo });
    const auto texture = m_Renderer->CreateImageData("picture", 300, 100, true);
    ASSERT_TRUE(texture);
    // Each side is rounded up on its own to the next power of two: 300 becomes 512 and 100 becomes
    // 128.
    EXPECT_EQ(texture->GetTextureWidth(), 512);
    EXPECT_EQ(texture->GetTextureHeight(), 128);
    EXPECT_EQ(m_ImageManager->GetTextureCount(), 1);
    ASSERT_TRUE(texture->Lock(true));
    // Cleared texels are white with alpha 0. The clear covers columns 0 to 300 and rows 0 to 100,
    // that is 301 x 101 texels of the 512 x 128 texture.
    EXPECT_EQ(*texture->GetPixelPointer(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(*texture->GetPixelPointer(300, 100), 0x00FFFFFFu) << "the extra column and row";
    EXPECT_EQ(*texture->GetPixelPointer(301, 100), 0u) << "beyond them the texture is untouched";
    EXPECT_EQ(*texture->GetPixelPointer(300, 101), 0u);
    texture->Unlock();
}

TEST_F(RendererD3D, RenderImageUploadsItsCopyOnlyAfterAWritableLock)
{
    Start();
    const auto image = boost::dynamic_pointer_cast<Qor2::ImageDataBufferD3D>(
        m_Renderer->CreateRenderImageData("render", 8, 8, true, true));
    ASSERT_TRUE(image);
    EXPECT_EQ(m_ImageManager->GetRenderTextureCount(), 1);
    // Fetches the texture anew on each call, so it goes on reading the right one after the device
    // texture has been released and rebuilt.
    const auto deviceTexel = [&]() { return image->GetTexture()->Level0().Pixels()[0]; };
    ASSERT_EQ(deviceTexel(), 0x00FFFFFFu) << "the clear reached the device";

    // True asks for reading only. The write below still reaches the copy in memory, but the unlock
    // doesn't take it to the device.
    ASSERT_TRUE(image->Lock(true));
    *image->GetPixelPointer(0, 0) = 0xFF123456;
    EXPECT_TRUE(image->Unlock());
    EXPECT_EQ(deviceTexel(), 0x00FFFFFFu) << "a read-only lock uploads nothing";

    ASSERT_TRUE(image->Lock(false));
    // Writable locks are counted. With two of them open, the first unlock leaves the device
    // unchanged and the second uploads.
    ASSERT_TRUE(image->Lock(false));
    *image->GetPixelPointer(0, 0) = 0xFF123456;
    EXPECT_TRUE(image->Unlock());
    EXPECT_EQ(deviceTexel(), 0x00FFFFFFu) << "still locked once";
    EXPECT_TRUE(image->Unlock());
    EXPECT_EQ(deviceTexel(), 0xFF123456u) << "the last writable unlock uploads the copy";

    // Released, the picture comes back from the copy.
    image->ReleaseDeviceTexture();
    EXPECT_TRUE(image->IsLost());
    EXPECT_FALSE(image->GetSurface());
    // IsReady does more than answer: it rebuilds the device texture from the copy. That is why
    // IsLost is asked before it and again after it, with different results.
    EXPECT_TRUE(image->IsReady());
    EXPECT_FALSE(image->IsLost());
    EXPECT_EQ(deviceTexel(), 0xFF123456u);
}

TEST_F(RendererD3D, BatchBuffersLockAsTheDrawingContextExpects)
{
    Start();
    const auto vertices = boost::dynamic_pointer_cast<Qor2::VertexBufferD3D>(m_Renderer->GetVertexBuffer());
    const auto indices = boost::dynamic_pointer_cast<Qor2::IndexBufferD3D>(m_Renderer->GetIndexBuffer());
    ASSERT_TRUE(vertices);
    ASSERT_TRUE(indices);
    EXPECT_EQ(vertices->GetCapacity(), Qor2::Renderer::kDefaultVertexCapacity);
    // Room for quads: four vertices need six indices for their two triangles, and 6 / 4 is 3 / 2.
    EXPECT_EQ(indices->GetCapacity(), Qor2::Renderer::kDefaultVertexCapacity * 3 / 2);

    ASSERT_TRUE(vertices->Lock(true));
    vertices->SetFill(10);
    // The nested lock needs an unlock of its own. After the first unlock the data pointer is still
    // valid, and only the second clears it.
    EXPECT_TRUE(vertices->Lock(true)) << "vertex locks nest";
    EXPECT_TRUE(vertices->Unlock());
    EXPECT_NE(vertices->GetData(), nullptr);
    EXPECT_TRUE(vertices->Unlock());
    EXPECT_EQ(vertices->GetData(), nullptr);

    ASSERT_TRUE(indices->Lock(true));
    EXPECT_NE(indices->GetData(), nullptr);
    // Unlike the vertex buffer, this one keeps no count. The refused lock leaves the first in
    // force, so one unlock succeeds and the next has nothing to release.
    EXPECT_FALSE(indices->Lock(true)) << "the index buffer refuses a second lock";
    EXPECT_TRUE(indices->Unlock());
    EXPECT_FALSE(indices->Unlock());
    EXPECT_EQ(indices->GetData(), nullptr);

    m_Renderer->GetDevice()->SimulateDeviceLoss(false);
    EXPECT_FALSE(vertices->Lock(true)) << "a lost device refuses vertex locks";
    // No frame is drawn in between: the renderer already reports the loss after the refused lock.
    EXPECT_TRUE(m_Renderer->IsDeviceLost());
}

TEST_F(RendererD3D, BlendModesAndTextureStagesReachTheDevice)
{
    Start();
    Qor2::RendererD3D& renderer = *m_Renderer;
    using Platform::BlendFactor;
    using Platform::RenderState;
    struct Case {
        int32_t mode;
        BlendFactor source;
        BlendFactor dest;
        uint32_t separateAlpha;
    };
    // The order matters. Mode 7 is expected to show the factors mode 6 left, with separate alpha
    // switched off again. Mode 5 then changes both factors, so mode 0 at the end has to set its
    // own pair and can't pass on leftovers.
    const Case cases[] = {
        { 1, BlendFactor::SourceAlpha, BlendFactor::One, 0 },
        { 2, BlendFactor::One, BlendFactor::One, 0 },
        { 3, BlendFactor::DestColor, BlendFactor::Zero, 0 },
        { 4, BlendFactor::One, BlendFactor::Zero, 0 },
        { 6, BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha, 1 },
        { 7, BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha, 0 }, // unchanged after 6
        { 5, BlendFactor::One, BlendFactor::Zero, 0 },
        { 0, BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha, 0 },
    };
    for (const Case& c : cases) {
        renderer.ApplyBlendMode(c.mode);
        EXPECT_EQ(ReadRenderState(renderer, RenderState::SrcBlend), uint32_t(c.source)) << "mode " << c.mode;
        EXPECT_EQ(ReadRenderState(renderer, RenderState::DestBlend), uint32_t(c.dest)) << "mode " << c.mode;
        EXPECT_EQ(ReadRenderState(renderer, RenderState::SeparateAlphaBlendEnable), c.separateAlpha)
            << "mode " << c.mode;
    }
    // Mode 6 has to be applied again because the loop ended on mode 0. It blends alpha separately
    // and keeps the larger of the two values.
    renderer.ApplyBlendMode(6);
    EXPECT_EQ(ReadRenderState(renderer, RenderState::SrcBlendAlpha), uint32_t(BlendFactor::SourceAlpha));
    EXPECT_EQ(ReadRenderState(renderer, RenderState::BlendOpAlpha), uint32_t(Platform::BlendOp::Max));
    renderer.SetBlendingEnabled(false);
    EXPECT_EQ(ReadRenderState(renderer, RenderState::AlphaBlendEnable), 0u);

    // The stage follows the slice's texture: modulate, alpha only, none.
    const auto glyphs = m_Renderer->CreateImageData("glyphs", 8, 8, true);
    glyphs->SetAlphaOnly(true);
    const auto picture = m_Renderer->CreateImageData("picture", 8, 8, true);
    using Platform::TextureStageState;
    // Draws a frame holding a single item, a sprite or a plain rectangle. The stage states stay on
    // the device after the frame, so what is read next belongs to that item.
    const auto draw = [&](const boost::shared_ptr<Qor2::ImageData>& texture) {
        Frame([&](Qor2::Graphics& graphics) {
            if (texture) {
                Drawable sprite(boost::make_shared<Qor2::ImageFrame>(texture), 0.0f, 0.0f);
                Draw(graphics, sprite);
            } else {
                graphics.SetColor(0xFFFFFFFF);
                graphics.FillRect(Qor2::RectF(0.0f, 0.0f, 4.0f, 4.0f));
            }
        });
    };
    draw(glyphs);
    // An alpha-only texture takes its colour from the vertices unchanged, while its alpha is
    // multiplied with theirs.
    EXPECT_EQ(ReadStageState(renderer, TextureStageState::ColorOp), uint32_t(Platform::TextureOp::SelectArg1));
    EXPECT_EQ(ReadStageState(renderer, TextureStageState::ColorArg1), uint32_t(Platform::TextureArg::Diffuse));
    EXPECT_EQ(ReadStageState(renderer, TextureStageState::AlphaOp), uint32_t(Platform::TextureOp::Modulate));
    draw(picture);
    EXPECT_EQ(ReadStageState(renderer, TextureStageState::ColorOp), uint32_t(Platform::TextureOp::Modulate));
    EXPECT_EQ(ReadStageState(renderer, TextureStageState::ColorArg1), uint32_t(Platform::TextureArg::Texture));
    draw(nullptr);
    // Without a texture both colour and alpha come straight from the vertices, so a texture bound
    // earlier can't tint the rectangle.
    EXPECT_EQ(ReadStageState(renderer, TextureStageState::ColorOp), uint32_t(Platform::TextureOp::SelectArg1));
    EXPECT_EQ(ReadStageState(renderer, TextureStageState::AlphaArg1), uint32_t(Platform::TextureArg::Diffuse));
}

TEST(RendererD3DProjection, GamePointsLandWhereScaleAndOffsetPutThem)
{
    // 80 x 60 game units over a 192 x 108 back buffer, shifted by 13.33.
    const float scale = 60.0f / 108;
    // The visible area is 106.67 x 60 game units. The game's 80 leave 26.67 over, and half of that
    // is the offset of 13.333.
    const Platform::Matrix m = Qor2::RendererD3D::MakeOrthographic(192 * scale, 108 * scale, 13.333f, 0.0f);
    const auto pixel = [&](float x, float y) {
        // Points are row vectors here, so the translation sits in the fourth row of the matrix.
        const float cx = x * m.m[0][0] + m.m[3][0];
        const float cy = y * m.m[1][1] + m.m[3][1];
        // Clip space runs from -1 to 1, hence half the back buffer, 96 and 54, as factors. Its y
        // axis points up while pixel rows count down, so y is flipped. Game x 0 gives 13.333 /
        // 0.5556 = 24 and game x 80 gives 93.333 / 0.5556 = 168.
        return Qor2::Point_t<float>((cx + 1) * 96, (1 - cy) * 54);
    };
    EXPECT_NEAR(pixel(0, 0).x, 24.0f, 1e-3);
    EXPECT_NEAR(pixel(0, 0).y, 0.0f, 1e-3);
    EXPECT_NEAR(pixel(80, 60).x, 168.0f, 1e-3);
    EXPECT_NEAR(pixel(80, 60).y, 108.0f, 1e-3);
}

} // namespace

namespace {

// A window whose pointer mapping puts the pointer at game (10, 10), wherever
// the desktop has it: the active custom cursor needs the pointer inside.
void PlacePointerInside(Qor2::GameWindow& window)
{
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(Qor2::Platform::GetGlobalMousePosition(x, y));
    int32_t originX = 0;
    int32_t originY = 0;
    window.GetClientOrigin(originX, originY);
    // The offset is subtracted when a window position is turned into a game position. With the
    // pointer at 300 and the client area starting at 100, the offset is 190 and the game position
    // 300 - 100 - 190 = 10. This holds while the window's scale is 1.
    window.SetOffset(Qor2::Point_t<float>(static_cast<float>(x - originX - 10), static_cast<float>(y - originY - 10)));
    ASSERT_TRUE(window.IsCursorInside());
}

TEST_F(RendererD3D, TheActiveCustomCursorFrameBecomesTheDeviceCursor)
{
    Start();
    // The window reports a new cursor frame through the sender, so the renderer has to be
    // listening before the cursor is activated.
    m_Sender->AddListener(m_Renderer);
    // Two 4 x 4 frames side by side: red, then green.
    const auto strip = m_Renderer->CreateImageData("cursor", 8, 4, false);
    ASSERT_TRUE(strip->Lock(false));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            *strip->GetPixelPointer(x, y) = x < 4 ? 0xFFFF0000 : 0xFF00FF00;
    }
    strip->Unlock();
    // Cuts the 8 x 4 strip into two frames of 4 x 4, which the window can step through as an
    // animation.
    const auto frames = Qor2::Image::MakeShared(new Qor2::Image(2, 2, strip));
    PlacePointerInside(*m_Window);
    m_Window->AddCustomCursor(3, Qor2::Point_t<int32_t>(1, 2), 100, frames);
    // A custom cursor is active only while someone requests it. The test object's address serves
    // as the requester, and the same pointer withdraws the request at the end.
    m_Window->GetCursorRequests(3).PushBack(this);
    m_Window->UpdateCursor(true);
    ASSERT_TRUE(m_Window->GetActiveCursor());

    const Qor2::Platform::SoftDevice& device = *m_Renderer->GetDevice();
    // One frame has 4 x 4 = 16 texels, where the whole strip would have 32.
    ASSERT_EQ(device.GetCursorPixels().size(), 16u) << "one frame, not the whole strip";
    EXPECT_EQ(device.GetCursorPixels()[0], 0xFFFF0000u);
    EXPECT_EQ(device.GetCursorHotSpot().x, 1);
    EXPECT_EQ(device.GetCursorHotSpot().y, 2);

    // Passes the full 100 the first frame lasts, just enough to move on to the second.
    m_Window->AnimateCursor(100);
    EXPECT_EQ(device.GetCursorPixels()[0], 0xFF00FF00u) << "the next frame, announced by the window";
    ASSERT_TRUE(Frame([](Qor2::Graphics&) {}));
    EXPECT_TRUE(device.IsCursorShown());

    m_Window->SetCustomCursorsEnabled(false);
    EXPECT_FALSE(m_Window->GetActiveCursor());
    ASSERT_TRUE(Frame([](Qor2::Graphics&) {}));
    EXPECT_FALSE(device.IsCursorShown()) << "no custom cursor, nothing drawn over the frame";
    m_Window->ReleaseCustomCursors();
    // Custom cursors are enabled again before the check, so the missing cursor is due to the
    // release and not to the switch above.
    m_Window->SetCustomCursorsEnabled(true);
    EXPECT_FALSE(m_Window->GetActiveCursor()) << "released cursors are gone";
    m_Window->ReleaseCursorRequest(3, this);
}

} // namespace

namespace {

TEST_F(RendererD3D, TheBackBufferTargetKeepsACopyOfTheFrame)
{
    Start();
    ASSERT_TRUE(Frame([](Qor2::Graphics& graphics) {
        graphics.SetColor(0xFFFF0000);
        graphics.FillRect(Qor2::RectF(0.0f, 0.0f, 8.0f, 8.0f));
    }));
    const auto target = m_Renderer->CreateBackBufferTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetWidth(), kWidth);
    // Called without drawing anything into the target. After it the lockable copy holds the frame
    // that was already in the back buffer.
    target->EndRender();
    const auto image = boost::dynamic_pointer_cast<Qor2::ImageDataBufferD3D>(target);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetName(), "BackBuffer");
    EXPECT_EQ(m_ImageManager->GetRenderTextureCount(), 1);
    ASSERT_TRUE(image->Lock(true));
    EXPECT_TRUE(NearPixel(*image->GetPixelPointer(2, 2), 0xFFFF0000, 0));
    EXPECT_TRUE(NearPixel(*image->GetPixelPointer(20, 20), kBackground, 0));
    image->Unlock();
    ASSERT_TRUE(image->GetTexture()) << "a texture of the frame, made from the copy";
    // Looks at the device texture this time, not at the copy that was locked above. Index 2 * 64 +
    // 2 = 130 is again pixel (2, 2).
    EXPECT_TRUE(NearPixel(image->GetTexture()->Level0().Pixels()[2 * kWidth + 2], 0xFFFF0000, 0));
}

// On the dummy driver the pointer can be placed without moving a shared
// display's pointer under other tests.
class RendererD3DOnDummyVideo : public RendererD3D {
protected:
    // A member is constructed before SetUp and destroyed after TearDown, so the dummy driver is in
    // force for the whole life of the fixture's window.
    WindowTests::DummyVideoDriver m_DummyVideo;
};

// The window covers the desktop of the adapter's size, as full screen makes it.
void CoverTheDesktop(Qor2::GameWindow& window, int width, int height)
{
    // Call it between MakeWindow and Start: the native window must exist to be resized, and Start
    // has to find the flag and the size already set.
    window.SetFullscreenFlag(true);
    SDL_SetWindowSize(SDL_GetWindowFromID(window.GetNativeWindowId()), width, height);
}

TEST_F(RendererD3DOnDummyVideo, FullScreenGameIsDrawnAtItsOwnSizeAndScaledBetweenBlackBars)
{
    // 80 x 60 on a 16:9 desktop of 192 x 108: scale 60 / 108, bars of 24 pixels.
    MakeWindow(80, 60);
    CoverTheDesktop(*m_Window, 192, 108);
    Start({ AdapterOf(192, 108) });
    EXPECT_EQ(m_Renderer->GetChosenMode().width, 192);
    // The scale is game units per window pixel, the larger of 80 / 192 and 60 / 108, so the whole
    // game fits. The height fills the screen and the width takes 80 / 0.5556 = 144 pixels, leaving
    // (192 - 144) / 2 = 24 on each side.
    EXPECT_NEAR(m_Renderer->GetProjectionScale().x, 60.0f / 108, 1e-5);
    // The offset is the bar's width in game units: 24 * 60 / 108 = 13.333.
    EXPECT_NEAR(m_Renderer->GetProjectionOffset().x, 13.333f, 1e-3);
    EXPECT_EQ(m_Window->GetScale(), m_Renderer->GetProjectionScale()) << "the window maps the mouse alike";
    EXPECT_EQ(m_Window->GetOffset(), m_Renderer->GetProjectionOffset());
    EXPECT_EQ(m_Renderer->GetDefaultRenderTarget()->GetWidth(), 80) << "the frame is the game's own size";
    EXPECT_EQ(m_Renderer->GetDefaultRenderTarget()->GetOrigin(), Qor2::Point_t<int32_t>(0, 0));

    ASSERT_TRUE(Frame([](Qor2::Graphics& graphics) {
        graphics.SetColor(0xFFFFFFFF);
        graphics.FillRect(Qor2::RectF(0.0f, 0.0f, 80.0f, 60.0f));
    }));
    ASSERT_EQ(BackBuffer().width, 80);
    const uint32_t windowId = m_Window->GetNativeWindowId();
    // The first, a middle and the last row are checked, so a bar or a picture that stops short of
    // the top or bottom is caught.
    for (int y : { 0, 54, 107 }) {
        EXPECT_TRUE(NearPixel(WindowPixel(windowId, 23, y), 0xFF000000, 0)) << "left bar, row " << y;
        EXPECT_TRUE(NearPixel(WindowPixel(windowId, 24, y), 0xFFFFFFFF, 0)) << "first game column, row " << y;
        EXPECT_TRUE(NearPixel(WindowPixel(windowId, 167, y), 0xFFFFFFFF, 0)) << "last game column, row " << y;
        EXPECT_TRUE(NearPixel(WindowPixel(windowId, 168, y), 0xFF000000, 0)) << "right bar, row " << y;
    }
    float x = 24.0f;
    float y = 0.0f;
    m_Window->WindowToGame(x, y);
    // The way back from the window: 24 * 0.5556 - 13.333 = 0.
    EXPECT_NEAR(x, 0.0f, 0.01f) << "a click on the first game column is game x 0";
}

// The frame is scaled once, as a picture: at twice the size, the window
// pixels either side of a black and white edge mix the two by a quarter and
// by three quarters.
TEST_F(RendererD3DOnDummyVideo, FullScreenFrameIsScaledWithLinearFiltering)
{
    MakeWindow(80, 60);
    CoverTheDesktop(*m_Window, 160, 120);
    Start({ AdapterOf(160, 120) });
    ASSERT_TRUE(Frame([](Qor2::Graphics& graphics) {
        graphics.SetColor(0xFF000000);
        graphics.FillRect(Qor2::RectF(0.0f, 0.0f, 40.0f, 60.0f));
        graphics.SetColor(0xFFFFFFFF);
        graphics.FillRect(Qor2::RectF(40.0f, 0.0f, 40.0f, 60.0f));
    }));
    const uint32_t windowId = m_Window->GetNativeWindowId();
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 78, 60), 0xFF000000, 0));
    // The centre of window pixel 79 lies at 79.5 / 2 = 39.75 in the frame, a quarter of the way
    // from the black texel centre at 39.5 to the white one at 40.5. A quarter of 255 is 63.75, cut
    // to 63 or 0x3F. Pixel 80 lies at 40.25 and gets three quarters, 191 or 0xBF. Pixels 78 and 81
    // fall between two texels of the same colour.
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 79, 60), 0xFF3F3F3F, 0));
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 80, 60), 0xFFBFBFBF, 0));
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 81, 60), 0xFFFFFFFF, 0));
}

// The window surface's pixels, to read and to mark.
uint32_t* WindowSurfacePixels(uint32_t windowId, size_t& count)
{
    // Gives null and a count of 0 when the window has no pixels to show. The memory belongs to the
    // surface, so fetch the pointer again after a frame or a resize instead of keeping it.
    Platform::SoftSdl::WindowPixels window;
    count = 0;
    if (!Platform::SoftSdl::GetWindowPixels(windowId, window))
        return nullptr;
    count = size_t(window.width) * size_t(window.height);
    return window.pixels;
}

// Returns a copy, so a picture taken now can be compared with one taken after further frames.
std::vector<uint32_t> WindowPicture(uint32_t windowId)
{
    size_t count = 0;
    const uint32_t* pixels = WindowSurfacePixels(windowId, count);
    return pixels ? std::vector<uint32_t>(pixels, pixels + count) : std::vector<uint32_t>();
}

// In full screen a frame that changed in parts is scaled into the window
// again only where it changed, and the cursor moves away from a part that
// did not: the window shows what scaling the whole frame would show, and a
// mark where nothing changed stays. A reset device scales everything again.
TEST_F(RendererD3DOnDummyVideo, FullScreenScalesOnlyWhatChangedAndShowsTheWholeFrame)
{
    // 80 x 60 on 192 x 108: the frame spans columns 24 to 167, scaled by 1.8.
    MakeWindow(80, 60);
    CoverTheDesktop(*m_Window, 192, 108);
    Start({ AdapterOf(192, 108) });
    m_Sender->AddListener(m_Renderer);
    // The pointer's place on the dummy driver is the window's own.
    SDL_Window* sdlWindow = SDL_GetWindowFromID(m_Window->GetNativeWindowId());
    // With the window at the desktop's origin, window and desktop coordinates agree and the
    // pointer positions below can be read as window pixels.
    SDL_SetWindowPosition(sdlWindow, 0, 0);
    SDL_WarpMouseInWindow(sdlWindow, 150, 90);
    const auto cursorPicture = m_Renderer->CreateImageData("cursor", 4, 4, false);
    ASSERT_TRUE(cursorPicture->Lock(false));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            *cursorPicture->GetPixelPointer(x, y) = 0xFF00FF00;
    }
    cursorPicture->Unlock();
    m_Window->AddCustomCursor(
        3, Qor2::Point_t<int32_t>(0, 0), 100, Qor2::Image::MakeShared(new Qor2::Image(1, 1, cursorPicture)));
    m_Window->GetCursorRequests(3).PushBack(this);
    m_Window->UpdateCursor(true);
    ASSERT_TRUE(m_Window->GetActiveCursor());

    // Red grows by 3 per column and green by 4 per row, so a part scaled from a place one texel
    // off shows up in the comparison.
    const auto background = RenderTesting::FrameOf(MakeTexture(80, 60, [](int x, int y) {
        return 0xFF000000u | uint32_t(x * 3) << 16 | uint32_t(y * 4) << 8 | uint32_t((x + y) * 2);
    }));
    const auto sprite = RenderTesting::FrameOf(MakeTexture(8, 8, RenderTesting::QuadrantTexel));
    float spriteX = 10.0f;
    const auto scene = [&](Qor2::Graphics& graphics) {
        Drawable whole(background, 0.0f, 0.0f);
        Draw(graphics, whole);
        Drawable moving(sprite, spriteX, 20.0f);
        Draw(graphics, moving);
    };
    m_Renderer->SetSkippingUnchangedFrames(true);
    ASSERT_TRUE(Frame(scene));
    const uint32_t windowId = m_Window->GetNativeWindowId();
    ASSERT_TRUE(NearPixel(WindowPixel(windowId, 151, 91), 0xFF00FF00, 0)) << "the cursor is drawn";

    constexpr uint32_t kMark = 0xFF123456;
    // Row 100, column 160 lies inside the scaled frame, which ends at column 167, but away from
    // the sprite and from both places of the cursor.
    constexpr size_t kMarkAt = 100 * 192 + 160;
    size_t count = 0;
    WindowSurfacePixels(windowId, count)[kMarkAt] = kMark;
    spriteX = 30.0f;
    // Sprite and cursor move before the same frame. The cursor's old place has to be restored from
    // a part of the frame that did not itself change.
    SDL_WarpMouseInWindow(sdlWindow, 100, 20);
    ASSERT_TRUE(Frame(scene));
    std::vector<uint32_t> partial = WindowPicture(windowId);
    ASSERT_EQ(partial.size(), size_t(192 * 108));
    EXPECT_EQ(partial[kMarkAt], kMark) << "a part that did not change is not scaled again";

    m_Renderer->SetSkippingUnchangedFrames(false);
    // The scene and the pointer are as they were for the partial frame, so the complete one
    // differs from it by the mark alone.
    ASSERT_TRUE(Frame(scene));
    const std::vector<uint32_t> whole = WindowPicture(windowId);
    ASSERT_EQ(whole.size(), partial.size());
    EXPECT_NE(whole[kMarkAt], kMark);
    // The mark has done its work, so it is replaced to keep it out of the count below.
    partial[kMarkAt] = whole[kMarkAt];
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        differing += partial[i] != whole[i];
    EXPECT_EQ(differing, 0u) << "the parts scaled join up into the whole frame, the cursor only at its new place";

    m_Renderer->SetSkippingUnchangedFrames(true);
    // Takes up tracking again with an unchanged scene before the new mark is set. Without the
    // reset that follows, a mark here would survive the next frame as the first one did.
    ASSERT_TRUE(Frame(scene));
    WindowSurfacePixels(windowId, count)[kMarkAt] = kMark;
    ASSERT_EQ(m_Renderer->ResetDevice(), 0);
    spriteX = 12.0f;
    ASSERT_TRUE(Frame(scene));
    EXPECT_NE(WindowPicture(windowId)[kMarkAt], kMark) << "after a reset the whole frame is scaled";
    m_Window->ReleaseCursorRequest(3, this);
    m_Window->ReleaseCustomCursors();
}

// A windowed frame is drawn in the window surface's own memory, where SDL
// presents it from. When SDL makes a new surface (a new size) or the window
// goes, the back buffer keeps the frame in memory of its own.
TEST_F(RendererD3DOnDummyVideo, AWindowedFrameIsDrawnWhereSdlPresentsItFrom)
{
    Start();
    const auto target = boost::dynamic_pointer_cast<Qor2::BufferD3D>(m_Renderer->GetDefaultRenderTarget());
    // Holding the surface itself lets the test watch what becomes of it when the window's memory
    // goes away.
    const std::shared_ptr<Platform::SoftSurface> backBuffer = target->GetSurface();
    ASSERT_TRUE(backBuffer->IsBorrowed());
    const auto drawRed = [](Qor2::Graphics& graphics) {
        graphics.SetColor(0xFFFF0000);
        graphics.FillRect(Qor2::RectF(10.0f, 10.0f, 20.0f, 20.0f));
    };
    ASSERT_TRUE(Frame(drawRed));
    const uint32_t windowId = m_Window->GetNativeWindowId();
    Platform::SoftSdl::WindowPixels window;
    ASSERT_TRUE(Platform::SoftSdl::GetWindowPixels(windowId, window));
    // The same address means that presenting needs no copy from the back buffer to the window.
    EXPECT_EQ(window.pixels, backBuffer->Pixels());
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 15, 15), 0xFFFF0000, 0));

    // SDL gives the resized window a new surface. The back buffer keeps its size of 64 x 48 and
    // can't go on using the old surface's memory.
    SDL_SetWindowSize(SDL_GetWindowFromID(windowId), 2 * kWidth, 2 * kHeight);
    ASSERT_TRUE(Frame(drawRed));
    EXPECT_FALSE(backBuffer->IsBorrowed());
    EXPECT_TRUE(NearPixel(BackBuffer().At(15, 15), 0xFFFF0000, 0));
    // At twice the size, window pixel (40, 40) is frame pixel (20, 20), inside the rectangle from
    // 10 to 30. Pixel (70, 70) is frame pixel (35, 35), outside it.
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 40, 40), 0xFFFF0000, 0)) << "scaled to the new size";
    EXPECT_TRUE(NearPixel(WindowPixel(windowId, 70, 70), kBackground, 0));

    SDL_SetWindowSize(SDL_GetWindowFromID(windowId), kWidth, kHeight);
    // The window is back at the game's size, and the reset makes a new back buffer that can borrow
    // its surface again. The target therefore has to be fetched anew.
    ASSERT_EQ(m_Renderer->ResetDevice(), 0);
    const std::shared_ptr<Platform::SoftSurface> again
        = boost::dynamic_pointer_cast<Qor2::BufferD3D>(m_Renderer->GetDefaultRenderTarget())->GetSurface();
    ASSERT_TRUE(again->IsBorrowed());
    ASSERT_TRUE(Frame(drawRed));
    // Destroying the window frees the borrowed memory, so the surface must have copied the red
    // pixel into memory of its own by then.
    m_Window->DestroyNativeWindow();
    EXPECT_FALSE(again->IsBorrowed());
    EXPECT_TRUE(NearPixel(again->Pixels()[15 * again->Width() + 15], 0xFFFF0000, 0));
}

TEST_F(RendererD3DOnDummyVideo, TheCustomCursorIsDrawnOverThePresentedFrame)
{
    // Has to exist before the first frame is presented. The cursor is looked for in the saved
    // pictures because the back buffer is expected to hold none of it.
    RenderTesting::SavedFrames saved;
    Start();
    m_Sender->AddListener(m_Renderer);
    const auto picture = m_Renderer->CreateImageData("cursor", 4, 4, false);
    ASSERT_TRUE(picture->Lock(false));
    for (int y = 0; y < 4; ++y) {
        // Just the top left texel is transparent, which shows both where the picture starts and
        // that its alpha is respected.
        for (int x = 0; x < 4; ++x)
            *picture->GetPixelPointer(x, y) = x == 0 && y == 0 ? 0x00000000 : 0xFF00FF00;
    }
    picture->Unlock();
    SDL_WarpMouseInWindow(SDL_GetWindowFromID(m_Window->GetNativeWindowId()), 20, 20);
    PlacePointerInside(*m_Window);
    m_Window->AddCustomCursor(
        3, Qor2::Point_t<int32_t>(1, 2), 100, Qor2::Image::MakeShared(new Qor2::Image(1, 1, picture)));
    m_Window->GetCursorRequests(3).PushBack(this);
    m_Window->UpdateCursor(true);
    ASSERT_TRUE(m_Window->GetActiveCursor());

    ASSERT_TRUE(Frame([](Qor2::Graphics&) {}));
    const uint32_t windowId = m_Window->GetNativeWindowId();
    const Picture shown = saved.Last(windowId);
    ASSERT_EQ(shown.width, kWidth);
    // The hot spot (1, 2) sits on the pointer at (20, 20).
    EXPECT_TRUE(NearPixel(shown.At(21, 20), 0xFF00FF00, 0));
    // The picture's corner is at (20 - 1, 20 - 2) = (19, 18), so it covers columns 19 to 22 and
    // rows 18 to 21. Pixel (21, 20) is its green texel (2, 2), and (23, 22) is one step beyond the
    // far corner.
    EXPECT_TRUE(NearPixel(shown.At(19, 18), kBackground, 0)) << "the transparent corner";
    EXPECT_TRUE(NearPixel(shown.At(23, 22), kBackground, 0)) << "outside the picture";
    EXPECT_TRUE(NearPixel(BackBuffer().At(21, 20), kBackground, 0)) << "the back buffer stays clean";

    m_Window->ReleaseCursorRequest(3, this);
    // Withdrawing the request isn't enough for the check: the window has to choose its cursor
    // again before the next frame is presented.
    m_Window->UpdateCursor(true);
    ASSERT_TRUE(Frame([](Qor2::Graphics&) {}));
    EXPECT_TRUE(NearPixel(saved.Last(windowId).At(21, 20), kBackground, 0)) << "a system cursor again";
    m_Window->ReleaseCustomCursors();
}

} // namespace
