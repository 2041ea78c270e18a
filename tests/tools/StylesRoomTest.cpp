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

} // namespace
