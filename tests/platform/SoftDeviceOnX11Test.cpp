#include "SoftDeviceFixture.h"
#include "platform/SoftRects.h"
#include "platform/SoftSdl.h"
#include "platform/Window.h"
#include "platform/WindowId.h"

#include <cstdlib>
#include <string>

// After the test library: X11 defines macros (None among them) that clash
// with its names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

using namespace SoftDeviceTesting;

constexpr uint32_t kOld = 0xFF203040;
constexpr uint32_t kNew = 0xFFE0C0A0;
constexpr uint32_t kUnreported = 0xFF10F010;
constexpr uint32_t kCursorColor = 0xFFFF0000;

// A device presenting into a window of an X server, and what the server
// shows of that window: a present puts on screen only the parts that changed
// since the last one, and the cursor's old and new places.
class SoftDeviceOnX11 : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        m_Window = Qor2::Platform::Window::Create("present on X11", 0, 0, kWidth, kHeight);
        ASSERT_TRUE(m_Window);
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11")
            GTEST_SKIP() << "the display is not an X server";
        m_Window->Show();
        m_WindowId = GetWindowId(*m_Window);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(m_WindowId), &info));
        m_Display = info.info.x11.display;
        m_XWindow = info.info.x11.window;
        m_Direct = std::make_unique<SoftDirect>(std::vector<SoftAdapter> { MakeAdapter() });
    }

    void TearDown() override
    {
        m_BackBuffer.reset();
        m_Device.reset();
        m_Window.reset();
    }

    void CreateDevice(bool windowed, int backWidth, int backHeight)
    {
        PresentParameters parameters;
        parameters.backBufferWidth = backWidth;
        parameters.backBufferHeight = backHeight;
        parameters.deviceWindow = m_WindowId;
        parameters.windowed = windowed;
        ASSERT_EQ(m_Direct->CreateDevice(0, m_WindowId, CreateFlags::HardwareVertexProcessing, parameters, m_Device),
            Result::Ok);
        ASSERT_EQ(m_Device->GetRenderTarget(0, m_BackBuffer), Result::Ok);
    }

    // What the server shows of the window, as opaque ARGB words.
    std::vector<uint32_t> OnScreen() const
    {
        XSync(m_Display, False);
        XImage* image = XGetImage(m_Display, m_XWindow, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        std::vector<uint32_t> pixels;
        if (!image)
            return pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(uint32_t(XGetPixel(image, x, y)) | 0xFF000000u);
        }
        XDestroyImage(image);
        return pixels;
    }

    // A pixel of the window's own memory changed behind the device's back:
    // the screen shows it only once that pixel is put on screen.
    void WriteUnreported(int x, int y, uint32_t color) const
    {
        SoftSdl::WindowPixels pixels;
        if (SoftSdl::GetWindowPixels(m_WindowId, pixels))
            pixels.pixels[size_t(y) * size_t(pixels.width) + size_t(x)] = color;
    }

    void ShowCursorAt(int x, int y)
    {
        std::shared_ptr<SoftSurface> picture;
        ASSERT_EQ(
            m_Device->CreateOffscreenPlainSurface(4, 4, Format::A8R8G8B8, Pool::SystemMemory, picture), Result::Ok);
        FillRect(*picture, Rect { 0, 0, 4, 4 }, kCursorColor);
        ASSERT_EQ(m_Device->SetCursorProperties(0, 0, *picture), Result::Ok);
        m_Device->ShowCursor(true);
        MovePointer(x, y);
    }

    void MovePointer(int x, int y) const
    {
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(m_WindowId), x, y);
        XSync(m_Display, False);
        SDL_PumpEvents();
    }

    std::unique_ptr<Qor2::Platform::Window> m_Window;
    uint32_t m_WindowId = 0;
    Display* m_Display = nullptr;
    ::Window m_XWindow = 0;
    std::unique_ptr<SoftDirect> m_Direct;
    std::shared_ptr<SoftDevice> m_Device;
    std::shared_ptr<SoftSurface> m_BackBuffer;
};

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y, int width)
{
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

// In a window the back buffer is the window's own memory: a present of a
// changed part puts that part on screen, and the cursor where it was and
// where it is, but nothing else.
TEST_F(SoftDeviceOnX11, AWindowedPresentPutsOnScreenOnlyTheChangedPartsAndTheCursor)
{
    CreateDevice(true, kWidth, kHeight);
    ASSERT_EQ(m_Device->ColorFill(*m_BackBuffer, nullptr, kOld), Result::Ok);
    ShowCursorAt(70, 40);
    ASSERT_EQ(m_Device->Present(), Result::Ok);
    std::vector<uint32_t> shown = OnScreen();
    ASSERT_EQ(shown.size(), size_t(kWidth * kHeight));
    EXPECT_EQ(At(shown, 5, 5, kWidth), kOld);
    EXPECT_EQ(At(shown, 71, 41, kWidth), kCursorColor);

    const Rect part { 8, 4, 40, 20 };
    ASSERT_EQ(m_Device->ColorFill(*m_BackBuffer, &part, kNew), Result::Ok);
    WriteUnreported(60, 10, kUnreported);
    MovePointer(20, 50);
    const std::vector<Rect> changed { part };
    ASSERT_EQ(m_Device->Present(nullptr, &changed), Result::Ok);
    shown = OnScreen();
    EXPECT_EQ(At(shown, 8, 4, kWidth), kNew);
    EXPECT_EQ(At(shown, 39, 19, kWidth), kNew);
    EXPECT_EQ(At(shown, 40, 19, kWidth), kOld);
    EXPECT_EQ(At(shown, 60, 10, kWidth), kOld) << "a part nobody reported changed goes to the screen";
    EXPECT_EQ(At(shown, 71, 41, kWidth), kOld) << "the cursor's old place";
    EXPECT_EQ(At(shown, 21, 51, kWidth), kCursorColor) << "the cursor's new place";

    // Without a list anything may have changed.
    ASSERT_EQ(m_Device->Present(), Result::Ok);
    EXPECT_EQ(At(OnScreen(), 60, 10, kWidth), kUnreported);
}

// Scaled into a frame between bars, a changed part goes to the screen with
// the window pixels its texels reach, and nothing else.
TEST_F(SoftDeviceOnX11, AScaledPresentPutsOnScreenOnlyWhatTheChangedPartsReach)
{
    CreateDevice(false, kWidth / 2, kHeight / 2);
    PresentPlacement placement;
    placement.screenWidth = kWidth;
    placement.screenHeight = kHeight;
    placement.frame = Rect { 0, 0, kWidth, kHeight };
    ASSERT_EQ(m_Device->ColorFill(*m_BackBuffer, nullptr, kOld), Result::Ok);
    ASSERT_EQ(m_Device->Present(&placement), Result::Ok);
    EXPECT_EQ(At(OnScreen(), 5, 5, kWidth), kOld);

    const Rect part { 4, 2, 20, 10 };
    ASSERT_EQ(m_Device->ColorFill(*m_BackBuffer, &part, kNew), Result::Ok);
    WriteUnreported(80, 50, kUnreported);
    const std::vector<Rect> changed { part };
    ASSERT_EQ(m_Device->Present(&placement, &changed), Result::Ok);
    const std::vector<uint32_t> shown = OnScreen();
    EXPECT_EQ(At(shown, 20, 10, kWidth), kNew);
    EXPECT_EQ(At(shown, 80, 50, kWidth), kOld) << "a pixel far from the part goes to the screen";
}

} // namespace
