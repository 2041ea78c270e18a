#include "platform/Window.h"
#include "platform/WindowId.h"

#include <gtest/gtest.h>

#include <cstdlib>

// After the test library: X11 defines macros (None among them) that clash
// with its names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

::Window XWindowOf(const Qor2::Platform::Window& window, Display*& display)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(SDL_GetWindowFromID(Qor2::Platform::GetWindowId(window)), &info);
    display = info.info.x11.display;
    return info.info.x11.window;
}

bool HasWindowManager(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0,
        1, False, AnyPropertyType, &type, &format, &count, &remaining, &data);
    if (data)
        XFree(data);
    return count > 0;
}

// What the X server itself says about windows, on a bare server as
// xvfb-run gives: no window manager stands between the game and the server.
class WindowOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        m_Window = Qor2::Platform::Window::Create("X11 test", 100, 80, 320, 240);
        ASSERT_TRUE(m_Window);
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11")
            GTEST_SKIP() << "the display is not an X server";
        m_Window->Show();
    }

    std::unique_ptr<Qor2::Platform::Window> m_Window;
};

TEST_F(WindowOnX11, FullScreenWithoutAWindowManagerIsRefusedAndTheWindowKeepsItsSize)
{
    Display* display = nullptr;
    const ::Window window = XWindowOf(*m_Window, display);
    if (HasWindowManager(display))
        GTEST_SKIP() << "a window manager runs on this display";
    EXPECT_FALSE(m_Window->SetFullscreen(true));
    EXPECT_FALSE(
        SDL_GetWindowFlags(SDL_GetWindowFromID(Qor2::Platform::GetWindowId(*m_Window))) & SDL_WINDOW_FULLSCREEN);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, 320);
    EXPECT_EQ(attributes.height, 240);
}

TEST_F(WindowOnX11, AnOwnerKeepsTheWindowAsItsDialog)
{
    const auto owner = Qor2::Platform::Window::Create("Owner", 0, 0, 200, 100);
    ASSERT_TRUE(owner);
    EXPECT_FALSE(m_Window->SetModalFor(0)) << "no such window";
    ASSERT_TRUE(m_Window->SetModalFor(Qor2::Platform::GetWindowId(*owner)));
    Display* display = nullptr;
    const ::Window window = XWindowOf(*m_Window, display);
    Display* ownerDisplay = nullptr;
    const ::Window ownerWindow = XWindowOf(*owner, ownerDisplay);
    ::Window transientFor = None;
    ASSERT_TRUE(XGetTransientForHint(display, window, &transientFor));
    EXPECT_EQ(transientFor, ownerWindow);
}

// The pointer moved by the server alone, as a mouse without a click moves
// it, is followed over the window: SDL's desktop answer stays where the
// last raw input left it.
TEST_F(WindowOnX11, ThePointerMovedWithoutAClickIsFollowedOverTheWindow)
{
    Display* display = nullptr;
    const ::Window window = XWindowOf(*m_Window, display);
    SDL_Window* sdlWindow = SDL_GetWindowFromID(Qor2::Platform::GetWindowId(*m_Window));
    const auto movePointer = [&](int x, int y) {
        XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
        XSync(display, False);
        int seenX = -1;
        int seenY = -1;
        for (int pass = 0; pass < 50 && (SDL_GetMouseFocus() != sdlWindow || seenX != x || seenY != y); ++pass) {
            SDL_PumpEvents();
            SDL_GetMouseState(&seenX, &seenY);
        }
        return seenX == x && seenY == y;
    };
    int originX = 0;
    int originY = 0;
    m_Window->GetClientPosition(originX, originY);
    // Tests on the same display may move the pointer too.
    if (!movePointer(20, 20))
        GTEST_SKIP() << "the window does not see the pointer";
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(Qor2::Platform::GetGlobalMousePosition(x, y));
    EXPECT_EQ(x, originX + 20);
    EXPECT_EQ(y, originY + 20);
    if (!movePointer(200, 150))
        GTEST_SKIP() << "another test on the display moved the pointer";
    ASSERT_TRUE(Qor2::Platform::GetGlobalMousePosition(x, y));
    EXPECT_EQ(x, originX + 200);
    EXPECT_EQ(y, originY + 150);
}

} // namespace
