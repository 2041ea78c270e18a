/*
 * Tests the functions that read style tags out of label text: a tag's name, value and end, an
 * escaped bracket, and the integers and colours in values. They are called directly, without a
 * label or font. Tag rows run as separate parameterised tests; integer and colour rows share a
 * loop and print their text on failure.
 */
#include "engine/gui/StyleMarkup.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

using namespace Qor2;

namespace {

// The open field is the index of the "[" and next the index just after the "]", or the text's
// length if none follows. In "a[color=ff0000]b" the brackets are at 1 and 14, so next is 15.
struct TagCase {
    const char* text;
    int32_t open;
    const char* name;
    const char* value;
    int32_t next;
};

class StyleTagTest : public ::testing::TestWithParam<TagCase> { };

TEST_P(StyleTagTest, ReadsNameValueAndEnd)
{
    const TagCase& c = GetParam();
    const StyleTag tag = ReadStyleTag(UTF8String(c.text), c.open);
    EXPECT_EQ(c.name, tag.name) << c.text;
    EXPECT_EQ(c.value, tag.value) << c.text;
    EXPECT_EQ(c.next, tag.nextIndex) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Tags, StyleTagTest,
    ::testing::Values(TagCase { "[br]x", 0, "br", "", 4 }, TagCase { "a[color=ff0000]b", 1, "color", "ff0000", 15 },
        TagCase { "[/color]", 0, "/color", "", 8 },
        // Nothing is trimmed, so blanks around "=" spoil the name.
        TagCase { "[color = ff]", 0, "color ", " ff", 12 },
        // An unclosed tag swallows the rest of the text.
        TagCase { "[font=a,b", 0, "font", "a,b", 9 }, TagCase { "x[wordwrap", 1, "wordwrap", "", 10 },
        // A "]" ends the name before any "=".
        TagCase { "[a]=b]", 0, "a", "", 3 },
        // Indices count code points, not bytes.
        TagCase { "\xc3\xa9[image=\xc3\xbc,s]z", 1, "image", "\xc3\xbc,s", 12 }),
    TestSupport::RowsNamedBy(&TagCase::text));

TEST(StyleMarkupTest, BackslashBeforeOpeningEscapesIt)
{
    EXPECT_TRUE(IsEscapedTagOpening(UTF8String("a\\[b]"), 2));
    EXPECT_FALSE(IsEscapedTagOpening(UTF8String("a[b]"), 1));
    // At index 0 there is no character before the bracket to look at.
    EXPECT_FALSE(IsEscapedTagOpening(UTF8String("[b]"), 0));
}

TEST(StyleMarkupTest, IntegersFollowCScanfPercentI)
{
    struct Case {
        const char* text;
        bool read;
        int32_t value;
    };
    // The prefix picks the base: 010 is octal 8 and 0x1F is 16 + 15 = 31. Reading stops at the
    // first character that does not fit, as in 12px.
    const Case cases[] = { { "100", true, 100 }, { "010", true, 8 }, { "0x1F", true, 31 }, { " -5", true, -5 },
        { "12px", true, 12 }, { "abc", false, 0 }, { "", false, 0 } };
    for (const Case& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(c.read, ReadStyleInteger(c.text, value)) << c.text;
        if (c.read) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

TEST(StyleMarkupTest, ColorValuesGiveRgbAndLayer)
{
    struct Case {
        const char* value;
        float red, green, blue;
        int32_t layer;
    };
    const Case cases[] = {
        { "ff0000", 1, 0, 0, 0 },
        { "#00ff00,1", 0, 1, 0, 1 },
        { "0x0000FF", 0, 0, 1, 0 },
        { "ffff0000", 1, 0, 0, 0 },
        { "", 0, 0, 0, 0 },
        { "zz", 0, 0, 0, 0 },
        { "ff0000,x", 1, 0, 0, 0 },
        // A negative layer would colour outside the label's list.
        { "ff0000,-2", 1, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        Color color;
        // Starts at -1, so a row that expects layer 0 passes only if the function writes it.
        int32_t layer = -1;
        ReadStyleColor(c.value, color, layer);
        EXPECT_FLOAT_EQ(c.red, color.red) << c.value;
        EXPECT_FLOAT_EQ(c.green, color.green) << c.value;
        EXPECT_FLOAT_EQ(c.blue, color.blue) << c.value;
        EXPECT_EQ(c.layer, layer) << c.value;
    }
    // The rows above do not compare alpha. Empty text must give opaque black, not a clear colour.
    Color empty;
    int32_t layer = 0;
    ReadStyleColor("", empty, layer);
    EXPECT_FLOAT_EQ(1.0f, empty.alpha);
}

} // namespace
