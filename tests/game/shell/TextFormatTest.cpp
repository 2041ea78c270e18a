/*
 * Checks the two functions that put a name or a number into a text with printf-like blanks. Each
 * table row gives a format, a value and the exact result, and one test per function runs through
 * its table. The rows pin down that just the first matching blank is filled, that "%%" becomes one
 * percent sign, and that long results are cut without splitting a character.
 */
#include "game/shell/TextFormat.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
    const char* name;
    std::string format;
    // The value for "%s"; a number case leaves it empty.
    std::string text;
    std::string expected;
};

// The long strings stand above the tables because the rows copy them during static initialisation,
// which runs in the order of definition. Their 300 bytes exceed the 255 that a result keeps.
const std::string kLongName(300, 'n');
const std::string kLongText(300, 't');
// 127 two-byte characters (254 bytes) and one more: the cut falls inside it.
const std::string kWideText = std::string(254, 'a') + "\xC3\xA9" + "b";

// In the last row the two-byte character would end at byte 256, one past the limit, so it is
// dropped whole and 254 bytes remain. The "%s%n" row shows that an inserted name is not searched
// for blanks again.
const FormatCase kNameCases[] = {
    { "plain", "Welcome back, %s!", "Norla", "Welcome back, Norla!" },
    { "name holding blanks", "Hi %s.", "%s%n", "Hi %s%n." },
    { "long name cut", "%s", kLongName, std::string(255, 'n') },
    { "percent signs", "100%% %s", "Bo", "100% Bo" },
    { "second blank stays", "%s and %s", "Al", "Al and %s" },
    { "other blanks stay", "%d %x %s %", "Cy", "%d %x Cy %" },
    { "no blank", "Hello", "Di", "Hello" },
    { "cut at a character", kWideText + "%s", "x", std::string(254, 'a') },
};

class NameFormat : public ::testing::TestWithParam<FormatCase> { };

TEST_P(NameFormat, FillsTheFirstNameBlankOnly)
{
    const FormatCase& c = GetParam();
    const std::string result = FormatTextWithName(c.format, c.text);
    EXPECT_EQ(result, c.expected);
    EXPECT_LE(result.size(), kFormattedTextLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NameFormat, ::testing::ValuesIn(kNameCases), TestSupport::RowsNamedBy(&FormatCase::name));

struct NumberCase {
    const char* name;
    std::string format;
    int number;
    std::string expected;
};

// In "%%d %d" the first two signs make one literal percent sign, so the "d" after them is plain
// text and the 5 goes into the second blank.
const NumberCase kNumberCases[] = {
    { "day", "Day %d is over", 3, "Day 3 is over" },
    { "two blanks", "Day %d of %d", 10, "Day 10 of %d" },
    { "none", "The day is over", 4, "The day is over" },
    { "long text cut", kLongText + "%d", 7, std::string(255, 't') },
    { "name blank stays", "%s on day %d", 2, "%s on day 2" },
    { "negative", "%d", -1, "-1" },
    { "percent before", "%%d %d", 5, "%d 5" },
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> { };

TEST_P(NumberFormat, FillsTheFirstNumberBlankOnly)
{
    const NumberCase& c = GetParam();
    const std::string result = FormatTextWithNumber(c.format, c.number);
    EXPECT_EQ(result, c.expected);
    EXPECT_LE(result.size(), kFormattedTextLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFormat, ::testing::ValuesIn(kNumberCases), TestSupport::RowsNamedBy(&NumberCase::name));

} // namespace
