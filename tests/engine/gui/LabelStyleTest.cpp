/*
 * Checks how LabelStyle turns marked-up text into lines of positioned runs and into its own size.
 * A table of rows covers wrapping, tabs, alignment and truncation; single tests cover colours,
 * growth, pictures, repeated layout and construction from a property node. SetText lays out at
 * once with the style state as it stands, so MakeLabel sets font, wrap style and width beforehand,
 * and tags left open carry over into the next text. The expected numbers rest on the cell font's
 * 10 per character, blanks included, and 16 per line.
 */
#include "engine/gui/LabelStyle.h"

#include "StyledTextTestFont.h"
#include "engine/core/PropertyTree.h"
#include "tests/support/RowNames.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Qor2;
using StyledTextTesting::CellFont;

namespace {

// Needs no application: the null node means there is no definition to read, and the font goes
// straight into the style state. By default a long line may widen the label beyond the given
// width; pass false for autoFit to hold it.
SmartPtr<LabelStyle> MakeLabel(float width, int32_t wrapStyle = LABEL_WRAP_AUTOWIDTH, bool autoFit = true)
{
    SmartPtr<LabelStyle> label(new LabelStyle(boost::shared_ptr<PropertyNode>()));
    label->GetStyleState().font = boost::make_shared<CellFont>();
    label->GetStyleState().wrapStyle = wrapStyle;
    label->SetAutoFit(autoFit);
    label->SetWidth(width);
    return label;
}

// Each line as its runs, "text@x,y", separated by blanks.
std::vector<std::string> DescribeLines(const LabelStyle& label)
{
    std::vector<std::string> lines;
    for (const boost::shared_ptr<TextLine>& line : label.GetLines()) {
        std::string text;
        for (const SmartPtr<Label>& run : *line) {
            // With %g whole numbers print without decimals, so 80 gives "80" as in the expected
            // strings. One number takes 13 characters at most, so the buffer holds both.
            char position[48];
            std::snprintf(position, sizeof(position), "@%g,%g", run->GetX(), run->GetY());
            text += (text.empty() ? "" : " ") + run->GetText().GetString() + position;
        }
        // A line without runs is kept as an empty string, so empty lines count in the comparison.
        lines.push_back(text);
    }
    return lines;
}

using Lines = std::vector<std::string>;

struct LayoutCase {
    const char* about;
    float width;
    int32_t wrapStyle;
    const char* text;
    Lines expected;
};

class LabelStyleLayoutTest : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(LabelStyleLayoutTest, PlacesRuns)
{
    const LayoutCase& c = GetParam();
    SmartPtr<LabelStyle> label = MakeLabel(c.width, c.wrapStyle);
    label->SetText(c.text);
    EXPECT_EQ(c.expected, DescribeLines(*label)) << c.about;
}

// Some sums behind the rows. In "  a  b" the letter a ends at 10 and two blanks bring b to 30. The
// stop 010 is read in base eight and lies at 8. Right alignment puts 20 of text at 100 - 20 = 80.
// At width 100, "Hello " takes 60 and "w..." 40, an exact fit. At 55, "Hel..." would need 60, so
// "He..." is left. At 35 even "a..." needs 40, but the first letter stays and the line runs over.
INSTANTIATE_TEST_SUITE_P(Layouts, LabelStyleLayoutTest,
    ::testing::Values(LayoutCase { "two words wrap onto the next line", 60, LABEL_WRAP_WORDWRAP, "hello world",
                          { "hello@0,0", "world@0,16" } },
        LayoutCase { "a word wider than the label is dropped at a line start", 30, LABEL_WRAP_WORDWRAP, "hello ab",
            { "ab@0,0" } },
        LayoutCase {
            "a word wider than the label is dropped after others", 30, LABEL_WRAP_WORDWRAP, "ab hello", { "ab@0,0" } },
        LayoutCase { "blanks at a line start take no room, later ones one advance each", 200, LABEL_WRAP_AUTOWIDTH,
            "  a  b", { "a@0,0 b@30,0" } },
        LayoutCase { "carriage return and line feed make an empty line", 100, LABEL_WRAP_AUTOWIDTH, "a\r\nb",
            { "a@0,0", "", "b@0,32" } },
        LayoutCase { "backslash n breaks the line", 100, LABEL_WRAP_AUTOWIDTH, "a\\nb", { "a@0,0", "b@0,16" } },
        LayoutCase { "one br gives two lines", 100, LABEL_WRAP_AUTOWIDTH, "a[br]b", { "a@0,0", "b@0,16" } },
        LayoutCase {
            "two br give an empty middle line", 100, LABEL_WRAP_AUTOWIDTH, "a[br][br]b", { "a@0,0", "", "b@0,32" } },
        LayoutCase { "a tag joins words without a space", 100, LABEL_WRAP_AUTOWIDTH, "ab[color=ff0000]cd",
            { "ab@0,0 cd@20,0" } },
        LayoutCase { "an unknown or capitalised tag does not show", 100, LABEL_WRAP_AUTOWIDTH, "a[COLOR=ff0000]b",
            { "a@0,0 b@10,0" } },
        LayoutCase { "an escaped bracket is text without the backslash", 300, LABEL_WRAP_AUTOWIDTH, "\\[color=ff0000]a",
            { "[color=ff0000]a@0,0" } },
        LayoutCase { "an unclosed tag hides the rest", 100, LABEL_WRAP_AUTOWIDTH, "ab[color=ff cd", { "ab@0,0" } },
        LayoutCase { "tab stops in order", 300, LABEL_WRAP_AUTOWIDTH, "[tabs=100,200]a[tab]b[tab]c",
            { "a@0,0 b@100,0 c@200,0" } },
        LayoutCase { "a numbered tab jumps straight to its stop", 300, LABEL_WRAP_AUTOWIDTH, "[tabs=100,200]a[tab=2]b",
            { "a@0,0 b@200,0" } },
        LayoutCase { "a tab number past the stops changes nothing", 300, LABEL_WRAP_AUTOWIDTH,
            "[tabs=100,200]a[tab=3]b", { "a@0,0 b@10,0" } },
        LayoutCase { "a tab number below one changes nothing", 300, LABEL_WRAP_AUTOWIDTH, "[tabs=100]a[tab=0]b",
            { "a@0,0 b@10,0" } },
        LayoutCase {
            "a leading zero reads as octal", 300, LABEL_WRAP_AUTOWIDTH, "[tabs=010]a[tab=1]b", { "a@0,0 b@8,0" } },
        LayoutCase { "the alignment in force at the line end counts", 100, LABEL_WRAP_AUTOWIDTH,
            "[alignh=center]ab[/alignh][br]", { "ab@0,0", "" } },
        LayoutCase { "a line ended inside the alignment is centred", 100, LABEL_WRAP_AUTOWIDTH,
            "[alignh=center]ab[br][/alignh]", { "ab@40,0", "" } },
        LayoutCase { "right alignment moves the line to the edge", 100, LABEL_WRAP_AUTOWIDTH, "[alignh=right]ab",
            { "ab@80,0" } },
        LayoutCase { "an unknown alignment still restores on closing", 100, LABEL_WRAP_AUTOWIDTH,
            "[alignh=right][alignh=middle]a[/alignh]b", { "a@80,0 b@90,0" } },
        LayoutCase { "a wrap-style tag switches to word wrap", 60, LABEL_WRAP_AUTOWIDTH,
            "[wrapstyle=wordwrap]hello world", { "hello@0,0", "world@0,16" } },
        LayoutCase { "a width tag narrows the label for later words", 300, LABEL_WRAP_WORDWRAP, "[width=60]hello world",
            { "hello@0,0", "world@0,16" } },
        LayoutCase { "truncation ends the line with the next word's first letter", 100, LABEL_WRAP_TRUNCATE,
            "Hello world again", { "Hello@0,0 w...@60,0" } },
        LayoutCase { "truncation shortens the previous word when nothing else fits", 55, LABEL_WRAP_TRUNCATE,
            "Hello world", { "He...@0,0" } },
        LayoutCase { "truncation of a short previous word keeps its first letter", 35, LABEL_WRAP_TRUNCATE, "ab cdef",
            { "a...@0,0" } }),
    TestSupport::RowsNamedBy(&LayoutCase::about));

TEST(LabelStyleTest, ColorTagsColourTheirWords)
{
    SmartPtr<LabelStyle> label = MakeLabel(200);
    // Colours nest as a stack: blue covers red for b, the first closing tag brings red back for c,
    // and the second empties the stack before d. The last closing tag finds nothing to close and
    // does no harm to the words before it.
    label->SetText("[color=ff0000]a [color=0000ff]b[/color] c[/color] d[/color]");
    ASSERT_EQ(1, label->GetLines().Size());
    const TextLine& line = *label->GetLines()[0];
    ASSERT_EQ(4, line.Size());
    // The arguments run alpha, red, green, blue.
    const Color red(1, 1, 0, 0), blue(1, 0, 0, 1);
    EXPECT_EQ(red, line[0]->GetLines().layerColors[0]);
    EXPECT_EQ(blue, line[1]->GetLines().layerColors[0]);
    EXPECT_EQ(red, line[2]->GetLines().layerColors[0]);
    // With the stack empty the font's own colours show.
    EXPECT_TRUE(line[3]->GetLines().layerColors.IsEmpty());
}

TEST(LabelStyleTest, ColorTagLayerIndexColoursThatLayer)
{
    SmartPtr<LabelStyle> label = MakeLabel(200);
    // Naming layer 1 also creates an entry for layer 0, so the list holds two colours, not one.
    label->SetText("[color=00ff00,1]a");
    const Label& run = *(*label->GetLines()[0])[0];
    ASSERT_EQ(2, run.GetLines().layerColors.Size());
    EXPECT_EQ(Color(1, 0, 1, 0), run.GetLines().layerColors[1]);
}

TEST(LabelStyleTest, TagsLeftOpenStayInForceForTheNextText)
{
    SmartPtr<LabelStyle> label = MakeLabel(200);
    // Neither tag is closed, so both outlive this text: b comes out red and ends at the right
    // edge, 200 - 10 = 190. A caller that wants the next text plain has to close its tags.
    label->SetText("[color=ff0000][alignh=right]a");
    label->SetText("b");
    const Label& run = *(*label->GetLines()[0])[0];
    EXPECT_EQ(Color(1, 1, 0, 0), run.GetLines().layerColors[0]);
    EXPECT_EQ(190.0f, run.GetX());
}

TEST(LabelStyleTest, FontTagWithoutFontLeavesWordsUnmeasured)
{
    SmartPtr<LabelStyle> label = MakeLabel(200);
    // No application: the font tag finds no font; the closing tag restores.
    label->SetText("a[font=missing,none]b[/font]c");
    // Without a font b has no width, so it starts at 10, after a, and c starts at 10 as well. The
    // closing tag then puts the cell font back and leaves the font stack empty.
    EXPECT_EQ(Lines({ "a@0,0 b@10,0 c@10,0" }), DescribeLines(*label));
    EXPECT_TRUE(label->GetStyleState().font);
    EXPECT_TRUE(label->GetStyleState().fonts.IsEmpty());
}

TEST(LabelStyleTest, SizeOnlyGrows)
{
    SmartPtr<LabelStyle> label = MakeLabel(10);
    label->SetText("hello world");
    // Eleven cells, the blank included, make 110 and replace the width of 10. The text "a" further
    // down needs only 10, yet the size stays.
    EXPECT_EQ(110.0f, label->GetWidth());
    // One line, and room for one more font height below it.
    EXPECT_EQ(32.0f, label->GetHeight());
    label->SetText("a");
    EXPECT_EQ(110.0f, label->GetWidth());
    EXPECT_EQ(32.0f, label->GetHeight());
}

TEST(LabelStyleTest, CentredOverflowShiftsLeftBeforeTheLabelWidens)
{
    SmartPtr<LabelStyle> label = MakeLabel(20);
    label->SetText("[alignh=center]abcd");
    // The line is centred on the width before growth, (20 - 40) / 2 = -10, and is not placed again
    // once the label has grown to 40.
    EXPECT_EQ(Lines({ "abcd@-10,0" }), DescribeLines(*label));
    EXPECT_EQ(40.0f, label->GetWidth());
}

TEST(LabelStyleTest, WithoutAutoFitTheWidthStaysButTheHeightStillGrows)
{
    SmartPtr<LabelStyle> label = MakeLabel(10, LABEL_WRAP_AUTOWIDTH, false);
    label->SetText("abc[br]d");
    EXPECT_EQ(10.0f, label->GetWidth());
    // Two lines and the spare one make 3 * 16 = 48. Switching auto-fit off holds the width only.
    EXPECT_EQ(48.0f, label->GetHeight());
}

TEST(LabelStyleTest, EmptyLayoutGivesSizeOne)
{
    SmartPtr<LabelStyle> label(new LabelStyle(boost::shared_ptr<PropertyNode>()));
    // The tag yields no words and no font is set, so nothing provides a size; width and height
    // come out as 1, not 0, and the single line has no runs.
    label->SetText("[tabs=5]");
    EXPECT_EQ(1.0f, label->GetWidth());
    EXPECT_EQ(1.0f, label->GetHeight());
    EXPECT_EQ(1, label->GetLines().Size());
}

TEST(LabelStyleTest, EmptyTextOnANewLabelDoesNothing)
{
    SmartPtr<LabelStyle> label = MakeLabel(50);
    // Unlike the same call after another text, tested next, this leaves no line at all, so code
    // that takes the first line has to check for an empty list.
    label->SetText("");
    EXPECT_TRUE(label->GetLines().IsEmpty());
}

TEST(LabelStyleTest, EmptyTextAfterTextLeavesOneEmptyLine)
{
    SmartPtr<LabelStyle> label = MakeLabel(50);
    label->SetText("a");
    label->SetText("");
    EXPECT_EQ(Lines({ "" }), DescribeLines(*label));
    EXPECT_GE(label->GetHeight(), 32.0f);
}

TEST(LabelStyleTest, RelayoutReadsFormerlyEscapedBracketsAsTags)
{
    SmartPtr<LabelStyle> label = MakeLabel(300);
    // The label keeps its text with the backslash already removed. Laying out that stored text
    // again therefore finds a real br tag: an empty line, then a at 16. The escape lasts for one
    // layout only.
    label->SetText("\\[br]a");
    EXPECT_EQ("[br]a", label->GetText().GetString());
    label->UpdateLayout();
    EXPECT_EQ(Lines({ "", "a@0,16" }), DescribeLines(*label));
}

TEST(LabelStyleTest, PictureAtTheRightEndsTheLineAndTextContinuesBelow)
{
    SmartPtr<LabelStyle> label = MakeLabel(100);
    label->SetText("ab[image=none,,right,none]cd");
    EXPECT_EQ(Lines({ "ab@0,0", "cd@0,16" }), DescribeLines(*label));
    ASSERT_EQ(1, label->GetStyleState().pictures.Size());
    const Sprite& picture = *label->GetStyleState().pictures[0];
    // No picture was found, so it takes no room at the right edge.
    EXPECT_EQ(100.0f, picture.GetX());
    EXPECT_EQ(16.0f, picture.GetY());
    // Laying out again does not pile up pictures.
    label->UpdateLayout();
    EXPECT_EQ(1, label->GetStyleState().pictures.Size());
}

TEST(LabelStyleTest, ReadsItsKeysThenLaysTheTextOutOnce)
{
    boost::shared_ptr<PropertyNode> node = boost::make_shared<PropertyNode>("caption", "LabelStyle");
    node->AddValue(new PropertyValue("wrapstyle", std::string("truncate"), true));
    node->AddValue(new PropertyValue("alignh", std::string("middle"), true));
    node->AddValue(new PropertyValue("autofitheight", std::string("false"), true));
    node->AddValue(new PropertyValue("width", std::string("40"), true));
    node->AddValue(new PropertyValue("text", std::string("a[br]b"), true));
    // The constructor reads the keys and lays out the text itself, without a SetText call. Both
    // lines exist straight away, and at 10 wide each they leave the width at 40.
    SmartPtr<LabelStyle> label(new LabelStyle(node));
    EXPECT_EQ(LABEL_WRAP_TRUNCATE, label->GetStyleState().wrapStyle);
    EXPECT_EQ(-1, label->GetStyleState().alignH);
    // The autofitheight key feeds the same flag as SetAutoFit, which in this class decides whether
    // the width may grow.
    EXPECT_FALSE(label->IsAutoFit());
    EXPECT_EQ("a[br]b", label->GetText().GetString());
    EXPECT_EQ(2, label->GetLines().Size());
    EXPECT_EQ(40.0f, label->GetWidth());
}

} // namespace
