/*
 * Checks how a screen mode is picked for a game and how the game's picture is then fitted into it.
 * The tests climb in layers: single modes and mode lists first, then SelectBestMode on lists from
 * ModesOf, then FitGameToMode with LetterboxBars, and last ChooseDisplayMode against a SoftDirect
 * made of described adapters. The choice comes back through an output argument, and
 * ChooseDisplayMode also reads it, so a DisplayMode used again carries its earlier adapter along.
 */
#include "engine/graphics/DisplayFitting.h"
#include "engine/graphics/DisplayMode.h"
#include "platform/SoftDirect.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Qor2::DisplayFit;
using Qor2::DisplayMode;
using Qor2::DisplayModeVector;
namespace Platform = Qor2::Platform;

namespace {

constexpr int32_t kDesktopFormat = static_cast<int32_t>(Platform::Format::X8R8G8B8);

struct Size {
    int width;
    int height;
};

// Modes share the desktop's format and a rate of 60, so the tests vary sizes alone. The failure
// test takes such an adapter and spoils a single property of it.
Platform::SoftAdapter MakeAdapter(Size desktop, const std::vector<Size>& modes)
{
    Platform::SoftAdapter adapter;
    adapter.desktop = Platform::DisplayMode { desktop.width, desktop.height, 60, Platform::Format::X8R8G8B8 };
    for (const Size& size : modes)
        adapter.modes.push_back(Platform::DisplayMode { size.width, size.height, 60, Platform::Format::X8R8G8B8 });
    return adapter;
}

DisplayModeVector ModesOf(const std::vector<Size>& sizes, int32_t adapter = 0)
{
    DisplayModeVector modes;
    for (const Size& size : sizes)
        modes.AddUnique(adapter, size.width, size.height, kDesktopFormat);
    return modes;
}

std::string SizeText(const DisplayMode& mode)
{
    return std::to_string(mode.width) + "x" + std::to_string(mode.height);
}

} // namespace

TEST(DisplayModeTest, AspectClassAndOrientationFollowTheSides)
{
    struct Case {
        int width, height;
        int32_t aspectClass;
        bool portrait;
    };
    // Turning a mode must not change its class: 1080 x 1920 and 1920 x 1080 both have sides in the
    // ratio 1.78 and share class 2. 2560 x 1080 gives 2.37, beyond the last class. A zero width
    // has no class but still counts as portrait.
    const Case cases[] = {
        { 800, 600, 0, false }, // 4:3
        { 1280, 1024, 0, false }, // 5:4
        { 1440, 900, 1, false }, // 16:10
        { 1920, 1080, 2, false }, // 16:9
        { 1080, 1920, 2, true }, // 16:9 turned
        { 2560, 1080, DisplayMode::kNoAspectClass, false }, // wider than 1.9
        { 0, 600, DisplayMode::kNoAspectClass, true },
    };
    for (const Case& c : cases) {
        const DisplayMode mode(kDesktopFormat, c.width, c.height, 0);
        EXPECT_EQ(mode.aspectClass, c.aspectClass) << c.width << "x" << c.height;
        EXPECT_EQ(mode.portrait, c.portrait) << c.width << "x" << c.height;
    }
    const DisplayMode none;
    EXPECT_EQ(none.adapter, DisplayMode::kNoAdapter);
    EXPECT_EQ(none.format, DisplayMode::kAnyFormat);
    EXPECT_EQ(none.aspectClass, DisplayMode::kNoAspectClass);
}

TEST(DisplayModeTest, AddUniqueKeepsTheFirstOfEachSizeAndFormat)
{
    DisplayModeVector modes;
    modes.AddUnique(0, 800, 600, kDesktopFormat);
    // Same size and format as the first, so it is dropped although the adapter differs, and the
    // entry that stays names adapter 0.
    modes.AddUnique(1, 800, 600, kDesktopFormat);
    modes.AddUnique(0, 800, 600, static_cast<int32_t>(Platform::Format::R5G6B5));
    ASSERT_EQ(modes.Size(), 2);
    EXPECT_EQ(modes[0].adapter, 0);
    EXPECT_EQ(modes[1].format, static_cast<int32_t>(Platform::Format::R5G6B5));
}

TEST(DisplayModeTest, AWideDesktopKeepsWideCandidatesAndSkipsNarrowOnes)
{
    const DisplayMode wanted(DisplayMode::kAnyFormat, 800, 600, 0);
    const DisplayMode wideDesktop(kDesktopFormat, 1920, 1080, 0);
    DisplayMode best;
    // 1680 x 1050 is class 1 and the desktop class 2, yet both count as wide, so that candidate
    // stays. The class 0 modes are skipped, even the 800 x 600 that equals the wanted size.
    ASSERT_TRUE(SelectBestMode(ModesOf({ { 800, 600 }, { 1024, 768 }, { 1680, 1050 } }), wanted, &wideDesktop, best));
    EXPECT_EQ(SizeText(best), "1680x1050");
    // With class 0 modes alone nothing is left, and the call reports false instead of falling back
    // to a narrow mode.
    EXPECT_FALSE(SelectBestMode(ModesOf({ { 800, 600 }, { 1024, 768 } }), wanted, &wideDesktop, best));

    const DisplayMode narrowDesktop(kDesktopFormat, 1024, 768, 0);
    ASSERT_TRUE(SelectBestMode(
        ModesOf({ { 1280, 720 }, { 1680, 1050 }, { 1280, 1024 }, { 800, 600 } }), wanted, &narrowDesktop, best));
    // Both are class 0; 1280 x 1024 is wider than the desktop.
    EXPECT_EQ(SizeText(best), "800x600");
}

TEST(DisplayModeTest, SelectBestModeRanksByTheRulesInOrder)
{
    struct Case {
        const char* about;
        std::vector<Size> modes;
        Size wanted;
        bool desktopReference;
        const char* expected;
    };
    // No winner stands first in its list, so simply taking the first candidate would fail. In the
    // second row 640 x 480 is too small, and 1024 is 224 away from 800 against 480 for 1280. In
    // the last row the heights decide: 700 is 100 away from 600, 900 is 300 away.
    const Case cases[] = {
        { "the desktop's own size wins over nearer sizes", { { 800, 600 }, { 1920, 1080 }, { 1280, 720 } },
            { 800, 600 }, true, "1920x1080" },
        { "without a reference: at least the wanted size, then the nearest width",
            { { 640, 480 }, { 1280, 960 }, { 1024, 768 } }, { 800, 600 }, false, "1024x768" },
        { "the wanted orientation first", { { 1024, 768 }, { 600, 800 } }, { 600, 800 }, false, "600x800" },
        { "equal widths: the nearer height", { { 1000, 900 }, { 1000, 700 } }, { 800, 600 }, false, "1000x700" },
    };
    for (const Case& c : cases) {
        const DisplayMode wanted(DisplayMode::kAnyFormat, c.wanted.width, c.wanted.height, 0);
        const DisplayMode desktop(kDesktopFormat, 1920, 1080, 0);
        DisplayMode best;
        ASSERT_TRUE(SelectBestMode(ModesOf(c.modes), wanted, c.desktopReference ? &desktop : nullptr, best)) << c.about;
        EXPECT_EQ(SizeText(best), c.expected) << c.about;
    }
}

TEST(DisplayModeTest, TheModeOnTheWantedAdapterWins)
{
    DisplayModeVector modes;
    modes.AddUnique(0, 1024, 768, kDesktopFormat);
    modes.AddUnique(1, 1280, 1024, kDesktopFormat);
    DisplayMode best;
    // Adapter 0 offers exactly the wanted 1024 x 768, yet the mode on adapter 1 must win: the
    // adapter ranks above the size.
    ASSERT_TRUE(SelectBestMode(modes, DisplayMode(DisplayMode::kAnyFormat, 1024, 768, 1), nullptr, best));
    EXPECT_EQ(best.adapter, 1);
}

// Scale is game units per screen pixel and offset is in game units, while bars are in screen
// pixels. For 800 x 600 on 1920 x 1080 the scale is 600 / 1080, the picture is 1440 pixels wide, a
// bar takes (1920 - 1440) / 2 = 240 pixels, and the offset is 240 x 600 / 1080 = 133.333.
struct FitCase {
    const char* about;
    Size desktop;
    Size game;
    float scaleX, scaleY;
    float offsetX, offsetY;
    int barWidth, barHeight;
};

class DisplayFitTest : public ::testing::TestWithParam<FitCase> { };

TEST_P(DisplayFitTest, FitsTheGameIntoTheChosenMode)
{
    const FitCase& c = GetParam();
    const DisplayMode chosen(kDesktopFormat, c.desktop.width, c.desktop.height, 0);
    const DisplayMode wanted(DisplayMode::kAnyFormat, c.game.width, c.game.height, 0);
    const DisplayFit fit = Qor2::FitGameToMode(chosen, wanted);
    EXPECT_NEAR(fit.scale.x, c.scaleX, 1e-4);
    EXPECT_NEAR(fit.scale.y, c.scaleY, 1e-4);
    EXPECT_NEAR(fit.offset.x, c.offsetX, 0.05);
    EXPECT_NEAR(fit.offset.y, c.offsetY, 0.05);

    // The bars are compared by position, so they are listed as left, right, top, bottom. Rect
    // holds edges, not sizes.
    std::vector<Platform::Rect> expected;
    const int w = c.desktop.width;
    const int h = c.desktop.height;
    if (c.barWidth > 0) {
        expected.push_back({ 0, 0, c.barWidth, h });
        expected.push_back({ w - c.barWidth, 0, w, h });
    }
    if (c.barHeight > 0) {
        // These bars run between the side bars, so a case with both kinds would cover no corner
        // twice.
        expected.push_back({ c.barWidth, 0, w - c.barWidth, c.barHeight });
        expected.push_back({ c.barWidth, h - c.barHeight, w - c.barWidth, h });
    }
    const std::vector<Platform::Rect> bars = Qor2::LetterboxBars(fit, w, h);
    // Has to stop the test on a mismatch, since the loop indexes both lists by the size of one.
    ASSERT_EQ(bars.size(), expected.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].left, expected[i].left) << "bar " << i;
        EXPECT_EQ(bars[i].top, expected[i].top) << "bar " << i;
        EXPECT_EQ(bars[i].right, expected[i].right) << "bar " << i;
        EXPECT_EQ(bars[i].bottom, expected[i].bottom) << "bar " << i;
    }
    // A click on the first pixel past the left bar is inside the game, at x 0.
    const float firstColumn = static_cast<float>(c.barWidth) * fit.scale.x - fit.offset.x;
    // Ties the rounding of the bar to the offset. At 1280 x 800 the exact bar is 106.67 pixels and
    // 107 is expected: 107 x 0.75 - 80 = 0.25, within the first pixel's 0.75. A bar of 106 would
    // give -0.5, left of the game.
    EXPECT_GE(firstColumn, 0.0f);
    EXPECT_LT(firstColumn, fit.scale.x);
}

// The 5:4 row has two scales, 800 / 1280 and 600 / 1024, because the picture is stretched to fill
// the screen. On the portrait screen the picture is 810 pixels high, which leaves (1920 - 810) / 2
// = 555 for a bar.
INSTANTIATE_TEST_SUITE_P(Letterbox, DisplayFitTest,
    ::testing::Values(FitCase { "wide desktop: bars left and right", { 1920, 1080 }, { 800, 600 }, 600.0f / 1080,
                          600.0f / 1080, 133.333f, 0, 240, 0 },
        FitCase { "5:4 desktop: stretched, no bars", { 1280, 1024 }, { 800, 600 }, 0.625f, 0.5859375f, 0, 0, 0, 0 },
        FitCase { "same size: nothing to fit", { 800, 600 }, { 800, 600 }, 1, 1, 0, 0, 0, 0 },
        FitCase { "16:10 desktop", { 1280, 800 }, { 800, 600 }, 0.75f, 0.75f, 80, 0, 107, 0 },
        FitCase { "portrait desktop: bars top and bottom", { 1080, 1920 }, { 800, 600 }, 800.0f / 1080, 800.0f / 1080,
            0, 411.111f, 0, 555 }),
    TestSupport::RowsNamedBy(&FitCase::about));

TEST(ChooseDisplayModeTest, TheDesktopModeWinsOnTheAdapterOfTheWindow)
{
    Platform::SoftDirect direct({
        MakeAdapter({ 1280, 1024 }, { { 800, 600 }, { 1024, 768 }, { 1280, 1024 } }),
        MakeAdapter({ 1920, 1080 }, { { 800, 600 }, { 1280, 720 }, { 1680, 1050 }, { 1920, 1080 } }),
    });
    DisplayMode chosen;
    // Adapter 1 does offer the wanted 800 x 600, but the desktop's own size outranks it.
    ASSERT_EQ(Qor2::ChooseDisplayMode(direct, 1, 800, 600, chosen), 0);
    EXPECT_EQ(chosen.adapter, 1);
    EXPECT_EQ(SizeText(chosen), "1920x1080");
    EXPECT_EQ(chosen.format, kDesktopFormat);

    // An unknown window adapter means adapter 0.
    DisplayMode fresh;
    ASSERT_EQ(Qor2::ChooseDisplayMode(direct, -1, 800, 600, fresh), 0);
    EXPECT_EQ(fresh.adapter, 0);
    EXPECT_EQ(SizeText(fresh), "1280x1024");

    // Once chosen, the adapter stays even when the window moved.
    ASSERT_EQ(Qor2::ChooseDisplayMode(direct, 0, 800, 600, chosen), 0);
    // chosen still held adapter 1 from the first call, and that outweighs the 0 passed now. The -1
    // case needs its own fresh mode for the same reason.
    EXPECT_EQ(chosen.adapter, 1);
}

TEST(ChooseDisplayModeTest, FailuresReportHowFarTheBestAdapterGot)
{
    auto withoutDesktop = MakeAdapter({ 1024, 768 }, { { 1024, 768 } });
    withoutDesktop.hasDesktopMode = false;
    auto withoutCaps = MakeAdapter({ 1024, 768 }, { { 1024, 768 } });
    withoutCaps.hasCaps = false;
    auto smallTextures = MakeAdapter({ 1024, 768 }, { { 1024, 768 } });
    smallTextures.caps.maxTextureWidth = 512;
    auto noModes = MakeAdapter({ 1024, 768 }, {});

    struct Case {
        const char* about;
        std::vector<Platform::SoftAdapter> adapters;
        int32_t code;
    };
    // The code grows with the step at which an adapter was given up, and the highest one is
    // returned. The adapters of the last row reach 8, 10 and 9, so neither the first nor the last
    // of them gives the answer.
    const std::vector<Case> cases = {
        { "no adapter", {}, 7 },
        { "desktop mode unreadable", { withoutDesktop }, 8 },
        { "no capabilities", { withoutCaps }, 9 },
        { "textures below 1024", { smallTextures }, 10 },
        { "no mode of the desktop's format", { noModes }, 11 },
        { "the furthest adapter decides", { withoutDesktop, smallTextures, withoutCaps }, 10 },
    };
    for (const Case& c : cases) {
        Platform::SoftDirect direct(c.adapters);
        DisplayMode chosen;
        EXPECT_EQ(Qor2::ChooseDisplayMode(direct, 0, 800, 600, chosen), c.code) << c.about;
        // A failed call must leave the mode without an adapter, or the next call would be bound to
        // one that did not work.
        EXPECT_EQ(chosen.adapter, DisplayMode::kNoAdapter) << c.about;
    }
}
