#include "engine/gui/Label.h"
#include "tests/engine/gui/LabelTestSupport.h"
#include "tests/engine/resources/FontTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LabelTesting::MakeGridFont;
using LabelTesting::Text;
using Qor2::Label;
using Qor2::SmartPtr;

// Copies the strings out, so the result stays valid after a temporary label made in the same
// expression is gone.
std::vector<std::string> LineTexts(const Label& label)
{
    std::vector<std::string> lines;
    for (const Qor2::FontLine& line : label.GetLines().lines)
        lines.push_back(line.text.GetString());
    return lines;
}

// The default font argument is evaluated at each call that leaves it out. The box height of 100
// has no effect on the label's height until automatic height is switched off.
SmartPtr<Label> MakeLabel(int32_t wrapStyle, float boxWidth, const Qor2::UTF8String& text,
    const boost::shared_ptr<Qor2::Font>& font = MakeGridFont())
{
    SmartPtr<Label> label = new Label(0.0f, 0.0f, boxWidth, 100.0f, wrapStyle, font);
    label->SetText(text);
    return label;
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct WrapCase {
    const char* name;
    Qor2::UTF8String text;
    float boxWidth;
    std::vector<std::string> lines;
};

class LabelWordWrap : public ::testing::TestWithParam<WrapCase> { };

// Lines break at a space or after a hyphen, but not between a hyphen and a digit; a word without a
// break is cut where the box ends. In a box of 40, "ab cd" needs 50 and breaks at the space, which
// vanishes, while "12-34" is cut after four characters. Of the three spaces in "ab   cd" one still
// fits into 30 and the others are dropped. A line takes at least one character, so even a box of 5
// gets through "abc".
TEST_P(LabelWordWrap, BreaksWhereTheRulesAllow)
{
    const WrapCase& c = GetParam();
    const SmartPtr<Label> label = MakeLabel(Qor2::LABEL_WRAP_WORDWRAP, c.boxWidth, c.text);
    EXPECT_EQ(LineTexts(*label), c.lines);
}

// Every character of the grid font is 10 wide.
INSTANTIATE_TEST_SUITE_P(Cases, LabelWordWrap,
    ::testing::Values(WrapCase { "fits_whole", "ab cd", 50.0f, { "ab cd" } },
        WrapCase { "breaks_at_the_space", "ab cd", 40.0f, { "ab", "cd" } },
        WrapCase { "two_spaces_keep_one", "ab  cd", 40.0f, { "ab ", "cd" } },
        WrapCase { "long_word_cut_where_it_fits", "abcdefgh", 30.0f, { "abc", "def", "gh" } },
        WrapCase { "box_narrower_than_a_letter", "abc", 5.0f, { "a", "b", "c" } },
        WrapCase { "hyphen_before_digit_holds", "12-34", 40.0f, { "12-3", "4" } },
        WrapCase { "hyphen_before_letter_breaks", "ab-cd", 40.0f, { "ab-", "cd" } },
        WrapCase { "no_break_space_holds", Text({ 'a', 'b', 0xA0, 'c', 'd' }), 40.0f,
            { Text({ 'a', 'b', 0xA0, 'c' }).GetString(), "d" } },
        WrapCase { "leading_spaces_of_the_rest_dropped", "ab   cd", 30.0f, { "ab ", "cd" } },
        WrapCase { "paragraphs_wrap_one_by_one", "ab cd\nef", 40.0f, { "ab", "cd", "ef" } }),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(Label, TruncationEndsWithTheEllipsis)
{
    const Qor2::UTF8String ellipsis = Text({ LabelTesting::kEllipsis });
    // Three letters and the ellipsis make 40. Without that glyph three full stops take 30 and
    // leave room for one letter.
    EXPECT_EQ(LineTexts(*MakeLabel(Qor2::LABEL_WRAP_TRUNCATE, 40.0f, "abcdef")),
        std::vector<std::string> { "abc" + ellipsis.GetString() });
    EXPECT_EQ(LineTexts(*MakeLabel(Qor2::LABEL_WRAP_TRUNCATE, 40.0f, "abcdef", MakeGridFont(false))),
        std::vector<std::string> { "a..." })
        << "three full stops without the ellipsis glyph";
    // One letter and the ellipsis need 20, more than the 15 given. The result is one empty line,
    // not an empty list.
    EXPECT_EQ(LineTexts(*MakeLabel(Qor2::LABEL_WRAP_TRUNCATE, 15.0f, "abcdef")), std::vector<std::string> { "" })
        << "not even one letter fits";
    // The cut never ends in a space: "ab " would fit, but the candidate
    // moves on to "ab c", which does not.
    EXPECT_EQ(LineTexts(*MakeLabel(Qor2::LABEL_WRAP_TRUNCATE, 40.0f, "ab cdef")),
        std::vector<std::string> { "ab" + ellipsis.GetString() });
    EXPECT_EQ(LineTexts(*MakeLabel(Qor2::LABEL_WRAP_TRUNCATE, 40.0f, "abc")), std::vector<std::string> { "abc" });
}

TEST(Label, LineBreaksAndParagraphs)
{
    EXPECT_EQ(
        LineTexts(*MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "ab\\ncd")), (std::vector<std::string> { "ab", "cd" }))
        << "backslash and n make a line break";
    EXPECT_EQ(
        LineTexts(*MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "ab\ncd\n")), (std::vector<std::string> { "ab", "cd" }))
        << "a final break adds no line";
    EXPECT_EQ(
        LineTexts(*MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "\n\nab")), (std::vector<std::string> { "", "", "ab" }));
    const SmartPtr<Label> label = MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "ab");
    EXPECT_EQ(label->GetText().GetString(), "ab");
    // An empty text gives no line, whereas a leading break gives an empty one. The height is
    // (lines - 1) * line height + font height, here -10 + 10 = 0.
    label->SetText("");
    EXPECT_TRUE(label->GetLines().lines.IsEmpty());
    EXPECT_FLOAT_EQ(label->GetTextWidth(), 0.0f);
    EXPECT_FLOAT_EQ(label->GetTextHeight(), 0.0f) << "font height minus one line height";
}

TEST(Label, PlacesLinesByAlignmentAndLineHeight)
{
    const SmartPtr<Label> label = MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "ab\nabcd\nabc");
    label->SetAlignH(Qor2::LABEL_ALIGN_CENTER);
    // The reference follows the label: the alignment calls below lay it out again, and the
    // expectations read the new positions through it.
    const auto& lines = label->GetLines().lines;
    ASSERT_EQ(lines.Size(), 3);
    // The widest line is 40, so the offsets are (40 - 20) / 2 = 10 here and (40 - 30) / 2 = 5 for
    // the third line.
    EXPECT_FLOAT_EQ(lines[0].position.x, 10.0f) << "centred on the widest line, not the box";
    EXPECT_FLOAT_EQ(lines[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(lines[2].position.x, 5.0f);
    EXPECT_FLOAT_EQ(lines[2].position.y, 20.0f);
    EXPECT_FLOAT_EQ(lines[1].width, 40.0f);
    EXPECT_FLOAT_EQ(label->GetTextWidth(), 40.0f);
    EXPECT_FLOAT_EQ(label->GetTextHeight(), 30.0f);
    EXPECT_FLOAT_EQ(label->GetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(label->GetHeight(), 30.0f);

    label->SetAlignH(Qor2::LABEL_ALIGN_RIGHT);
    EXPECT_FLOAT_EQ(lines[0].position.x, 20.0f);

    // Line heights are read at the next layout, as property reading sets them.
    label->SetLineHeight(0.0f);
    // This call also applies the line height of 0 set just before, which leaves a text height of 2
    // * 0 + 10 = 10.
    label->SetAlignH(7);
    EXPECT_FLOAT_EQ(lines[0].position.x, 0.0f) << "an unknown alignment leaves lines at 0";
    EXPECT_FLOAT_EQ(lines[2].position.y, 0.0f) << "line height 0 stacks the lines";
    EXPECT_FLOAT_EQ(label->GetTextHeight(), 10.0f);
    label->SetLineHeight(-3.0f);
    label->SetAlignH(Qor2::LABEL_ALIGN_LEFT);
    EXPECT_FLOAT_EQ(lines[2].position.y, 20.0f) << "a negative line height is the font's";
}

TEST(Label, SizeFollowsTheWrapStyleAndBox)
{
    // "abcd efgh" would need 90, so the three words stand on three lines, 40 wide and 30 high.
    const SmartPtr<Label> label = MakeLabel(Qor2::LABEL_WRAP_WORDWRAP, 45.0f, "abcd efgh ij");
    EXPECT_FLOAT_EQ(label->GetWidth(), 40.0f) << "the widest line";
    EXPECT_FLOAT_EQ(label->GetHeight(), 30.0f);
    label->SetAutoFitHeight(false);
    label->SetBoxHeight(25.0f);
    EXPECT_FLOAT_EQ(label->GetHeight(), 25.0f);
    // Each line now holds one character of 10, wider than the box, so the width is limited to 5. A
    // box width of 0 then counts as no box, and the 5 stays.
    label->SetBoxWidth(5.0f);
    EXPECT_FLOAT_EQ(label->GetWidth(), 5.0f) << "never wider than the box";
    label->SetBoxWidth(0.0f);
    EXPECT_FLOAT_EQ(label->GetWidth(), 5.0f) << "a wrapping label without a box keeps its size";

    const SmartPtr<Label> single = MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 5.0f, "abc");
    EXPECT_FLOAT_EQ(single->GetWidth(), 30.0f) << "auto width ignores the box";
    // A null font is a valid state: measuring gives 0 instead of failing.
    single->SetFont(nullptr);
    EXPECT_FLOAT_EQ(single->GetTextWidth(), 0.0f);
    EXPECT_FLOAT_EQ(single->MeasureText("abc", Qor2::FONT_MEASURE_NEXT), 0.0f);
}

// The padding offset puts the visible glyphs, not their padded cells, on
// the anchor.
TEST(Label, TextOffsetFollowsTheAnchor)
{
    const auto font = MakeGridFont();
    // The padding of 2 moves the text by -2 at a left or top anchor, by 2 at a right or bottom
    // one, and not at all where the anchor is centred. ANCHOR_TOP is centred sideways, so only y
    // moves.
    FontTesting::AddPlainLayer(*font, 2.0f);
    const SmartPtr<Label> label = MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "ab", font);
    EXPECT_EQ(label->GetTextOffset(), Qor2::Point_t<float>(-2.0f, -2.0f));
    label->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    EXPECT_EQ(label->GetTextOffset(), Qor2::Point_t<float>(0.0f, 0.0f));
    label->SetAnchorPointType(Qor2::ANCHOR_BOTTOMRIGHT);
    EXPECT_EQ(label->GetTextOffset(), Qor2::Point_t<float>(2.0f, 2.0f));
    label->SetAnchorPointType(Qor2::ANCHOR_TOP);
    EXPECT_EQ(label->GetTextOffset(), Qor2::Point_t<float>(0.0f, -2.0f));
    EXPECT_FLOAT_EQ(label->GetOwnerY(), -2.0f);
    label->SetAnchorPoint(3.0f, 3.0f);
    EXPECT_EQ(label->GetTextOffset(), Qor2::Point_t<float>(0.0f, 0.0f)) << "a custom anchor";
    // With this style the offset is 0 even at the top left, where it was -2 before.
    label->SetPadStyle(Qor2::LABEL_PAD_NONE);
    label->SetAnchorPointType(Qor2::ANCHOR_TOPLEFT);
    EXPECT_EQ(label->GetTextOffset(), Qor2::Point_t<float>(0.0f, 0.0f));
}

TEST(Label, LayerColoursGrowWithBlackEntries)
{
    const SmartPtr<Label> label = MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "ab");
    Qor2::Color red;
    // The alpha byte is 0, yet the stored entry has alpha 1, so SetLayerColor does not take over
    // the alpha. Setting layer 2 also fills the layers below it with opaque black.
    red.SetARGB(0x00FF0000);
    label->SetLayerColor(red, 2);
    const auto& colors = label->GetLines().layerColors;
    ASSERT_EQ(colors.Size(), 3);
    EXPECT_EQ(colors[0], Qor2::Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(colors[2], Qor2::Color(1.0f, 1.0f, 0.0f, 0.0f)) << "red, green and blue only";
}

// Indices come from data and markup; "[color=ff0000,200000000]" once reserved
// gigabytes.
TEST(Label, LayerColoursBeyondTheLastLayerAreIgnored)
{
    const SmartPtr<Label> label = MakeLabel(Qor2::LABEL_WRAP_AUTOWIDTH, 0.0f, "ab");
    Qor2::Color red;
    red.SetARGB(0x00FF0000);
    label->SetLayerColor(red, Label::kMaxLayerIndex);
    EXPECT_EQ(label->GetLines().layerColors.Size(), Label::kMaxLayerIndex + 1);
    // The first index past the limit, a huge one and a negative one: none of them may lengthen the
    // list or fail.
    for (const int32_t index : { Label::kMaxLayerIndex + 1, 200000000, -1 })
        label->SetLayerColor(red, index);
    EXPECT_EQ(label->GetLines().layerColors.Size(), Label::kMaxLayerIndex + 1);
}

TEST(Label, ReadsItsKeysFromADefinition)
{
    using Keys = std::vector<std::pair<std::string, std::string>>;
    // The doubled backslash puts a backslash and an n into the definition, and the label stores
    // the pair as a line break.
    SmartPtr<Label> label = new Label(SceneTesting::MakeDefinition("Label",
        Keys { { "width", "70" }, { "height", "20" }, { "wrapstyle", "truncate" }, { "alignh", "middle" },
            { "padstyle", "none" }, { "autofitheight", "false" }, { "lineheight", "12.5" }, { "charspacing", "1" },
            { "color1", "#FF00FF00" }, { "text", "a\\nb" } }));
    EXPECT_FLOAT_EQ(label->GetBoxWidth(), 70.0f);
    EXPECT_FLOAT_EQ(label->GetBoxHeight(), 20.0f);
    EXPECT_EQ(label->GetWrapStyle(), Qor2::LABEL_WRAP_TRUNCATE);
    EXPECT_EQ(label->GetAlignH(), -1) << "an unknown alignment name";
    EXPECT_EQ(label->GetPadStyle(), Qor2::LABEL_PAD_NONE);
    EXPECT_FALSE(label->IsAutoFitHeight());
    EXPECT_FLOAT_EQ(label->GetOwnLineHeight(), 12.5f);
    EXPECT_FLOAT_EQ(label->GetCharSpacing(), 1.0f);
    EXPECT_TRUE(label->GetLines().layerColors.IsEmpty()) << "colour 1 without colour 0 sets nothing";
    EXPECT_EQ(label->GetText().GetString(), "a\nb");
    EXPECT_TRUE(label->GetRenderFlags() & Qor2::RENDER_FLAG_ROUND_POSITION);
    EXPECT_NE(label->ToStringList().find("\"a\nb\"; "), std::string::npos);

    // Positions are rounded unless roundpos turns it off, and without a wrapstyle key the label
    // uses auto width. Colour text runs alpha, red, green, blue, so #FF0000FF is opaque blue.
    SmartPtr<Label> loose
        = new Label(SceneTesting::MakeDefinition("Label", Keys { { "roundpos", "false" }, { "color0", "#FF0000FF" } }));
    EXPECT_FALSE(loose->GetRenderFlags() & Qor2::RENDER_FLAG_ROUND_POSITION);
    ASSERT_EQ(loose->GetLines().layerColors.Size(), 1);
    EXPECT_FLOAT_EQ(loose->GetLines().layerColors[0].blue, 1.0f);
    EXPECT_EQ(loose->GetWrapStyle(), Qor2::LABEL_WRAP_AUTOWIDTH);
}

} // namespace
