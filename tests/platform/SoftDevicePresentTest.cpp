/*
 * Compares two ways of bringing a window up to date: presenting with a list of changed parts, and
 * presenting the whole back buffer. The fixture switches SDL to its dummy driver, opens a window
 * and creates a full-screen device on it. For each part the test fills the back buffer, presents
 * with the list, copies the window's pixels, presents again without a list and compares the two.
 * Pixels are read and marked directly in the window's memory, not through the device.
 */
#include "SoftDeviceFixture.h"
#include "platform/SoftSdl.h"
#include "platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

using namespace SoftDeviceTesting;

// A device over a window on SDL's dummy video driver, its back buffer
// presented as full screen does: scaled with filtering into a frame between
// black bars.
class SoftDevicePresent : public ::testing::Test {
protected:
    static constexpr int kBackWidth = 64;
    static constexpr int kBackHeight = 48;
    static constexpr int kWindowWidth = 101;
    static constexpr int kWindowHeight = 77;

    void SetUp() override
    {
        // Kept so that TearDown can restore it. The variable has to be changed before the window
        // is created, as SDL picks its driver when video starts.
        if (const char* previous = std::getenv("SDL_VIDEODRIVER"))
            m_PreviousDriver = previous;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_Window = Window::Create("present", 0, 0, kWindowWidth, kWindowHeight);
        ASSERT_TRUE(m_Window);
        m_WindowId = SDL_GetWindowID(static_cast<SDL_Window*>(m_Window->GetNativeHandle()));
        m_Direct = std::make_unique<SoftDirect>(std::vector<SoftAdapter> { MakeAdapter() });
        PresentParameters parameters;
        parameters.backBufferWidth = kBackWidth;
        parameters.backBufferHeight = kBackHeight;
        parameters.deviceWindow = m_WindowId;
        parameters.windowed = false;
        ASSERT_EQ(m_Direct->CreateDevice(0, m_WindowId, CreateFlags::HardwareVertexProcessing, parameters, m_Device),
            Result::Ok);
        ASSERT_EQ(m_Device->GetRenderTarget(0, m_BackBuffer), Result::Ok);
        m_Placement.screenWidth = kWindowWidth;
        m_Placement.screenHeight = kWindowHeight;
        // The frame is 95 by 72, so the scale is about 1.48 across and 1.5 down, and window pixels
        // do not line up with texels. Bars of 2 or 3 pixels remain on each side.
        m_Placement.frame = Rect { 3, 2, 98, 74 };
    }

    // The surface and the device go before the window they present into. An empty saved name means
    // there was nothing to restore, so the variable is removed.
    void TearDown() override
    {
        m_BackBuffer.reset();
        m_Device.reset();
        m_Window.reset();
        if (m_PreviousDriver.empty())
            ::unsetenv("SDL_VIDEODRIVER");
        else
            ::setenv("SDL_VIDEODRIVER", m_PreviousDriver.c_str(), 1);
    }

    // Returns a copy, so a later present does not change it. It is empty if the pixels cannot be
    // had, which the size check in the test catches.
    std::vector<uint32_t> Shown() const
    {
        SoftSdl::WindowPixels pixels;
        if (!SoftSdl::GetWindowPixels(m_WindowId, pixels))
            return {};
        return std::vector<uint32_t>(pixels.pixels, pixels.pixels + size_t(pixels.width) * size_t(pixels.height));
    }

    void Mark(size_t at, uint32_t color) const
    {
        SoftSdl::WindowPixels pixels;
        if (SoftSdl::GetWindowPixels(m_WindowId, pixels))
            pixels.pixels[at] = color;
    }

    std::string m_PreviousDriver;
    std::unique_ptr<Window> m_Window;
    uint32_t m_WindowId = 0;
    std::unique_ptr<SoftDirect> m_Direct;
    std::shared_ptr<SoftDevice> m_Device;
    std::shared_ptr<SoftSurface> m_BackBuffer;
    PresentPlacement m_Placement;
};

// Each changed part, however thin and wherever it lies, is scaled again
// with every window pixel its texels reach: the window then shows what
// scaling the whole back buffer shows. A mark far from every part stays
// until the whole is scaled.
TEST_F(SoftDevicePresent, ScalingTheChangedPartsShowsWhatScalingTheWholeShows)
{
    constexpr uint32_t kMark = 0xFF123456;
    // Row 10, column 90 of the window, index 1100. It lies over back buffer column 58 and row 5,
    // away from all the parts below.
    constexpr size_t kMarkAt = 10 * kWindowWidth + 90;
    for (int y = 0; y < kBackHeight; ++y) {
        for (int x = 0; x < kBackWidth; ++x)
            m_BackBuffer->Row(y)[x] = Argb(255, uint32_t(x * 4), uint32_t(y * 5), uint32_t((x * y) & 255));
    }
    ASSERT_EQ(m_Device->Present(&m_Placement), Result::Ok);
    // Two opposite corners, a full column, a full row, a small block in the middle and a larger
    // one.
    const Rect parts[] = { { 0, 0, 1, 1 }, { 63, 47, 64, 48 }, { 20, 0, 21, 48 }, { 0, 30, 64, 31 }, { 31, 17, 33, 19 },
        { 5, 40, 50, 44 } };
    uint32_t color = 0xFFFFFFFF;
    for (const Rect& part : parts) {
        SCOPED_TRACE(testing::Message() << "part " << part.left << "," << part.top);
        // Switches between green and white, starting with green, and leaves alpha alone.
        color ^= 0x00FF00FF;
        ASSERT_EQ(m_Device->ColorFill(*m_BackBuffer, &part, color), Result::Ok);
        // Set anew for each part, because the whole present at the end of the previous round
        // painted over it.
        Mark(kMarkAt, kMark);
        const std::vector<Rect> changed { part };
        ASSERT_EQ(m_Device->Present(&m_Placement, &changed), Result::Ok);
        std::vector<uint32_t> partly = Shown();
        ASSERT_EQ(m_Device->Present(&m_Placement), Result::Ok);
        const std::vector<uint32_t> wholly = Shown();
        ASSERT_EQ(partly.size(), size_t(kWindowWidth * kWindowHeight));
        ASSERT_EQ(partly.size(), wholly.size());
        // The mark's survival proves that the present with a list left the rest alone. It is then
        // evened out so that it does not count as a difference.
        EXPECT_EQ(partly[kMarkAt], kMark);
        partly[kMarkAt] = wholly[kMarkAt];
        size_t differing = 0;
        for (size_t i = 0; i < wholly.size(); ++i)
            differing += partly[i] != wholly[i];
        EXPECT_EQ(differing, 0u);
    }
}

} // namespace
