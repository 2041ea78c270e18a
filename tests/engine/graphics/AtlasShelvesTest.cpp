/*
 * Checks an allocator that hands out rectangles on a square page arranged in horizontal shelves.
 * Take returns a room or nothing, and GiveBack frees one for later use. The tests track the rooms
 * they hold, and compare them pairwise to show that none overlap or leave the page.
 */
#include "engine/graphics/AtlasShelves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Qor2::AtlasShelves;
using Room = AtlasShelves::Room;

constexpr int32_t kPage = 64;

// The comparisons are strict, so rooms that share an edge do not overlap: one ending at x 16 and
// one starting there are apart.
bool Overlap(const Room& a, const Room& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every room lies in the page, at its asked size, apart from the others.
void ExpectApart(const std::vector<Room>& rooms, const std::string& name)
{
    for (size_t i = 0; i < rooms.size(); ++i) {
        const Room& room = rooms[i];
        EXPECT_TRUE(room.x >= 0 && room.y >= 0 && room.x + room.width <= kPage && room.y + room.height <= kPage)
            << name << ": room " << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(room, rooms[j])) << name << ": rooms " << j << " and " << i;
    }
}

TEST(AtlasShelves, RoomsFillThePageApartUntilNoneIsLeft)
{
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        size_t fit; // rooms of the size the page holds
    };
    // The counts follow from the page of 64: four 16 by 16 rooms on each of four shelves make 16.
    // A width of 40 leaves 24 beside it, so each shelf holds one room, and six shelves of 10 use
    // 60 of the height.
    const Case cases[] = {
        { "squares on shelves of their height", 16, 16, 16 },
        { "wide rooms, one a shelf", 40, 10, 6 },
        { "the whole page", kPage, kPage, 1 },
        { "wider than the page", kPage + 1, 1, 0 },
        { "no width", 0, 8, 0 },
    };
    for (const Case& c : cases) {
        AtlasShelves shelves(kPage);
        std::vector<Room> rooms;
        while (const std::optional<Room> room = shelves.Take(c.width, c.height)) {
            EXPECT_EQ(room->width, c.width) << c.name;
            EXPECT_EQ(room->height, c.height) << c.name;
            rooms.push_back(*room);
            // Stops one room past the expected count, so a Take that kept succeeding would fail
            // the check instead of looping on.
            if (rooms.size() > c.fit)
                break;
        }
        EXPECT_EQ(rooms.size(), c.fit) << c.name;
        ExpectApart(rooms, c.name);
    }
}

TEST(AtlasShelves, RoomGivenBackIsTakenAgainAndLowerRoomsUseTallerShelves)
{
    AtlasShelves shelves(kPage);
    std::vector<Room> rooms;
    for (int i = 0; i < 4; ++i)
        rooms.push_back(*shelves.Take(16, 32));
    rooms.push_back(*shelves.Take(kPage, 32));
    EXPECT_FALSE(shelves.Take(1, 1)) << "the page is full";

    shelves.GiveBack(rooms[1]);
    const std::optional<Room> again = shelves.Take(16, 20);
    ASSERT_TRUE(again) << "a lower room goes where one was given back";
    EXPECT_EQ(again->x, rooms[1].x);
    EXPECT_EQ(again->y, rooms[1].y);
    // The old entry has to be replaced, since the new room lies on the same spot and would count
    // as an overlap.
    rooms[1] = *again;
    ExpectApart(rooms, "after taking again");
}

TEST(AtlasShelves, EmptyShelvesAtTheBottomGiveTheirHeightBack)
{
    AtlasShelves shelves(kPage);
    const Room top = *shelves.Take(kPage, 8);
    const Room middle = *shelves.Take(kPage, 24);
    const Room bottom = *shelves.Take(kPage, 32);
    EXPECT_FALSE(shelves.Take(kPage, 40));

    // The shelves have heights 8, 24 and 32. Freeing the middle one gives 24 rows, too few for 40;
    // with the bottom one freed too, 24 + 32 = 56 rows lie together from y 8 down.
    shelves.GiveBack(middle);
    EXPECT_FALSE(shelves.Take(kPage, 40)) << "a shelf above a taken one keeps its height";
    shelves.GiveBack(bottom);
    const std::optional<Room> tall = shelves.Take(kPage, kPage - 8);
    ASSERT_TRUE(tall) << "the two empty shelves under the first give the page their height";
    EXPECT_EQ(tall->y, 8);
    shelves.GiveBack(top);
    shelves.GiveBack(*tall);
    EXPECT_TRUE(shelves.IsEmpty());
}

} // namespace
