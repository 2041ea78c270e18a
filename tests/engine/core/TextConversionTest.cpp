/*
 * Checks the platform name and the conversions between UTF-8, UTF-16 and Latin-1. Ill-formed input
 * is replaced by U+FFFD instead of being refused, and text ends at an embedded zero even when the
 * string object is longer.
 */
#include "engine/core/PlatformHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformName, IsTheSuffixTheDataUses)
{
    EXPECT_EQ(Qor2::GetPlatformName(), "WIN");
}

TEST(TextConversion, Utf8ToWide)
{
    // A sequence cut short gives one U+FFFD for all its bytes, as E2 82 does, while bytes that
    // cannot begin or continue a sequence give one each, so C0 AF becomes two.
    const std::pair<std::string, std::u16string> cases[] = {
        { "", u"" }, { "abc", u"abc" }, { "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC" },
        { "\xF0\x9F\x98\x80", u"\U0001F600" }, { std::string("ab\0cd", 5), u"ab" }, // stops at an embedded zero
        { "a\x80z", u"a\uFFFDz" }, { "\xC3", u"\uFFFD" }, { "\xE2\x82z", u"\uFFFDz" },
        { "\xC0\xAF", u"\uFFFD\uFFFD" }, // overlong
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" }, // an encoded surrogate
        { "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" }, // above U+10FFFF
    };
    for (const auto& [utf8, wide] : cases)
        EXPECT_EQ(Qor2::Utf8ToWide(utf8), wide) << utf8;
}

TEST(TextConversion, WideToUtf8AndLatin1)
{
    EXPECT_EQ(Qor2::WideToUtf8(u"\u00E9t\u00E9").GetString(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Qor2::WideToUtf8(u"\U0001F600").GetString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Qor2::WideToUtf8(std::u16string(u"a\0b", 3)).GetString(), "a");
    // A surrogate without its partner, high or low, becomes EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(Qor2::WideToUtf8(u"x\xD800y").GetString(), "x\xEF\xBF\xBDy");
    EXPECT_EQ(Qor2::WideToUtf8(u"\xDC00").GetString(), "\xEF\xBF\xBD");
    EXPECT_EQ(Qor2::WideToUtf8(u"\xD83D").GetString(), "\xEF\xBF\xBD");
    EXPECT_EQ(Qor2::AnsiToUtf8("caf\xE9 \xFF").GetString(), "caf\xC3\xA9 \xC3\xBF");
    EXPECT_EQ(Qor2::AnsiToUtf8(std::string("a\0b", 3)).GetString(), "a");

    const std::string sample = "Norla \xC3\xA0 la caf\xC3\xA9 \xF0\x9F\x8D\xB3";
    EXPECT_EQ(Qor2::WideToUtf8(Qor2::Utf8ToWide(sample)).GetString(), sample);
}

} // namespace
