/*
 * Runs one table of outdoor shapes through the same checks: each row becomes a list line, which is
 * read into a picture entry and drawn to a canvas. The plain picture's frame 0 is the reference,
 * and the upgraded, second-frame and recoloured pictures are judged by whether their pixels differ
 * from it.
 */
#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SamplePictures::Canvas;
using SamplePictures::PictureEntry;
using ToolsTesting::SolidPixels;
using ToolsTesting::SolidRows;

class OutdoorStyle : public ToolsTesting::StyleDrawing { };

// Both flags are compared for equality, so a false one demands identical pixels rather than
// skipping the check.
struct Decoration {
    const char* shape;
    const char* size;
    bool upgrades;
    bool animated;
};

// Each shape at its size in the game. A shape that draws nothing, fills its
// box, floats above the floor, ignores its colour or upgrade, or stands
// still where it should move, fails here.
TEST_F(OutdoorStyle, EveryShapeStandsOnTheBottomEdgeOfItsBoxAndAnswersItsOptions)
{
    const Decoration decorations[] = {
        { "snowman", "48x64", false, false },
        { "firtree", "64x128", false, false },
        { "bigtree", "112x176", false, false },
        { "parasol", "80x112", false, false },
        { "brazier", "48x64", true, true },
        { "flowerbed", "48x64", false, false },
        { "fountain", "48x64", false, true },
        { "scarecrow", "48x96", false, false },
        { "cow", "112x80", false, false },
        { "haybales", "96x48", false, false },
        { "milkcan", "48x64", false, false },
        { "palm", "48x64", false, false },
    };
    for (const Decoration& d : decorations) {
        SCOPED_TRACE(d.shape);
        const std::string line = std::string("D r ") + d.size + " 1x1 outdoor shape=" + d.shape;
        const PictureEntry plain = ReadOne(line);
        ASSERT_TRUE(plain.style);
        const Canvas frame = Frame(plain, 0);
        const int w = frame.Width();
        const int h = frame.Height();

        const int solid = SolidPixels(frame);
        const int lowest = SolidRows(frame).second;
        // A 48x64 box has 3072 pixels, so more than 614 and fewer than 2457 of them must be solid.
        EXPECT_GT(solid, w * h / 5) << "the thing covers a fair part of its box";
        EXPECT_LT(solid, w * h * 4 / 5) << "the box around it stays clear";
        EXPECT_GE(lowest, h - 6) << "its foot is on the bottom edge";
        // The remainder picks the column and the quotient the row: 0 is top left, 1 top right, 2
        // bottom left, 3 bottom right. The shift leaves only the alpha, which must be zero.
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(frame.At(corner % 2 ? w - 1 : 0, corner / 2 ? h - 1 : 0) >> 24, 0u) << "corner " << corner;

        const bool upgradedDiffers = Frame(ReadOne(line + " upgraded=yes"), 0).Pixels() != frame.Pixels();
        EXPECT_EQ(upgradedDiffers, d.upgrades);
        const bool framesDiffer = Frame(plain, 1).Pixels() != frame.Pixels();
        EXPECT_EQ(framesDiffer, d.animated);
        EXPECT_NE(Frame(ReadOne(line + " color=#3D7BD9"), 0).Pixels(), frame.Pixels()) << "the colour shows";
    }
}

} // namespace
