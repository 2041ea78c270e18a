#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using SamplePictures::Canvas;
using ToolsTesting::Solid;
using ToolsTesting::SolidPixels;
using ToolsTesting::SolidRows;

// Draws a frame of one decoration line.
class DecorStyle : public ToolsTesting::StyleDrawing {
protected:
    Canvas Draw(const std::string& size, const std::string& options, int index = 0)
    {
        return Frame(ReadOne("DECO restaurant_1 " + size + " 1x1 decor " + options), index);
    }
};

struct Case {
    const char* shape;
    const char* size;
    // Stands on (or hangs down to) the bottom edge, rather than hanging
    // along the top edge.
    bool standing;
    // Fills the bottom corners: a doorway's frame runs to the box's edges.
    bool edgeToEdge;
    bool hasUpgrade;
};

const Case kCases[] = {
    { "lantern", "24x40", true, false, true },
    { "birdhouse", "40x56", true, false, true },
    { "bakerystand", "80x64", true, false, false },
    { "woodstove", "48x64", true, false, false },
    { "skis", "48x64", true, false, false },
    { "suitcases", "48x64", true, false, false },
    { "podium", "112x48", true, false, false },
    { "santa", "48x80", true, false, false },
    { "lift", "72x120", true, false, false },
    { "opendoor", "80x178", true, true, false },
    { "stringlights", "320x32", false, false, true },
    { "stringlights", "400x32", false, false, true },
    { "stringlights", "60x32", false, false, true },
    { "garland", "208x32", false, false, true },
    { "garland", "500x32", false, false, true },
    { "kitchenshelf", "80x64", true, false, false },
    { "skates", "48x64", true, false, false },
    { "coatrack", "32x64", true, false, false },
    { "doormat", "80x24", true, false, true },
};

// A shape that silently draws nothing, fills its whole box, floats above
// the floor or looks the same when the player buys the upgrade fails here.
TEST_F(DecorStyle, EveryShapeFillsAFairPartOfItsBoxAndTheUpgradeShows)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.shape) + " at " + c.size);
        const Canvas plain = Draw(c.size, std::string("shape=") + c.shape);
        const int w = plain.Width(), h = plain.Height();

        const double share = static_cast<double>(SolidPixels(plain)) / (w * h);
        EXPECT_GT(share, 0.08);
        EXPECT_LT(share, 0.95);
        EXPECT_FALSE(Solid(plain, 0, 0));
        EXPECT_FALSE(Solid(plain, w - 1, 0));
        EXPECT_EQ(Solid(plain, 0, h - 1), c.edgeToEdge);
        EXPECT_EQ(Solid(plain, w - 1, h - 1), c.edgeToEdge);
        if (c.standing)
            EXPECT_GE(SolidRows(plain).second, h - 3);
        else
            EXPECT_LT(SolidRows(plain).second, h - 2);

        const Canvas upgraded = Draw(c.size, std::string("shape=") + c.shape + " upgraded=yes");
        EXPECT_EQ(upgraded.Pixels() != plain.Pixels(), c.hasUpgrade);
        const Canvas recoloured = Draw(c.size, std::string("shape=") + c.shape + " color=#20C0C0");
        EXPECT_NE(recoloured.Pixels(), plain.Pixels()) << "the shape ignores its colour";
    }
}

// The open doorway replaces a closed door's picture in the same place, so
// its frame must cover the same box: empty above row 14, edge to edge below.
TEST_F(DecorStyle, AnOpenDoorsFrameStartsAtRow14AndRunsEdgeToEdge)
{
    const Canvas door = Draw("80x178", "shape=opendoor");
    for (int x = 0; x < door.Width(); ++x)
        EXPECT_FALSE(Solid(door, x, 13)) << "x " << x;
    for (int y = 14; y < door.Height(); ++y) {
        EXPECT_TRUE(Solid(door, 0, y)) << "y " << y;
        EXPECT_TRUE(Solid(door, door.Width() - 1, y)) << "y " << y;
    }
}

TEST_F(DecorStyle, ALanternsFlameFlickersFromFrameToFrame)
{
    std::vector<Canvas> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(Draw("24x40", "shape=lantern", i));
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(frames[i].Pixels(), frames[(i + 1) % 4].Pixels()) << "frames " << i << " and " << (i + 1) % 4;
}

} // namespace
