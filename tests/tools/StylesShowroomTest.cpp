#include "tests/tools/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SamplePictures::Canvas;

class ShowroomStyle : public ToolsTesting::StyleDrawing { };

constexpr int kLeft = 20;
constexpr int kPitch = 130;
constexpr int kColumn = kPitch - 10;
constexpr int kFoot = 398;
constexpr int kWallFoot = 210;

std::string Showroom(const std::string& items)
{
    return "CAT sceneshop 800x600 1x1 showroom wall=#B8D8A8 floor=#5A6A3A items=\"" + items + "\"";
}

// Where the picture with items differs from the empty room, per column.
struct Changes {
    std::vector<int> lowest = std::vector<int>(6, -1);
    std::vector<int> highest = std::vector<int>(6, 10000);
    int outsideColumns = 0;
};

Changes Compare(const Canvas& room, const Canvas& shown)
{
    Changes changes;
    for (int y = 0; y < room.Height(); ++y) {
        for (int x = 0; x < room.Width(); ++x) {
            if (room.At(x, y) == shown.At(x, y))
                continue;
            const int column = (x - kLeft) / kPitch;
            if (x < kLeft || column > 5 || (x - kLeft) % kPitch >= kColumn) {
                ++changes.outsideColumns;
                continue;
            }
            changes.lowest[column] = std::max(changes.lowest[column], y);
            changes.highest[column] = std::min(changes.highest[column], y);
        }
    }
    return changes;
}

// The shop's tabs stand under the columns: a thing drawn across two of them,
// or below the tabs' tops, would sit over the wrong tab or under one.
TEST_F(ShowroomStyle, EachThingOnShowStandsInItsOwnColumnOnTheFloorOrHangsOnTheWall)
{
    const Canvas room = Frame(ReadOne(Showroom("")));
    const Canvas shown = Frame(ReadOne(Showroom("furniture 40x40 shape=bin|hanging decor 200x32 shape=stringlights|"
                                                "outdoor 112x176 shape=bigtree|decor 400x400 shape=lift")));
    const Changes changes = Compare(room, shown);

    EXPECT_EQ(changes.outsideColumns, 0);
    for (int standing : { 0, 2, 3 }) {
        SCOPED_TRACE(standing);
        EXPECT_GE(changes.lowest[standing], kFoot - 4) << "stands on the floor line";
        EXPECT_LE(changes.lowest[standing], kFoot + 4) << "its shadow at most a little below";
        EXPECT_GE(changes.highest[standing], kWallFoot - 4) << "never taller than the floor's height";
    }
    EXPECT_GE(changes.highest[1], 0);
    EXPECT_LT(changes.lowest[1], kWallFoot) << "the lights hang on the wall";
    EXPECT_EQ(changes.lowest[4], -1);
}

// A thing on show is a list line of its own: what is wrong with it is the
// showroom line's problem, and the line is left out.
TEST_F(ShowroomStyle, AThingOnShowThatIsNoDrawableLineIsReportedWithTheShowroomsLine)
{
    const char* const wrong[] = {
        "nosuchstyle 40x40 shape=bin",
        "decor shape=lantern",
        "decor 40x40 shape=nosuch",
        "decor 40x40 shape=lantern colour=#FFFFFF",
        "howto 40x40 label=Steps",
    };
    for (const char* item : wrong) {
        SCOPED_TRACE(item);
        ArtLists::Problems problems;
        const auto entries = SamplePictures::ReadPictureEntries(
            ArtLists::ParseList("shop.pictures", Showroom(std::string("decor 40x64 shape=lantern|") + item), problems),
            problems);
        EXPECT_TRUE(entries.empty());
        ASSERT_EQ(problems.Messages().size(), 1u);
        EXPECT_NE(problems.Messages()[0].find("shop.pictures:1: item 2 ("), std::string::npos)
            << problems.Messages()[0];
    }
}

} // namespace
