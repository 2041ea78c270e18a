#include "tests/engine/graphics/GraphicsTestSupport.h"
#include "tests/engine/graphics/OpenGLTestSupport.h"
#include "tests/engine/graphics/RenderTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/DisplayFitting.h"
#include "engine/graphics/DisplayMode.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Polygon.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/RendererOpenGL.h"
#include "engine/graphics/WindowHelpers.h"
#include "platform/Clock.h"
#include "platform/SoftSdl.h"
#include "platform/SoftSurface.h"
#include "platform/Window.h"

#include <GL/glew.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <functional>
#include <utility>

namespace {

using GraphicsTesting::Drawable;
using OpenGLTesting::HasDisplay;
using RenderTesting::Draw;
using RenderTesting::FrameOf;
using RenderTesting::MakeTexture;
using RenderTesting::NearPixel;
using RenderTesting::Picture;
using RenderTesting::QuadrantTexel;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint32_t kBackground = 0xFF202020;
// Both back ends filter bilinearly and blend in 8 bits with the same
// rounding of pixel centres: the pictures may differ by this much per
// channel...
constexpr int kChannelTolerance = 2;
// ...and a few end pixels of lines, which each side ends by its own rule.
constexpr int kEdgePixelAllowance = 4;

// One picture of most of what the drawing context asks of a back end: a
// plain picture, a scaled, turned and mirrored one, a clipped one, an
// outline, a tinted picture at half alpha and an alpha-only glyph.
void DrawScene(Qor2::Renderer& renderer, Qor2::Graphics& graphics)
{
    const auto quadrants = FrameOf(MakeTexture(renderer, 8, 8, QuadrantTexel));
    const auto glyph = MakeTexture(renderer, 16, 8, [](int x, int) { return uint32_t(x * 17) << 24 | 0x0000FFu; });
    glyph->SetAlphaOnly(true);

    // First: the software device draws lines with the texture set last.
    Drawable outline(nullptr, 0.0f, 0.0f);
    outline.SetShapeRect(Qor2::RectF(34.0f, 24.0f, 26.0f, 20.0f));
    outline.SetDrawMode(2);
    outline.SetColor(0xFFFFFF00);
    Draw(graphics, outline);

    Drawable plain(quadrants, 2.0f, 2.0f);
    Draw(graphics, plain);
    Drawable turned(quadrants, 40.0f, 4.0f);
    turned.SetScale(2.0f);
    turned.SetRotation(static_cast<float>(M_PI / 2));
    turned.SetFlipHorizontal(true);
    Draw(graphics, turned);

    Qor2::PolygonF diamond;
    diamond.AddPoint(20.0f, 22.0f);
    diamond.AddPoint(30.0f, 32.0f);
    diamond.AddPoint(20.0f, 42.0f);
    diamond.AddPoint(10.0f, 32.0f);
    graphics.PushClipPolygon(diamond);
    Drawable clipped(quadrants, 10.0f, 22.0f);
    clipped.SetScale(2.5f);
    Draw(graphics, clipped);
    graphics.PopClipPolygon();

    Drawable tinted(quadrants, 14.0f, 4.0f);
    tinted.SetColor(0x8000FFFF);
    Draw(graphics, tinted);

    Drawable letter(FrameOf(glyph), 38.0f, 30.0f);
    letter.SetColor(0xFFFF0000);
    Draw(graphics, letter);
}

void BeginFrame(Qor2::Graphics& graphics)
{
    graphics.Begin();
    graphics.ResetSettings();
    graphics.SetColor(kBackground);
    graphics.Clear();
}

// Colour only: the software device's back buffer keeps no alpha. b is the
// software device's picture unless named otherwise.
int CountDifferences(
    const Picture& a, const Picture& b, int tolerance, std::string& first, const char* bName = "software")
{
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint32_t pa = a.At(x, y) | 0xFF000000u;
            const uint32_t pb = b.At(x, y) | 0xFF000000u;
            if (NearPixel(pa, pb, tolerance))
                continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): OpenGL %08X, %s %08X", x, y, pa, bName, pb);
                first = text;
            }
        }
    }
    return count;
}

// An OpenGL renderer over a game window on the display; skipped without one.
class RendererOpenGLFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "OpenGL needs a display (run under xvfb-run)";
        m_Application = boost::make_shared<WindowTests::WindowApplication>();
        g_Application = m_Application;
        m_ImageManager = boost::make_shared<Qor2::ImageManager>(boost::weak_ptr<Qor2::TaskManager>());
    }

    void TearDown() override
    {
        StopRenderers();
        m_Window.reset();
        m_ImageManager.reset();
        g_Application.reset();
        m_Application.reset();
    }

    void StopRenderers()
    {
        for (boost::shared_ptr<Qor2::Renderer>* renderer : { &m_GL, &m_D3D }) {
            if (*renderer) {
                m_Application->GetMessageSender()->RemoveListener(renderer->get());
                (*renderer)->Release();
                renderer->reset();
            }
        }
    }

    void MakeWindow(int width, int height)
    {
        StopRenderers();
        m_Window.reset();
        m_Window
            = Qor2::GameWindowDesktop::Create(m_Application->GetMessageSender(), "OpenGL test", width, height, true);
        ASSERT_TRUE(m_Window->HasNativeWindow());
        m_Application->HoldWindow(m_Window);
    }

    void StartOpenGL(int width = kWidth, int height = kHeight)
    {
        MakeWindow(width, height);
        m_GL = boost::make_shared<Qor2::RendererOpenGL>(m_ImageManager, m_Window);
        ASSERT_EQ(m_GL->Initialize(), Qor2::RENDERER_ERROR_NONE);
        m_Application->GetMessageSender()->AddListener(m_GL);
    }

    void StartSoftware(int width = kWidth, int height = kHeight)
    {
        MakeWindow(width, height);
        m_D3D = boost::make_shared<Qor2::RendererD3D>(m_ImageManager, m_Window, m_Application->GetMessageSender());
        ASSERT_EQ(m_D3D->Initialize(), Qor2::RENDERER_ERROR_NONE);
        m_Application->GetMessageSender()->AddListener(m_D3D);
    }

    Qor2::RendererOpenGL& GL() { return static_cast<Qor2::RendererOpenGL&>(*m_GL); }

    // The desktop's news about the window stays out of the game: on a display
    // shared with other tests the window may lose the focus, and a full-screen
    // game steps aside then.
    bool WaitForClientSize(int width, int height)
    {
        const uint32_t start = Qor2::Platform::GetMilliseconds();
        bool sized = false;
        while (!sized && Qor2::Platform::GetMilliseconds() - start < 3000) {
            SDL_PumpEvents();
            const Qor2::WindowRect client = m_Window->GetClientRect();
            sized = client.width == width && client.height == height;
            if (!sized)
                Qor2::Platform::SleepMilliseconds(10);
        }
        Qor2::Platform::DiscardWindowStateEvents();
        return sized;
    }

    // Draws a frame and reads the whole window before it is presented.
    Picture OpenGLFrame(const std::function<void(Qor2::Graphics&)>& draw)
    {
        Picture picture;
        const boost::shared_ptr<Qor2::Graphics> graphics = m_GL->GetDefaultGraphics();
        BeginFrame(*graphics);
        draw(*graphics);
        EXPECT_TRUE(graphics->End());
        const Qor2::WindowRect client = m_Window->GetClientRect();
        picture.width = m_Window->IsFullscreen() ? client.width : m_Window->GetWidth();
        picture.height = m_Window->IsFullscreen() ? client.height : m_Window->GetHeight();
        picture.pixels = GL().ReadPixels(picture.width, picture.height);
        m_GL->Present();
        return picture;
    }

    Picture SoftwareFrame(const std::function<void(Qor2::Graphics&)>& draw)
    {
        const boost::shared_ptr<Qor2::Graphics> graphics = m_D3D->GetDefaultGraphics();
        BeginFrame(*graphics);
        draw(*graphics);
        EXPECT_TRUE(graphics->End());
        m_D3D->Present();
        Picture picture;
        // In full screen the frame is scaled into the window as it is presented.
        Qor2::Platform::SoftSdl::WindowPixels window;
        if (m_Window->IsFullscreen()
            && Qor2::Platform::SoftSdl::GetWindowPixels(m_Window->GetNativeWindowId(), window)) {
            picture.width = window.width;
            picture.height = window.height;
            picture.pixels.assign(window.pixels, window.pixels + size_t(window.width) * window.height);
            return picture;
        }
        const auto target = boost::dynamic_pointer_cast<Qor2::BufferD3D>(m_D3D->GetDefaultRenderTarget());
        const Qor2::Platform::SoftSurface& surface = *target->GetSurface();
        picture.width = surface.Width();
        picture.height = surface.Height();
        picture.pixels.assign(surface.Pixels(), surface.Pixels() + size_t(surface.Width()) * surface.Height());
        return picture;
    }

    boost::shared_ptr<WindowTests::WindowApplication> m_Application;
    boost::shared_ptr<Qor2::ImageManager> m_ImageManager;
    boost::shared_ptr<Qor2::GameWindowDesktop> m_Window;
    boost::shared_ptr<Qor2::Renderer> m_GL;
    boost::shared_ptr<Qor2::Renderer> m_D3D;
};

// The suites below run once for each way the driver may be used, named by it.
std::string WayName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

// Plain pictures go through a small shader program, or, on a driver without
// shaders, through the fixed pipeline's texture environment.
class PictureShading : public RendererOpenGLFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void UseWay()
    {
        if (std::string(GetParam()) == "FixedPipeline")
            GL().DropPlainPictureShader();
    }
};

TEST_P(PictureShading, SceneMatchesTheSoftwareDevice)
{
    StartSoftware();
    const Picture software = SoftwareFrame([&](Qor2::Graphics& graphics) { DrawScene(*m_D3D, graphics); });
    StartOpenGL();
    UseWay();
    const Picture opengl = OpenGLFrame([&](Qor2::Graphics& graphics) { DrawScene(*m_GL, graphics); });
    ASSERT_EQ(opengl.width, software.width);
    ASSERT_EQ(opengl.height, software.height);

    EXPECT_TRUE(NearPixel(opengl.At(3, 3), 0xFFFF0000, 2)) << "a plain picture lands texel for texel";
    EXPECT_TRUE(NearPixel(opengl.At(0, 0), kBackground, 0));
    std::string first;
    const int off = CountDifferences(opengl, software, kChannelTolerance, first);
    EXPECT_LE(off, kEdgePixelAllowance) << first;
    if (::testing::Test::HasFailure()) {
        const std::string folder = TestSupport::MakeTempFolder("opengl");
        RenderTesting::WritePng(folder + "/opengl.png", opengl);
        RenderTesting::WritePng(folder + "/software.png", software);
        ADD_FAILURE() << "the two pictures are in " << folder;
    }
}

// Every blend mode over the window's background, where the driver may draw
// on a faster path than into a render image: each mode's picture side by
// side, untinted, so that the plain picture's program draws them.
TEST_P(PictureShading, EveryBlendModeInTheWindowMatchesTheSoftwareDevice)
{
    auto draw = [](Qor2::Renderer& renderer, Qor2::Graphics& graphics) {
        const auto picture = FrameOf(MakeTexture(renderer, 8, 8, [](int, int) { return 0x60FF2010u; }));
        for (int32_t mode = 0; mode < 7; ++mode) {
            Drawable drawn(picture, 4.0f + 8.0f * static_cast<float>(mode), 4.0f);
            drawn.SetBlendMode(static_cast<Qor2::eBlendMode>(mode));
            Draw(graphics, drawn);
        }
    };
    StartSoftware();
    const Picture software = SoftwareFrame([&](Qor2::Graphics& graphics) { draw(*m_D3D, graphics); });
    StartOpenGL();
    UseWay();
    const Picture opengl = OpenGLFrame([&](Qor2::Graphics& graphics) { draw(*m_GL, graphics); });
    std::string first;
    EXPECT_EQ(CountDifferences(opengl, software, kChannelTolerance, first), 0) << first;
}

// Pictures faded by their vertices (the guests' shadows) are drawn from a
// faded copy once one fade is steady: every frame shows them as the texture
// environment fades them, the first frame (drawn both ways) too, after the
// picture was written and when the fade changes.
TEST_P(PictureShading, FadedPicturesShowTheirFadeAndTheirLatestTexels)
{
    StartOpenGL();
    UseWay();
    uint32_t texel = 0xC02060E0;
    const auto texture = MakeTexture(*m_GL, 4, 4, [&](int, int) { return texel; });
    const auto picture = FrameOf(texture);
    constexpr int kPictures = 12;
    uint32_t fade = 0x59;
    // Each between two plain pictures, as a shadow under each guest, so that
    // each is a slice of its own.
    const auto plain = FrameOf(MakeTexture(*m_GL, 4, 4, QuadrantTexel));
    const auto scene = [&](Qor2::Graphics& graphics) {
        for (int i = 0; i < kPictures; ++i) {
            Drawable faded(picture, 2.0f + 5.0f * static_cast<float>(i), 4.0f);
            faded.SetColor(fade << 24 | 0x00FFFFFFu);
            Draw(graphics, faded);
            Drawable between(plain, 2.0f + 5.0f * static_cast<float>(i), 20.0f);
            Draw(graphics, between);
        }
    };
    const auto expectFaded = [&](const char* when) {
        const Picture frame = OpenGLFrame(scene);
        const double alpha = static_cast<double>(texel >> 24) * fade / (255.0 * 255.0);
        uint32_t expected = 0xFF000000u;
        for (const int shift : { 16, 8, 0 }) {
            const double over = static_cast<double>((texel >> shift) & 0xFF) * alpha
                + static_cast<double>((kBackground >> shift) & 0xFF) * (1.0 - alpha);
            expected |= static_cast<uint32_t>(over + 0.5) << shift;
        }
        // Colour only, as the software device keeps it.
        for (int i = 0; i < kPictures; ++i) {
            const uint32_t shown = frame.At(3 + 5 * i, 5) | 0xFF000000u;
            EXPECT_TRUE(NearPixel(shown, expected, kChannelTolerance))
                << when << ", picture " << i << std::hex << ": " << shown << " for " << expected;
        }
    };
    expectFaded("first frame");
    expectFaded("second frame");
    texel = 0xFF00FF40;
    ASSERT_TRUE(texture->Lock(false));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            *texture->GetPixelPointer(x, y) = texel;
    }
    texture->Unlock();
    expectFaded("after the picture was written");
    fade = 0xA0;
    expectFaded("another fade");
}

INSTANTIATE_TEST_SUITE_P(Ways, PictureShading, ::testing::Values("Shaders", "FixedPipeline"), WayName);

// Fills a render image in a pass of its own.
void Pass(const boost::shared_ptr<Qor2::ImageData>& image, const std::function<void(Qor2::Graphics&)>& draw)
{
    const boost::shared_ptr<Qor2::Graphics> pass
        = boost::dynamic_pointer_cast<Qor2::iRenderTarget>(image)->CreateGraphics();
    pass->Begin();
    draw(*pass);
    EXPECT_TRUE(pass->End());
}

uint32_t LockedPixel(Qor2::ImageData& image, int x, int y)
{
    if (!image.Lock(true))
        return 0xDEADBEEF;
    const uint32_t pixel = *image.GetPixelPointer(x, y);
    image.Unlock();
    return pixel;
}

// Render images draw through a framebuffer object, or, without one, through
// the back buffer's corner.
class RenderImagePasses : public RendererOpenGLFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void UseWay()
    {
        if (std::string(GetParam()) == "Corner")
            GL().DropFramebuffer();
    }
};

TEST_P(RenderImagePasses, RenderImageKeepsItsPixelsAfterEachPass)
{
    StartOpenGL();
    UseWay();
    const auto quadrants = FrameOf(MakeTexture(*m_GL, 8, 8, QuadrantTexel));
    const auto image = m_GL->CreateRenderImageData("render", 16, 16, true, true);
    ASSERT_TRUE(image);
    Pass(image, [&](Qor2::Graphics& graphics) {
        Drawable picture(quadrants, 0.0f, 0.0f);
        Draw(graphics, picture);
    });
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 1, 1), 0xFFFF0000, 0)) << "red stays at the top";
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 1, 6), 0xFF0000FF, 0));
    EXPECT_EQ(LockedPixel(*image, 12, 12), 0x00FFFFFFu) << "the cleared content is kept where nothing was drawn";

    Pass(image, [&](Qor2::Graphics& graphics) {
        Drawable picture(quadrants, 8.0f, 8.0f);
        Draw(graphics, picture);
    });
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 1, 1), 0xFFFF0000, 0)) << "the first pass is still there, upright";
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 9, 14), 0xFF0000FF, 0));

    const Picture frame = OpenGLFrame([&](Qor2::Graphics& graphics) {
        Drawable shown(FrameOf(image), 20.0f, 10.0f);
        Draw(graphics, shown);
    });
    EXPECT_TRUE(NearPixel(frame.At(21, 11), 0xFFFF0000, 2));
    EXPECT_TRUE(NearPixel(frame.At(21, 16), 0xFF0000FF, 2));
    EXPECT_TRUE(NearPixel(frame.At(34, 23), 0xFFFFFFFF, 2));
    EXPECT_TRUE(NearPixel(frame.At(34, 12), kBackground, 2)) << "transparent parts show what lies below";
}

TEST_P(RenderImagePasses, RenderImageHeldOnlyByItsTextureIsDrawnAndReadUpright)
{
    StartOpenGL();
    UseWay();
    const auto quadrants = FrameOf(MakeTexture(*m_GL, 8, 8, QuadrantTexel));
    const auto image = m_GL->CreateRenderImageData("render", 8, 8, true, false);
    ASSERT_TRUE(image);
    Pass(image, [&](Qor2::Graphics& graphics) {
        Drawable picture(quadrants, 0.0f, 0.0f);
        Draw(graphics, picture);
    });
    const Picture frame = OpenGLFrame([&](Qor2::Graphics& graphics) {
        Drawable shown(FrameOf(image), 40.0f, 10.0f);
        Draw(graphics, shown);
    });
    EXPECT_TRUE(NearPixel(frame.At(41, 11), 0xFFFF0000, 2));
    EXPECT_TRUE(NearPixel(frame.At(41, 16), 0xFF0000FF, 2));
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 1, 1), 0xFFFF0000, 0)) << "a lock fetches the texture";
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 1, 6), 0xFF0000FF, 0));
}

INSTANTIATE_TEST_SUITE_P(Ways, RenderImagePasses, ::testing::Values("Framebuffer", "Corner"), WayName);

TEST_F(RendererOpenGLFixture, RenderImageLargerThanTheWindowIsWhole)
{
    StartOpenGL();
    ASSERT_NE(GL().GetFramebuffer(), 0u) << "Mesa offers framebuffer objects";
    const auto quadrants = FrameOf(MakeTexture(*m_GL, 8, 8, QuadrantTexel));
    const auto image = m_GL->CreateRenderImageData("large", 128, 96, true, true);
    ASSERT_TRUE(image);
    Pass(image, [&](Qor2::Graphics& graphics) {
        Drawable far(quadrants, 100.0f, 80.0f);
        Draw(graphics, far);
    });
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 101, 81), 0xFFFF0000, 0)) << "beyond the 64 x 48 window";
    EXPECT_TRUE(NearPixel(LockedPixel(*image, 107, 87), 0xFFFFFFFF, 0));
    EXPECT_EQ(LockedPixel(*image, 64, 48), 0x00FFFFFFu);
}

// Every blend mode, alpha included, into a render image that holds a
// half-transparent colour: a pass of one tinted, half-transparent picture.
std::vector<uint32_t> BlendResults(Qor2::Renderer& renderer)
{
    std::vector<uint32_t> results;
    const auto picture = FrameOf(MakeTexture(renderer, 8, 8, [](int, int) { return 0x60FF2010u; }));
    for (int32_t mode = 0; mode < 8; ++mode) {
        const auto image = MakeTexture(
            renderer, 8, 8, [](int, int) { return 0x80406080u; }, true);
        Pass(image, [&](Qor2::Graphics& graphics) {
            Drawable drawn(picture, 0.0f, 0.0f);
            drawn.SetBlendMode(static_cast<Qor2::eBlendMode>(mode));
            drawn.SetColor(0xC0FFFFFF);
            Draw(graphics, drawn);
        });
        results.push_back(LockedPixel(*image, 3, 3));
    }
    return results;
}

TEST_F(RendererOpenGLFixture, EveryBlendModeMatchesTheSoftwareDevice)
{
    StartSoftware();
    const std::vector<uint32_t> software = BlendResults(*m_D3D);
    StartOpenGL();
    const std::vector<uint32_t> opengl = BlendResults(*m_GL);
    ASSERT_EQ(opengl.size(), software.size());
    // Mode 7 leaves the software device's factors as they were; here it keeps
    // the colour and takes the source's alpha (0x60 x 0xC0).
    for (size_t mode = 0; mode < 7; ++mode)
        EXPECT_TRUE(NearPixel(opengl[mode], software[mode], kChannelTolerance)) << "blend mode " << mode;
    EXPECT_TRUE(NearPixel(opengl[7], 0x48406080, kChannelTolerance));
}

// A picture whose pixels land on its texels' centres is sampled from its
// nearest texel; anywhere else it is still filtered, as on the software
// device.
TEST_F(RendererOpenGLFixture, PicturesOnAndOffTheTexelGridMatchTheSoftwareDevice)
{
    struct Placement {
        const char* name;
        float x;
        float y;
        float scale;
        bool mirrored;
    };
    const Placement placements[] = {
        { "on the grid", 5.0f, 7.0f, 1.0f, false },
        { "half a pixel across", 5.5f, 7.0f, 1.0f, false },
        { "a quarter pixel down", 5.0f, 7.25f, 1.0f, false },
        { "mirrored on the grid", 5.0f, 7.0f, 1.0f, true },
        { "scaled on the grid", 5.0f, 7.0f, 1.5f, false },
    };
    auto draw = [](Qor2::Renderer& renderer, const Placement& placement) {
        return [&renderer, &placement](Qor2::Graphics& graphics) {
            Drawable picture(FrameOf(MakeTexture(renderer, 8, 8, QuadrantTexel)), placement.x, placement.y);
            picture.SetScale(placement.scale);
            picture.SetFlipHorizontal(placement.mirrored);
            Draw(graphics, picture);
        };
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        StartSoftware();
        const Picture software = SoftwareFrame(draw(*m_D3D, placement));
        StartOpenGL();
        const Picture opengl = OpenGLFrame(draw(*m_GL, placement));
        std::string first;
        EXPECT_EQ(CountDifferences(opengl, software, kChannelTolerance, first), 0) << first;
    }
}

// In full screen the frame is drawn at the game's size and scaled once, as
// a picture: at twice the size, the window pixels either side of a black
// and white edge mix the two by a quarter and by three quarters. (The window
// is given the desktop's part by hand: a bare X server has no window manager
// to make it full screen.)
TEST_F(RendererOpenGLFixture, FullScreenFrameIsScaledOnceWithLinearFiltering)
{
    StartOpenGL(80, 60);
    m_Window->SetFullscreenFlag(true);
    SDL_SetWindowSize(SDL_GetWindowFromID(m_Window->GetNativeWindowId()), 160, 120);
    if (!WaitForClientSize(160, 120))
        GTEST_SKIP() << "the display did not give the window its new size";
    // A render image's pass in the middle of the frame leaves the rest of
    // the frame drawn where the first part went.
    const auto image = m_GL->CreateRenderImageData("render", 8, 8, true, true);
    ASSERT_TRUE(image);
    const auto halves = [&](Qor2::Graphics& graphics) {
        graphics.SetColor(0xFF000000);
        graphics.FillRect(Qor2::RectF(0.0f, 0.0f, 40.0f, 60.0f));
        Pass(image, [](Qor2::Graphics& pass) {
            pass.SetColor(0xFF00FF00);
            pass.FillRect(Qor2::RectF(0.0f, 0.0f, 8.0f, 8.0f));
        });
        graphics.SetColor(0xFFFFFFFF);
        graphics.FillRect(Qor2::RectF(40.0f, 0.0f, 40.0f, 60.0f));
    };
    // The driver takes the window's new size with the first frame it shows.
    OpenGLFrame(halves);
    const Picture frame = OpenGLFrame(halves);
    ASSERT_EQ(frame.width, 160);
    EXPECT_TRUE(NearPixel(frame.At(78, 60) | 0xFF000000u, 0xFF000000, 2));
    EXPECT_TRUE(NearPixel(frame.At(79, 60) | 0xFF000000u, 0xFF3F3F3F, 2));
    EXPECT_TRUE(NearPixel(frame.At(80, 60) | 0xFF000000u, 0xFFBFBFBF, 2));
    EXPECT_TRUE(NearPixel(frame.At(81, 60) | 0xFF000000u, 0xFFFFFFFF, 2));
    m_Window->SetFullscreenFlag(false);
}

// The frame kept between frames in the back buffer, whose changed parts are
// copied into the window, or, on a display that cannot copy parts, in a
// texture that is swapped into the window whole.
class KeptFrames : public RendererOpenGLFixture, public ::testing::WithParamInterface<const char*> {
protected:
    using FrameKeeping = Qor2::RendererOpenGL::FrameKeeping;

    FrameKeeping Keeping() const
    {
        return std::string(GetParam()) == "Window" ? FrameKeeping::Window : FrameKeeping::Texture;
    }

    // False when the display offers no copy of parts of the back buffer.
    bool X11Window(SDL_SysWMinfo& info) const
    {
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(SDL_GetWindowFromID(m_Window->GetNativeWindowId()), &info)
            && info.subsystem == SDL_SYSWM_X11;
    }

    // Tests beside this one open windows on the same display, which may
    // cover this one: the server keeps the covered parts, so that reading
    // the window gives its own pixels.
    void KeepCoveredParts() const
    {
        SDL_SysWMinfo info;
        if (!X11Window(info))
            return;
        XSetWindowAttributes attributes {};
        attributes.backing_store = Always;
        XChangeWindowAttributes(info.info.x11.display, info.info.x11.window, CWBackingStore, &attributes);
        XSync(info.info.x11.display, False);
    }

    bool StartKeeping()
    {
        StartOpenGL();
        KeepCoveredParts();
        if (Keeping() == FrameKeeping::Texture)
            GL().DropCopyToWindow();
        m_GL->SetSkippingUnchangedFrames(true);
        return Keeping() == FrameKeeping::Texture || GL().KeepsFramePixels();
    }

    // A pixel of the kept frame set by hand, where no drawing put it.
    void Mark(int x, int y, uint32_t color)
    {
        // Both keep their rows bottom-up.
        if (Keeping() == FrameKeeping::Texture) {
            glBindTexture(GL_TEXTURE_2D, GL().GetFrameTexture());
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, kHeight - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &color);
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, kHeight - 1 - y, 1, 1);
        glClearColor(float((color >> 16) & 0xFF) / 255.0f, float((color >> 8) & 0xFF) / 255.0f,
            float(color & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // What the display shows of the window, after the frame was presented.
    Picture Shown()
    {
        Picture picture;
        SDL_SysWMinfo info;
        if (!X11Window(info))
            return picture;
        XImage* image
            = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image)
            return picture;
        picture.width = kWidth;
        picture.height = kHeight;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) | 0xFF000000u);
        }
        XDestroyImage(image);
        return picture;
    }
};

// With unchanged frames left out, a frame is drawn only where it changed: a
// moved sprite, a picture written through a lock and a render image painted
// anew. What it shows, in the back buffer and in the window, is the whole
// frame's picture; a mark where nothing changed stays; after a reset the
// next frame is drawn whole.
TEST_P(KeptFrames, AFrameDrawsOnlyWhatChangedAndShowsTheWholePicture)
{
    if (!StartKeeping())
        GTEST_SKIP() << "the display cannot copy parts of the back buffer into the window";
    const auto sprite = FrameOf(MakeTexture(*m_GL, 8, 8, QuadrantTexel));
    const auto written = MakeTexture(*m_GL, 4, 4, [](int, int) { return 0xFF00FFFFu; });
    const auto image = m_GL->CreateRenderImageData("render", 8, 8, true, false);
    ASSERT_TRUE(written && image);
    const auto paint = [&](uint32_t color) {
        Pass(image, [color](Qor2::Graphics& graphics) {
            graphics.SetColor(color);
            graphics.Clear();
        });
    };
    float spriteX = 2.0f;
    const auto scene = [&](Qor2::Graphics& graphics) {
        Drawable moving(sprite, spriteX, 3.0f);
        moving.SetScale(1.5f);
        Draw(graphics, moving);
        Drawable picture(FrameOf(written), 40.0f, 6.0f);
        Draw(graphics, picture);
        Drawable painted(FrameOf(image), 8.0f, 36.0f);
        Draw(graphics, painted);
    };
    paint(0xFFFF0000);
    OpenGLFrame(scene);
    EXPECT_EQ(GL().GetFrameKeeping(), Keeping());

    spriteX = 5.0f;
    ASSERT_TRUE(written->Lock(false));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            *written->GetPixelPointer(x, y) = 0xFF8000FF;
    }
    written->Unlock();
    paint(0xFF0000FF);
    const Picture changed = OpenGLFrame(scene);
    const Picture shown = Shown();
    m_GL->SetSkippingUnchangedFrames(false);
    const Picture whole = OpenGLFrame(scene);
    EXPECT_EQ(changed.pixels, whole.pixels) << "the parts drawn join up into the whole frame";
    std::string first;
    EXPECT_EQ(CountDifferences(shown, whole, 0, first), 0) << "the window shows it: " << first;
    EXPECT_TRUE(NearPixel(changed.At(10, 38), 0xFF0000FF, 0));
    EXPECT_TRUE(NearPixel(changed.At(41, 7), 0xFF8000FF, 0));

    m_GL->SetSkippingUnchangedFrames(true);
    OpenGLFrame(scene);
    constexpr uint32_t kMark = 0xFF123456;
    Mark(60, 44, kMark);
    spriteX = 9.0f;
    const Picture moved = OpenGLFrame(scene);
    EXPECT_EQ(moved.At(60, 44), kMark) << "a part that did not change is not drawn again";
    EXPECT_TRUE(NearPixel(moved.At(11, 4), 0xFFFF0000, 2)) << "the sprite drawn at its new place";

    ASSERT_EQ(m_GL->ResetDevice(), Qor2::RENDERER_ERROR_NONE);
    spriteX = 12.0f;
    EXPECT_EQ(OpenGLFrame(scene).At(60, 44), kBackground) << "after a reset the whole frame is drawn";
}

// A picture under two changed parts that make no one rectangle (a sprite
// moved between opposite corner tiles, to their outer edges) is drawn in
// both, cut to them, to the last pixel of each; the tiles between keep
// what they held, up to the pixels next to the parts.
TEST_P(KeptFrames, APictureUnderSeveralChangedPartsIsDrawnInEachOfThem)
{
    if (!StartKeeping())
        GTEST_SKIP() << "the display cannot copy parts of the back buffer into the window";
    const auto backdropTexel
        = [](int x, int y) { return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | uint32_t(x ^ y); };
    const auto backdrop = FrameOf(MakeTexture(*m_GL, kWidth, kHeight, backdropTexel));
    constexpr int kSide = 6;
    const auto sprite = FrameOf(MakeTexture(*m_GL, kSide, kSide, QuadrantTexel));
    int spriteX = 0;
    int spriteY = 0;
    const auto scene = [&](Qor2::Graphics& graphics) {
        Drawable under(backdrop, 0.0f, 0.0f);
        Draw(graphics, under);
        Drawable moving(sprite, float(spriteX), float(spriteY));
        Draw(graphics, moving);
    };
    OpenGLFrame(scene);
    constexpr uint32_t kMark = 0xFF123456;
    const std::pair<int, int> marks[] = { { 32, 10 }, { 10, 32 }, { 63, 31 }, { 31, 47 } };
    for (const auto& [x, y] : marks)
        Mark(x, y, kMark);
    for (const auto& [x, y] : { std::pair(kWidth - kSide, kHeight - kSide), std::pair(0, 0) }) {
        spriteX = x;
        spriteY = y;
        const Picture moved = OpenGLFrame(scene);
        Picture expected = moved;
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                const bool onSprite = column >= x && column < x + kSide && row >= y && row < y + kSide;
                expected.pixels[size_t(column + row * kWidth)]
                    = onSprite ? QuadrantTexel(column - x, row - y) : backdropTexel(column, row);
            }
        }
        for (const auto& [markX, markY] : marks)
            expected.pixels[size_t(markX + markY * kWidth)] = kMark;
        std::string first;
        EXPECT_EQ(CountDifferences(moved, expected, 0, first, "expected"), 0)
            << "sprite at " << x << ", " << y << ": " << first;
    }
}

// The custom cursor is drawn over the frame; where it stood before the
// pointer moved, the next frame, drawn only where it changed, shows the
// scene again, in the back buffer and in the window.
TEST_P(KeptFrames, TheCustomCursorLeavesNothingBehind)
{
    if (!StartKeeping())
        GTEST_SKIP() << "the display cannot copy parts of the back buffer into the window";
    const auto picture = MakeTexture(*m_GL, 4, 4, [](int, int) { return 0xFF00FF00u; });
    m_Window->AddCustomCursor(
        3, Qor2::Point_t<int32_t>(0, 0), 100, Qor2::Image::MakeShared(new Qor2::Image(1, 1, picture)));
    m_Window->GetCursorRequests(3).PushBack(this);
    // Other tests on the same display may move the pointer too; a custom
    // cursor is active only while the pointer is inside the window.
    const auto placePointer = [&](int x, int y) {
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(m_Window->GetNativeWindowId()), x, y);
        SDL_PumpEvents();
        int32_t gameX = 0;
        int32_t gameY = 0;
        Qor2::GetMousePosition(m_Window.get(), gameX, gameY);
        return gameX == x && gameY == y;
    };
    const auto sprite = FrameOf(MakeTexture(*m_GL, 8, 8, QuadrantTexel));
    float spriteX = 40.0f;
    const auto scene = [&](Qor2::Graphics& graphics) {
        Drawable moving(sprite, spriteX, 36.0f);
        Draw(graphics, moving);
    };
    if (!placePointer(20, 20))
        GTEST_SKIP() << "the pointer could not be placed";
    m_Window->UpdateCursor(true);
    ASSERT_TRUE(m_Window->GetActiveCursor());
    EXPECT_TRUE(NearPixel(OpenGLFrame(scene).At(21, 21), 0xFF00FF00, 0)) << "the cursor is drawn";
    EXPECT_TRUE(NearPixel(Shown().At(21, 21), 0xFF00FF00, 0));
    placePointer(30, 10);
    spriteX = 50.0f;
    EXPECT_TRUE(NearPixel(OpenGLFrame(scene).At(21, 21), kBackground, 0));
    EXPECT_TRUE(NearPixel(Shown().At(21, 21), kBackground, 0));
    m_Window->ReleaseCursorRequest(3, this);
    m_Window->ReleaseCustomCursors();
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptFrames, ::testing::Values("Window", "Texture"), WayName);

TEST_F(RendererOpenGLFixture, PicturesLargerThanTheLimitAreRefused)
{
    StartOpenGL();
    EXPECT_FALSE(m_GL->CreateImageData("wide", 1025, 4, false));
    EXPECT_FALSE(m_GL->CreateRenderImageData("tall", 4, 1025, true, false));
    const auto cleared = m_GL->CreateImageData("cleared", 300, 100, true);
    ASSERT_TRUE(cleared);
    const int side = m_GL->NeedsSquareTextures() ? 300 : 100;
    EXPECT_EQ(cleared->GetTextureHeight(), side);
    EXPECT_EQ(LockedPixel(*cleared, 299, 99), 0x00FFFFFFu) << "transparent white";
}

// A wide picture fills only the top of its square texture; the rows below
// are never written nor uploaded, and must still read as transparent black,
// also in memory a texture before it held, while the picture draws whole and
// a later change to its last row reaches the screen.
TEST_F(RendererOpenGLFixture, WidePictureIsItsRowsOverTransparentOnesInItsSquareTexture)
{
    StartOpenGL();
    constexpr int kPictureWidth = 256;
    constexpr int kPictureHeight = 16;
    const auto texel = [](int x, int y) { return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y * 15); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "fresh memory" : "memory of an earlier texture");
        const auto texture = m_GL->CreateImageData("wide", kPictureWidth, kPictureHeight, true);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetTextureHeight(), m_GL->NeedsSquareTextures() ? kPictureWidth : kPictureHeight);
        ASSERT_TRUE(texture->Lock(false));
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x)
                *texture->GetPixelPointer(x, y) = texel(x, y);
        }
        texture->Unlock();
        int wrong = 0;
        ASSERT_TRUE(texture->Lock(true));
        for (int y = kPictureHeight; y < texture->GetTextureHeight(); ++y) {
            for (int x = 0; x < texture->GetTextureWidth(); ++x) {
                const uint32_t expected = y == kPictureHeight ? 0x00FFFFFFu : 0u;
                wrong += *texture->GetPixelPointer(x, y) != expected;
            }
        }
        texture->Unlock();
        EXPECT_EQ(wrong, 0) << "texels below the picture";

        const Picture first = OpenGLFrame([&](Qor2::Graphics& graphics) {
            Drawable picture(FrameOf(texture), 0.0f, 20.0f);
            Draw(graphics, picture);
        });
        for (const auto& [x, y] : { std::pair(0, 0), std::pair(63, 7), std::pair(30, 15) })
            EXPECT_TRUE(NearPixel(first.At(x, 20 + y), texel(x, y), 2)) << x << ", " << y;
        EXPECT_TRUE(NearPixel(first.At(5, 20 + kPictureHeight), kBackground, 2)) << "nothing under the picture";

        ASSERT_TRUE(texture->Lock(false));
        *texture->GetPixelPointer(5, kPictureHeight - 1) = 0xFFFFFFFFu;
        texture->Unlock();
        const Picture changed = OpenGLFrame([&](Qor2::Graphics& graphics) {
            Drawable picture(FrameOf(texture), 0.0f, 20.0f);
            Draw(graphics, picture);
        });
        EXPECT_TRUE(NearPixel(changed.At(5, 20 + kPictureHeight - 1), 0xFFFFFFFFu, 2)) << "the changed last row";
    }
}

// Small pictures share the atlas: a picture made where another gave its room
// back shows its own texels, and a picture that outlives its renderer (and
// the atlas with it) is drawn by the next one.
TEST_F(RendererOpenGLFixture, AtlasRoomsGoFromPictureToPictureAndRendererToRenderer)
{
    StartOpenGL();
    const auto filled = [&](uint32_t color) {
        const auto texture = m_GL->CreateImageData("small", 8, 8, true);
        EXPECT_TRUE(texture && texture->Lock(false));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                *texture->GetPixelPointer(x, y) = color;
        }
        texture->Unlock();
        return texture;
    };
    const auto shown = [&](const boost::shared_ptr<Qor2::ImageData>& texture) {
        return OpenGLFrame([&](Qor2::Graphics& graphics) {
            Drawable picture(FrameOf(texture), 10.0f, 10.0f);
            Draw(graphics, picture);
        }).At(13, 13);
    };
    constexpr uint32_t kRed = 0xFFFF0000u;
    constexpr uint32_t kGreen = 0xFF00FF00u;
    boost::shared_ptr<Qor2::ImageData> red = filled(kRed);
    EXPECT_TRUE(NearPixel(shown(red), kRed, 2));
    red.reset();
    const boost::shared_ptr<Qor2::ImageData> green = filled(kGreen);
    EXPECT_TRUE(NearPixel(shown(green), kGreen, 2)) << "in the room the red picture gave back";

    StartOpenGL();
    EXPECT_TRUE(NearPixel(shown(green), kGreen, 2)) << "in the next renderer's atlas";
}

// Past a picture and the transparent rim that filtering reads, the square
// texture holds nothing, though the driver is given only the picture's part:
// the whole texture, drawn filtered and added to the frame, adds nothing
// there, below a wide picture or right of a tall one.
TEST_F(RendererOpenGLFixture, SquareTexturePastThePictureAddsNothing)
{
    StartOpenGL();
    constexpr uint32_t kRed = 0xFF400000;
    for (const auto& [width, height] : { std::pair(40, 6), std::pair(6, 40) }) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const auto texture = m_GL->CreateImageData("picture", width, height, true);
        ASSERT_TRUE(texture && texture->Lock(false));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                *texture->GetPixelPointer(x, y) = kRed;
        }
        texture->Unlock();
        const float side = static_cast<float>(texture->GetTextureWidth());
        const auto whole = boost::make_shared<Qor2::ImageFrame>(
            0, 0, texture->GetTextureWidth(), texture->GetTextureHeight(), Qor2::Point_t<float>(0.0f, 0.0f), texture);
        const Picture frame = OpenGLFrame([&](Qor2::Graphics& graphics) {
            Drawable drawn(whole, 0.5f, 0.5f);
            drawn.SetBlendMode(static_cast<Qor2::eBlendMode>(2));
            Draw(graphics, drawn);
        });
        EXPECT_TRUE(NearPixel(frame.At(3, 3), kBackground + (kRed & 0x00FFFFFF), 2)) << "the picture";
        for (int far = 3; far < static_cast<int>(side); far += 7) {
            const int x = width < height ? width + far : 3;
            const int y = width < height ? 3 : height + far;
            if (x < static_cast<int>(side) && y < static_cast<int>(side)) {
                EXPECT_EQ(frame.At(x, y), kBackground) << x << ", " << y;
            }
        }
    }
}

// Full screen on the display: the game is fitted between black bars, and
// a click on the first pixel past the left bar lands on game x 0.
class FullScreenFit : public RendererOpenGLFixture, public ::testing::WithParamInterface<const char*> { };

TEST_P(FullScreenFit, ClickOnTheEdgeOfTheLeftBarIsGameXZero)
{
    const bool opengl = std::string(GetParam()) == "OpenGL";
    // The software device shows the fit on SDL's dummy display, where full
    // screen always takes; a bare X server has no window manager to give it.
    std::unique_ptr<WindowTests::DummyVideoDriver> dummyVideo;
    if (!opengl)
        dummyVideo = std::make_unique<WindowTests::DummyVideoDriver>();
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    ASSERT_TRUE(Qor2::Platform::GetDesktopSize(desktopWidth, desktopHeight));
    const Qor2::DisplayMode desktop(Qor2::DisplayMode::kAnyFormat, desktopWidth, desktopHeight, 0);
    // A game narrower than the desktop, so that bars stand left and right.
    int gameWidth = 800;
    int gameHeight = 600;
    if (Qor2::FitGameToMode(desktop, Qor2::DisplayMode(Qor2::DisplayMode::kAnyFormat, 800, 600, 0)).offset.x <= 0.0f) {
        gameWidth = 480;
        gameHeight = 640;
    }
    const Qor2::DisplayFit fit
        = Qor2::FitGameToMode(desktop, Qor2::DisplayMode(Qor2::DisplayMode::kAnyFormat, gameWidth, gameHeight, 0));
    ASSERT_GT(fit.offset.x, 0.0f);
    if (opengl)
        StartOpenGL(gameWidth, gameHeight);
    else
        StartSoftware(gameWidth, gameHeight);
    const auto listener = boost::make_shared<WindowTests::RecordingListener>();
    m_Application->GetMessageSender()->AddListener(listener);

    m_Window->SetFullscreen(true);
    if (!m_Window->IsFullscreen())
        GTEST_SKIP() << "the desktop did not make the window full screen";
    if (!WaitForClientSize(desktopWidth, desktopHeight))
        GTEST_SKIP() << "the display did not give the window its whole size";
    const Picture frame = opengl ? OpenGLFrame([](Qor2::Graphics&) {}) : SoftwareFrame([](Qor2::Graphics&) {});
    const Qor2::Point_t<float> scale = m_Window->GetScale();
    const Qor2::Point_t<float> offset = m_Window->GetOffset();
    EXPECT_NEAR(scale.x, fit.scale.x, 1e-6);
    EXPECT_NEAR(offset.x, fit.offset.x, 1e-3);
    const int bar = Qor2::LetterboxBars(fit, desktopWidth, desktopHeight).at(0).right;

    ASSERT_EQ(frame.width, desktopWidth);
    const int middle = desktopHeight / 2;
    EXPECT_TRUE(NearPixel(frame.At(bar - 1, middle) | 0xFF000000u, 0xFF000000, 0)) << "the left bar";
    EXPECT_TRUE(NearPixel(frame.At(bar, middle) | 0xFF000000u, kBackground, 0)) << "the game's first column";
    EXPECT_TRUE(NearPixel(frame.At(desktopWidth - bar, middle) | 0xFF000000u, 0xFF000000, 0)) << "the right bar";

    listener->messages.clear();
    Qor2::Platform::WindowEvent press;
    press.type = Qor2::Platform::WindowEvent::Type::MouseDown;
    press.button = Qor2::Platform::MouseButton::Left;
    press.x = bar;
    press.y = middle;
    m_Window->HandleEvent(press);
    const Qor2::MouseMessageData* click = nullptr;
    for (const Qor2::Message& message : listener->messages) {
        if (message.GetId() == Qor2::MSG_LBUTTON_DOWN)
            click = &WindowTests::RecordingListener::Payload<Qor2::MouseMessageData>(message);
    }
    ASSERT_NE(click, nullptr);
    EXPECT_GE(click->x, 0.0f);
    EXPECT_LT(click->x, 0.01f);
    m_Window->SetFullscreen(false);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, FullScreenFit, ::testing::Values("OpenGL", "Software"), WayName);

} // namespace
