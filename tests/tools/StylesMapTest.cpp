#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SamplePictures::Canvas;
using ToolsTesting::Solid;
using ToolsTesting::SolidRows;

class MapStyle : public ToolsTesting::StyleDrawing { };

const uint32_t kSky = 0xFF0000FF;
const uint32_t kGround = 0xFF00FF00;
const uint32_t kPath = 0xFFFF0000;

// The map stands the restaurant's house with its door at the path's end,
// so the path must lead from the bottom edge to that spot.
TEST_F(MapStyle, ALandscapeHasSkyOnTopGroundBelowAndAPathFromTheBottomUpToTheDoor)
{
    const std::string land
        = "L x 200x150 1x1 landscape sky=#0000FF sky2=#0000FF ground=#00FF00 ground2=#00FF00 path=#FF0000 "
          "horizon=0.4 doorx=0.7 doory=0.6 trees=0";
    const Canvas plain = Frame(ReadOne(land));
    const Canvas pond = Frame(ReadOne(land + " pond=yes"));

    EXPECT_EQ(plain.At(0, 0), kSky);
    EXPECT_EQ(plain.At(199, 20), kSky);
    EXPECT_EQ(plain.At(0, 149), kGround);
    EXPECT_EQ(plain.At(199, 149), kGround);
    EXPECT_EQ(plain.At(140, 92), kPath) << "at the door";
    EXPECT_EQ(plain.At(94, 149), kPath) << "at the bottom edge";
    EXPECT_EQ(plain.At(140, 85), kGround) << "the path ends at the door";

    // The pond lies on the ground, in the lower left.
    int changed = 0;
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            if (plain.At(x, y) != pond.At(x, y)) {
                ++changed;
                EXPECT_TRUE(y > 100 && x < 100) << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 200);
}

// The map's smoke starts at the house picture's top left corner, so the
// chimney stands there; the house stands on the bottom edge.
TEST_F(MapStyle, AHouseStandsOnTheBottomEdgeWithItsChimneyInTheTopLeftCorner)
{
    const Canvas house = Frame(ReadOne("H x 96x96 1x1 house"));
    const Canvas bare = Frame(ReadOne("H x 96x96 1x1 house snow=no"));

    EXPECT_EQ(SolidRows(house).first, 0);
    EXPECT_GE(SolidRows(house).second, 92);
    for (int y = 0; y < 10; ++y) {
        for (int x = 16; x < house.Width(); ++x)
            ASSERT_FALSE(Solid(house, x, y)) << x << "," << y << ": only the chimney reaches the top";
    }
    EXPECT_FALSE(Solid(house, 95, 0));
    EXPECT_FALSE(Solid(house, 0, 95));
    EXPECT_NE(house.Pixels(), bare.Pixels()) << "snow lies on the roof";
}

} // namespace
