#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using SamplePictures::Canvas;

class RoomStyle : public ToolsTesting::StyleDrawing { };

// The staff walk behind the counter to the machines, so the room's floor
// goes on there; it must stay clear of the windows above it and of the room
// left of it.
TEST_F(RoomStyle, TheKitchenFloorFillsTheCornerBehindTheCounterUnderTheWindows)
{
    const std::string room = "ROOM restaurant_1 800x600 1x1 room windows=3 label=none";
    const Canvas plain = Frame(ReadOne(room));
    const Canvas kitchen = Frame(ReadOne(room + " kitchen=0.6625"));

    int left = 800, top = 600, right = -1, bottom = -1;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (plain.At(x, y) == kitchen.At(x, y))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(left, 528) << "the corner line where the kitchen meets the wall";
    EXPECT_EQ(right, 799);
    EXPECT_GE(top, 143) << "under the windows, which end above row 143";
    EXPECT_LE(top, 147);
    EXPECT_EQ(bottom, 209) << "down to the room's floor";
    // The floor where the heroine stands at a machine.
    EXPECT_NE(plain.At(664, 176), kitchen.At(664, 176));
}

// The intro zooms into a house cut open until its top left room fills the
// screen, then cuts to the first day's room: that room must lie in the top
// left corner as the day's picture draws it, its wall and floor going on
// to the edges, with the walls cut open only on the sides named.
TEST_F(RoomStyle, ARoomSmallerThanItsPictureLiesInTheCornerAsDrawnAloneWithItsCutWalls)
{
    const std::string options = " windows=1 door=yes kitchen=0.6 label=none";
    const Canvas alone = Frame(ReadOne("DAY x 400x300 1x1 room" + options));
    const Canvas house
        = Frame(ReadOne("ZOOM x 520x520 1x1 room roomwidth=400 roomheight=300 cut=right,bottom" + options));
    const Canvas uncut = Frame(ReadOne("ZOOM x 520x520 1x1 room roomwidth=400 roomheight=300" + options));

    // The last tile of a row is cut short in the room alone.
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 392; ++x)
            ASSERT_EQ(house.At(x, y), alone.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(uncut.At(510, 50), uncut.At(390, 50)) << "the wall goes on";
    EXPECT_EQ(uncut.At(519, 519) >> 24, 0xFFu) << "the floor goes on";
    for (int y = 0; y < 520; ++y) {
        for (int x = 0; x < 520; ++x) {
            if (house.At(x, y) != uncut.At(x, y)) {
                ASSERT_TRUE(x >= 508 || y >= 508) << x << "," << y << " is off the cut walls";
            }
        }
    }
    EXPECT_NE(house.At(515, 100), uncut.At(515, 100));
    EXPECT_NE(house.At(100, 515), uncut.At(100, 515));
}

} // namespace
