#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SamplePictures::Canvas;
using ToolsTesting::Solid;

class NightSkyStyle : public ToolsTesting::StyleDrawing { };

// The title's picture is a framed night sky, with snow falling inside the
// frame: the corners stay clear, the edges take the frame's colour and the
// sky inside is the sky drawn without a frame.
TEST_F(NightSkyStyle, AFramedSkyKeepsItsSkyInsideARoundedFrameWithClearCorners)
{
    const std::string sky = "SKY preloading 240x140 1x1 nightsky color=#000080 color2=#000080 stars=0 moon=no";
    const Canvas bare = Frame(ReadOne(sky));
    const Canvas framed = Frame(ReadOne(sky + " frame=#FFFF00"));

    for (const auto& corner :
        { std::pair { 0, 0 }, std::pair { 239, 0 }, std::pair { 0, 139 }, std::pair { 239, 139 } })
        EXPECT_FALSE(Solid(framed, corner.first, corner.second)) << corner.first << "," << corner.second;
    EXPECT_EQ(framed.At(120, 3), 0xFFFFFF00u) << "the top edge";
    EXPECT_EQ(framed.At(3, 70), 0xFFFFFF00u) << "the left edge";
    for (int y = 20; y < 120; ++y) {
        for (int x = 20; x < 220; ++x)
            ASSERT_EQ(framed.At(x, y), bare.At(x, y)) << x << "," << y;
    }
}

// The finale's sky carries words beside the turning wheel: they stay in a
// band round their middle, left of the wheel when `labelx` says so.
TEST_F(NightSkyStyle, WordsInTheSkyStayRoundTheMiddleTheyAreGiven)
{
    const std::string sky = "SKY outro 400x150 1x1 nightsky stars=0 moon=no";
    const Canvas bare = Frame(ReadOne(sky));
    const Canvas words = Frame(ReadOne(sky + " label=\"The season\" labelx=0.3"));

    int changed = 0;
    for (int y = 0; y < bare.Height(); ++y) {
        for (int x = 0; x < bare.Width(); ++x) {
            if (bare.At(x, y) == words.At(x, y))
                continue;
            ++changed;
            ASSERT_LT(x, 240) << x << "," << y;
            ASSERT_GT(y, 45) << x << "," << y;
            ASSERT_LT(y, 105) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 300);
}

} // namespace
