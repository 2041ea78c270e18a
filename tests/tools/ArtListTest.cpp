/*
 * Pins down how the text of a picture list is read: splitting lines into fields and options,
 * reporting malformed lines, and parsing sizes, colours, numbers and names. ParseList collects
 * faults in a Problems object and returns the lines it could read, so the tests look at both; the
 * value parsers answer with a bool and fill their out parameters.
 */
#include "tools/art_lists/ArtList.h"

#include <gtest/gtest.h>

namespace {

using ArtLists::Line;
using ArtLists::Problems;

TEST(ArtList, LinesGiveFieldsThenOptions)
{
    Problems problems;
    const std::vector<Line> lines = ArtLists::ParseList("ui.pictures",
        "# a comment line\n"
        "\n"
        "BUTTON_OK   default 96x40 4x1 button label=\"Okay then\" color=#3DA35D   # trailing comment\n"
        "\tHEART ingame 32x32 1x1 icon shape=heart\r\n",
        problems);
    // The streamed text is evaluated on failure alone, so Messages()[0] is not touched while there
    // are no messages.
    ASSERT_TRUE(problems.Empty()) << problems.Messages()[0];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Where(), "ui.pictures:3");
    EXPECT_EQ(lines[0].fields, (std::vector<std::string> { "BUTTON_OK", "default", "96x40", "4x1", "button" }));
    EXPECT_EQ(lines[0].options.at("label"), "Okay then");
    EXPECT_EQ(lines[0].options.at("color"), "#3DA35D") << "a '#' inside a word is no comment";
    EXPECT_EQ(lines[0].options.size(), 2u);
    EXPECT_EQ(lines[1].number, 4);
    // The line ended in "\r\n"; the '\r' must not become part of the value.
    EXPECT_EQ(lines[1].options.at("shape"), "heart");
}

TEST(ArtList, AMalformedLineIsReportedWithFileAndLineAndLeftOut)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        { "A s 1x1 1x1 frames label=\"open", "ui.pictures:2: a quote is not closed" },
        { "A s 1x1 1x1 frames label=Play again", "ui.pictures:2: \"again\" follows the options" },
        { "A s 1x1 1x1 frames color=red color=blue", "ui.pictures:2: the option \"color\" is given twice" },
        { "A s 1x1 1x1 frames =red", "ui.pictures:2: \"=red\" has no option name" },
    };
    for (const Case& c : cases) {
        Problems problems;
        const std::vector<Line> lines
            = ArtLists::ParseList("ui.pictures", std::string("GOOD s 1x1 1x1 frames\n") + c.text + "\n", problems);
        ASSERT_EQ(problems.Messages().size(), 1u) << c.text;
        EXPECT_EQ(problems.Messages()[0].rfind(c.message, 0), 0u) << problems.Messages()[0];
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0].fields[0], "GOOD");
    }
}

TEST(ArtList, ValuesParseOrAreRefused)
{
    int first = 0;
    int second = 0;
    EXPECT_TRUE(ArtLists::ParsePair("96x40", 4096, first, second));
    EXPECT_EQ(first, 96);
    EXPECT_EQ(second, 40);
    // 0 and numbers over the limit of 4096 are refused, as is 99999999999, which does not fit a
    // 32-bit int.
    for (const char* bad : { "96", "x40", "96x", "0x4", "96x-4", "96x4.5", "5000x1", "99999999999x1", "4x4x4" })
        EXPECT_FALSE(ArtLists::ParsePair(bad, 4096, first, second)) << bad;

    uint32_t color = 0;
    EXPECT_TRUE(ArtLists::ParseColor("#3DA35D", color));
    // Six digits get the full alpha FF; eight digits bring their own in front, below 80.
    EXPECT_EQ(color, 0xFF3DA35Du);
    EXPECT_TRUE(ArtLists::ParseColor("#803DA35D", color));
    EXPECT_EQ(color, 0x803DA35Du);
    EXPECT_TRUE(ArtLists::ParseColor("red", color));
    for (const char* bad : { "", "#12345", "#GGGGGG", "crimson", "3DA35D" })
        EXPECT_FALSE(ArtLists::ParseColor(bad, color)) << bad;

    double number = 0;
    EXPECT_TRUE(ArtLists::ParseNumber("-1.5", number));
    EXPECT_EQ(number, -1.5);
    // strtod would accept "nan" and "1e99"; ParseNumber has to refuse both.
    for (const char* bad : { "", "1.5s", "nan", "1e99" })
        EXPECT_FALSE(ArtLists::ParseNumber(bad, number)) << bad;

    for (const char* bad : { "", ".hidden", "a/b", "a b", "../x" })
        EXPECT_FALSE(ArtLists::IsPlainName(bad)) << bad;
    EXPECT_TRUE(ArtLists::IsPlainName("cleaner_IDLE_UP-2.v"));
}

} // namespace
