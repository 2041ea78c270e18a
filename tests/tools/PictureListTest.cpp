/*
 * Feeds list text through ParseList and ReadPictureEntries and checks the pictures that come out:
 * names, frame counts, sizes and declared kinds. One line can make several entries, and the tests
 * rely on their order. Both steps add to the same Problems object, so a test finds faults of
 * syntax and of meaning in one place.
 */
#include "tools/sample_images/PictureEntry.h"

#include <gtest/gtest.h>

namespace {

using SamplePictures::PictureEntry;

std::vector<PictureEntry> Read(const std::string& text, ArtLists::Problems& problems)
{
    // The name "list.pictures" is what the messages quote as the file.
    return SamplePictures::ReadPictureEntries(ArtLists::ParseList("list.pictures", text, problems), problems);
}

std::vector<std::string> Names(const std::vector<PictureEntry>& entries)
{
    std::vector<std::string> names;
    // Joined as "SWITCH:8", so one comparison covers names, frame counts and order.
    for (const PictureEntry& entry : entries)
        names.push_back(entry.name + ":" + std::to_string(entry.frames));
    return names;
}

TEST(PictureList, APersonLineExpandsIntoAStripPerAnimationAndDirection)
{
    ArtLists::Problems problems;
    // The 4x1 sheet gives an animation 4 frames; WALK:8 sets 8 for itself. Directions change
    // faster than animations: IDLE_UP, IDLE_RIGHT, then WALK_UP. An appearance goes to the end of
    // the name, legs= adds a strip of one frame, and suffix= is appended as it stands.
    const auto entries = Read("INGAME_PERSON_NORLA characters 40x80 4x1 person anims=IDLE,WALK:8 dirs=UP,RIGHT\n"
                              "B ingame 40x80 2x1 person anims=EAT dirs=DOWN appearance=RED legs=LEGS_RIGHT\n"
                              "N characters 40x80 4x1 person anims=IDLE dirs=DOWN suffix=_PLATE carry=plate\n",
        problems);
    ASSERT_TRUE(problems.Empty()) << problems.Messages()[0];
    EXPECT_EQ(Names(entries),
        (std::vector<std::string> { "INGAME_PERSON_NORLA_IDLE_UP:4", "INGAME_PERSON_NORLA_IDLE_RIGHT:4",
            "INGAME_PERSON_NORLA_WALK_UP:8", "INGAME_PERSON_NORLA_WALK_RIGHT:8", "B_EAT_DOWN_RED:2",
            "B_LEGS_RIGHT_RED:1", "N_IDLE_DOWN_PLATE:4" }));
    // Entry 2 is WALK_UP, whose 8 frames widen the strip from the line's 4 columns to 8.
    EXPECT_EQ(entries[2].columns, 8);
    EXPECT_EQ(entries[2].pose, "WALK");
    EXPECT_EQ(entries[2].direction, "UP");
    EXPECT_EQ(entries[0].RelativePath(), "characters/INGAME_PERSON_NORLA_IDLE_UP.png");
}

TEST(PictureList, FramePiecesHaveTheirOwnSizes)
{
    ArtLists::Problems problems;
    const auto entries = Read("FRAME default 16x12 1x1 framepieces edge=10\n", problems);
    ASSERT_EQ(entries.size(), 9u);
    // The pieces count row by row: widths repeat by i % 3 and heights change by i / 3, the middle
    // ones taking the edge of 10. Piece 5 is in the last column (16) of the middle row (10).
    const int widths[] = { 16, 10, 16, 16, 10, 16, 16, 10, 16 };
    const int heights[] = { 12, 12, 12, 10, 10, 10, 12, 12, 12 };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(entries[i].name, "FRAME_" + std::to_string(i));
        EXPECT_EQ(entries[i].width, widths[i]) << i;
        EXPECT_EQ(entries[i].height, heights[i]) << i;
    }
}

TEST(PictureList, HitMasksAndMasksAreDeclaredAsTheLineAsks)
{
    ArtLists::Problems problems;
    // hitmask= adds a second entry right after its button, with the same 8 frames; as=alpha
    // declares CUT as an alpha image, and BADGE can still name it as its mask.
    const auto entries = Read("SWITCH default 40x40 8x1 button hitmask=SWITCH_HIT\n"
                              "CUT default 64x64 1x1 mask shape=heart as=alpha\n"
                              "BADGE default 64x64 1x1 frames mask=CUT\n",
        problems);
    ASSERT_TRUE(problems.Empty()) << problems.Messages()[0];
    ASSERT_EQ(Names(entries), (std::vector<std::string> { "SWITCH:8", "SWITCH_HIT:8", "CUT:1", "BADGE:1" }));
    EXPECT_EQ(entries[1].declared, SamplePictures::Declared::BitMask);
    EXPECT_EQ(entries[1].GetEncoding(), SamplePictures::Encoding::Grey);
    EXPECT_EQ(entries[2].declared, SamplePictures::Declared::AlphaImage);
}

TEST(PictureList, BadLinesAreRefusedWithTheirFileAndLine)
{
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Some rows fail by a derived value: two frames of 4096 side by side make 8192, over the
    // limit; mask=A names the picture itself, a frames picture; and the person line P, which gives
    // no dirs, makes a P_IDLE_UP that the line before it already made.
    const Case cases[] = {
        { "too few fields", "A default 10x10 frames", ":1: 4 fields where 5 belong" },
        { "unknown style", "A default 10x10 1x1 sparkles", ":1: unknown style \"sparkles\" (styles: frames," },
        { "unknown option", "A default 10x10 1x1 icon colour=red", ":1: unknown option \"colour\" for the style icon" },
        { "bad colour", "A default 10x10 1x1 icon color=reddish", ":1: option \"color\": \"reddish\" is no colour" },
        { "bad choice", "A default 10x10 1x1 icon shape=spaceship",
            ":1: option \"shape\": \"spaceship\" is not one of" },
        { "bad choice in a list", "A default 10x10 1x1 howto steps=seat,dance",
            ":1: option \"steps\": \"dance\" is not one of" },
        { "bad name", "A/B default 10x10 1x1 frames", ":1: the name \"A/B\" may hold only" },
        { "bad size", "A default 10x0 1x1 frames", ":1: the size \"10x0\" is not WIDTHxHEIGHT" },
        { "frames leave a column empty", "A default 10x10 3x2 frames frames=3", ":1: \"frames\" must be" },
        { "too large", "A default 4096x4096 2x1 frames", ":1: the picture is larger than 4096 x 4096" },
        { "bad direction", "A default 10x20 2x1 person anims=WALK dirs=NORTH", ":1: direction \"NORTH\"" },
        { "bad frame count", "A default 10x20 2x1 person anims=WALK:0", ":1: animation \"WALK:0\"" },
        { "mask of no grey picture", "A default 10x10 1x1 frames mask=A",
            ":1: \"mask\" names \"A\", which is no grey" },
        { "duplicate", "A default 10x10 1x1 frames\nA default 10x10 1x1 icon",
            ":2: \"A\" in section \"default\" is already made at list.pictures:1" },
        { "duplicate from an expansion", "P_IDLE_UP default 10x20 1x1 frames\nP default 10x20 1x1 person anims=IDLE",
            ":2: \"P_IDLE_UP\" in section \"default\" is already made at list.pictures:1" },
    };
    for (const Case& c : cases) {
        ArtLists::Problems problems;
        Read(c.text, problems);
        ASSERT_FALSE(problems.Empty()) << c.name;
        // Each expected text is a piece of the first problem, so the list of allowed values after
        // it can grow without changing this table.
        EXPECT_NE(problems.Messages()[0].find(std::string("list.pictures") + c.message), std::string::npos)
            << c.name << ": " << problems.Messages()[0];
    }
}

TEST(PictureList, TheSameNameInTwoSectionsIsTwoPictures)
{
    ArtLists::Problems problems;
    const auto entries = Read("A default 10x10 1x1 frames\nA ingame 10x10 1x1 icon\n", problems);
    EXPECT_TRUE(problems.Empty());
    ASSERT_EQ(entries.size(), 2u);
    // A name has to be unique within its section, and the section is the folder in the path, as in
    // characters/INGAME_PERSON_NORLA_IDLE_UP.png above.
    EXPECT_NE(entries[0].RelativePath(), entries[1].RelativePath());
}

} // namespace
