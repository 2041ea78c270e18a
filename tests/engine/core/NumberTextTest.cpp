/*
 * Runs the number and string helpers over tables of inputs and expected results, and mostly prints
 * the input on failure so that the row can be found. The rows settle the edge cases: malformed
 * text, values out of range, empty separators and patterns, and replacements that contain their
 * own pattern. No state passes from one test to another.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct IntCase {
    const char* text;
    int32_t value;
};

TEST(StringToInt, ReadsDecimalAndHexadecimalForms)
{
    // Decimal text is read up to the first character that does not fit, so "12abc" gives 12, and a
    // leading zero does not mean octal. A # or 0x prefix switches to base 16; without a valid
    // digit after it the result is 0.
    const IntCase cases[] = {
        { "", 0 },
        { "3", 3 },
        { "-7", -7 },
        { "  +42", 42 },
        { "012", 12 },
        { "3.9", 3 },
        { "abc", 0 },
        { "12abc", 12 },
        { "#ff", 255 },
        { "#FF", 255 },
        { "#", 0 },
        { "#zz", 0 },
        { "0x10", 16 },
        { "0X10", 16 },
        { "0x", 0 },
        { "0xg", 0 },
        // Colours are ARGB words: every bit of the pattern stays.
        { "#FF0000FF", static_cast<int32_t>(0xFF0000FFu) },
        { "#80FFFFFF", static_cast<int32_t>(0x80FFFFFFu) },
        { "0xFFFFFFFF", -1 },
        { "#1FF0000FF", static_cast<int32_t>(0xFF0000FFu) }, // more digits keep the low 32 bits, as "%x" does
        { "#7fffffff", INT_MAX },
        // Out of range decimal text is clamped instead of wrapping.
        { "2147483647", INT_MAX },
        { "2147483648", INT_MAX },
        { "99999999999999999999999", INT_MAX },
        { "-2147483648", INT_MIN },
        { "-2147483649", INT_MIN },
        { "-99999999999999999999999", INT_MIN },
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(Qor2::StringToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, FormatsNumbers)
{
    EXPECT_EQ(Qor2::IntToString(-15), "-15");
    EXPECT_EQ(Qor2::IntToString(INT_MIN), "-2147483648");
    // The second argument is a minimum width filled with zeros: 255 at width 4 gives 00FF, while
    // ABCDEF at width 2 is not cut.
    EXPECT_EQ(Qor2::IntToHexString(255, 4), "00FF");
    EXPECT_EQ(Qor2::IntToHexString(255, 0), "FF");
    EXPECT_EQ(Qor2::IntToHexString(0xABCDEF, 2), "ABCDEF");
    EXPECT_EQ(Qor2::IntToHexString(0xFF0000FFu, 8), "FF0000FF");
    EXPECT_EQ(Qor2::FloatToString(2), "2.00");
    // Binary floating point stores -1.005 slightly nearer to zero, so it rounds to -1.00 and not
    // to -1.01.
    EXPECT_EQ(Qor2::FloatToString(-1.005), "-1.00");
    EXPECT_EQ(Qor2::FloatToString(1234.5678), "1234.57");
    // The %p format of printf differs between platforms; these rows ask for 0x and uppercase
    // digits without padding.
    EXPECT_EQ(Qor2::PointerToString(reinterpret_cast<const void*>(0xBEEF)), "0xBEEF");
    EXPECT_EQ(Qor2::PointerToString(nullptr), "0x0");
}

struct ThousandsCase {
    uint32_t value;
    const char* separator;
    const char* text;
};

TEST(FormatThousands, GroupsThreeDigitsFromTheRight)
{
    // The separator may have several bytes or none. One expected text is written as two literals
    // because a hex escape takes in every hex digit that follows, so the 345 would otherwise
    // become part of it.
    const ThousandsCase cases[] = {
        { 1234567, ",", "1,234,567" },
        { 999, ",", "999" },
        { 1000, ",", "1,000" },
        { 0, ",", "0" },
        { 100000, ".", "100.000" },
        { 4294967295u, ",", "4,294,967,295" },
        { 12345, "\xE2\x80\x82",
            "12\xE2\x80\x82"
            "345" },
        { 12345, "", "12345" },
    };
    for (const ThousandsCase& c : cases)
        EXPECT_EQ(Qor2::FormatThousands(c.value, c.separator), c.text) << c.value;
}

TEST(FormatTime, ShowsHoursOnlyWhenThereAreAny)
{
    // Fractions of a second are cut off, and only the seconds are padded: 3725000 is 1 hour, 2
    // minutes and 5 seconds, shown as 1:2:05. Hours do not roll over into days, so the largest
    // value, 4294967 whole seconds, gives 1193:2:47.
    const std::pair<uint32_t, const char*> cases[] = {
        { 65000, "1:05" },
        { 3725000, "1:2:05" },
        { 999, "0:00" },
        { 0, "0:00" },
        { 59999, "0:59" },
        { 3600000, "1:0:00" },
        { 36000000 + 59 * 60000 + 10000, "10:59:10" },
        { 4294967295u, "1193:2:47" },
    };
    for (const auto& [milliseconds, text] : cases)
        EXPECT_EQ(Qor2::FormatTime(milliseconds), text) << milliseconds;
}

TEST(SplitString, KeepsOnlyNonEmptyPieces)
{
    std::vector<std::string> pieces;
    Qor2::SplitString("a;;b;", pieces, ";");
    EXPECT_EQ(pieces, (std::vector<std::string> { "a", "b" }));

    // Pieces are added behind what the vector already holds, so x stays in front.
    std::vector<std::string> appended { "x" };
    Qor2::SplitString("::c::d", appended, "::");
    EXPECT_EQ(appended, (std::vector<std::string> { "x", "c", "d" }));

    std::vector<std::string> whole;
    Qor2::SplitString("abc", whole, "");
    EXPECT_EQ(whole, (std::vector<std::string> { "abc" }));

    std::vector<std::string> none;
    Qor2::SplitString(";;", none, ";");
    EXPECT_TRUE(none.empty());
}

TEST(ReplaceAll, RescansOrResumesAndAlwaysEnds)
{
    struct Case {
        const char* pattern;
        const char* text;
        const char* replacement;
        const char* result;
        bool replaced;
    };
    // A replacement may form a new match, so a////b shrinks to a///b, a//b and then a/b. Where the
    // replacement contains the pattern, the search goes on behind the inserted text, or banana
    // would grow forever. The flag reports a match, not a change: abc replaced by abc gives true.
    const Case cases[] = {
        { "//", "a////b", "/", "a/b", true },
        { "ab", "aabb", "", "", true }, // rescanning from the start finds the joined pattern again
        { "a", "banana", "aa", "baanaanaa", true },
        { "x", "abc", "y", "abc", false },
        { "", "abc", "y", "abc", false },
        { "abc", "abc", "abc", "abc", true },
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Qor2::ReplaceAll(c.pattern, text, c.replacement), c.replaced) << c.pattern << " in " << c.text;
        EXPECT_EQ(text, c.result) << c.pattern << " in " << c.text;
    }
}

TEST(FloatEquals, AllowsOneThousandth)
{
    EXPECT_TRUE(Qor2::FloatEquals(1.0f, 1.0005f));
    EXPECT_TRUE(Qor2::FloatEquals(-3.0f, -3.0f));
    // 1.0 minus 1.002 is negative, so a comparison that forgot the absolute value would accept
    // this pair.
    EXPECT_FALSE(Qor2::FloatEquals(1.0f, 1.002f));
    EXPECT_FALSE(Qor2::FloatEquals(0.0f, -0.01f));
}

} // namespace
