#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using SamplePictures::Canvas;
using SamplePictures::PictureEntry;
using ToolsTesting::Solid;
using ToolsTesting::SolidRows;

class PersonStyle : public ToolsTesting::StyleDrawing { };

// A table shows a seated person as two pictures: the person's, and the legs
// sheet hung from the bottom edge of it. They must make one figure cut at
// the hips, or the legs float below the table.
TEST_F(PersonStyle, ASeatedPoseEndsWhereItsLegsSheetBeginsAndAWalkerStandsOnTheBottomEdge)
{
    const std::vector<PictureEntry> entries
        = Read("P ingame 48x96 2x1 person anims=EAT,WALK dirs=RIGHT seated=EAT legs=LEGS_RIGHT\n");
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_EQ(entries[0].name, "P_EAT_RIGHT");
    ASSERT_EQ(entries[1].name, "P_WALK_RIGHT");
    ASSERT_EQ(entries[2].name, "P_LEGS_RIGHT");
    const Canvas seated = Frame(entries[0]);
    const Canvas walker = Frame(entries[1]);
    const Canvas legs = Frame(entries[2]);

    EXPECT_EQ(SolidRows(seated).second, seated.Height() - 1) << "the seated body reaches the bottom edge";
    EXPECT_EQ(SolidRows(legs).first, 0) << "the legs start at the top edge";
    EXPECT_GE(SolidRows(walker).second, walker.Height() - 2) << "a walker's feet are on the bottom edge";
    // Across the cut the same thigh goes on.
    bool joined = false;
    for (int x = 0; x < seated.Width(); ++x)
        joined = joined || (Solid(seated, x, seated.Height() - 1) && Solid(legs, x, 0));
    EXPECT_TRUE(joined);
}

// A cut-scene shows each frame of a pose as a picture of its own: step and
// steps pick the frame, so a landing's pictures go from arms thrown up to
// arms lowered, and a step past the end shows the last frame.
TEST_F(PersonStyle, ASinglePictureShowsTheStepOfItsPoseThatItsLineNames)
{
    const std::vector<PictureEntry> entries = Read("A scene 160x240 1x1 person pose=LAND step=0 steps=4\n"
                                                   "B scene 160x240 1x1 person pose=LAND step=3 steps=4\n"
                                                   "C scene 160x240 1x1 person pose=LAND step=9 steps=4\n");
    ASSERT_EQ(entries.size(), 3u);
    const Canvas first = Frame(entries[0]);
    const Canvas last = Frame(entries[1]);
    const Canvas past = Frame(entries[2]);

    // Only raised hands reach the top quarter away from the head.
    const auto raisedHands = [](const Canvas& frame) {
        int solid = 0;
        for (int y = 0; y < frame.Height() / 4; ++y) {
            for (int x = 0; x < frame.Width(); ++x)
                solid += std::abs(2 * x - frame.Width()) > 80 && Solid(frame, x, y);
        }
        return solid;
    };
    EXPECT_GT(raisedHands(first), 100);
    EXPECT_EQ(raisedHands(last), 0);
    EXPECT_EQ(past.Pixels(), last.Pixels());
}

// The pianist is two pictures that the game places apart: his body, and
// his head that bobs on its own. The body is the whole figure without its
// head, at the size of a whole figure; the head rests its chin on the
// bottom edge of its picture, where the game puts the neck.
TEST_F(PersonStyle, AFigureDrawnInPartsHasItsBodyInOnePictureAndItsHeadInTheOther)
{
    const std::string colours = " pose=PLAY dir=UP hair=#FF0000 shirt=#00FF00";
    const std::vector<PictureEntry> entries = Read("BODY x 28x40 1x1 person part=body size=96" + colours + "\n"
        + "HEAD x 24x24 1x1 person part=head size=96" + colours + "\n" + "WHOLE x 48x96 1x1 person" + colours + "\n");
    ASSERT_EQ(entries.size(), 3u);
    const Canvas body = Frame(entries[0]);
    const Canvas head = Frame(entries[1]);
    const Canvas whole = Frame(entries[2]);
    const auto count = [](const Canvas& frame, uint32_t colour) {
        int found = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x)
                found += frame.At(x, y) == colour;
        }
        return found;
    };
    const uint32_t hair = 0xFFFF0000;
    const uint32_t shirt = 0xFF00FF00;

    EXPECT_EQ(count(body, hair), 0);
    EXPECT_GT(count(body, shirt), 200);
    // Both pictures end at the hips, and the middles are whole pixels apart,
    // so below the head the body matches the whole figure pixel for pixel.
    const int across = (whole.Width() - body.Width()) / 2;
    const int down = whole.Height() - body.Height();
    for (int y = body.Height() / 2; y < body.Height(); ++y) {
        for (int x = 0; x < body.Width(); ++x)
            ASSERT_EQ(body.At(x, y), whole.At(x + across, y + down)) << x << "," << y;
    }

    EXPECT_EQ(count(head, shirt), 0);
    EXPECT_GT(count(head, hair), 200);
    EXPECT_EQ(SolidRows(head).second, head.Height() - 1) << "the chin is on the bottom edge";
    EXPECT_GT(SolidRows(head).first, 0);
}

} // namespace
