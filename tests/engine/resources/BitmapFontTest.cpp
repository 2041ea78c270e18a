/*
 * Checks how a bitmap font measures text and how its XML description becomes glyphs, kerning and
 * layers. The sample font has small metrics that can be added up by hand: A is 10 wide with
 * bearing 1 and advance 12, V is 11 wide with bearing 0 and advance 11. Measuring tests compare
 * the positions of a whole text through ExpectPositions, and lookup tests cover kerning pairs,
 * substitute characters and the default glyph. Where a test fills a font without a description, it
 * calls FinishGlyphs before asking for characters.
 */
#include "engine/resources/BitmapFont.h"
#include "tests/engine/resources/FontTestSupport.h"

#include <gtest/gtest.h>

namespace {

using FontTesting::AddPlainLayer;
using FontTesting::MakeFont;
using FontTesting::MakeSimpleFont;
using Qor2::FontCharPositions;
using Qor2::UTF8String;

// Builds the text from code points, so a test can name a character by number.
UTF8String Chars(std::initializer_list<uint32_t> codePoints)
{
    UTF8String text;
    for (uint32_t c : codePoints)
        text.AppendCodePoint(c);
    return text;
}

// One expected character: its left and top edge, its right edge with padding, the pen for the next
// character, and the right edge without padding (except for the last character).
struct Measured {
    float left, top, right, next, innerRight;
};

void ExpectPositions(const FontCharPositions& positions, const std::vector<Measured>& expected)
{
    // The size is asserted because the loop indexes positions by the expected rows. A failure here
    // leaves only this function; the calling test goes on.
    ASSERT_EQ(positions.Size(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("character " + std::to_string(i));
        const Qor2::FontCharPosition& p = positions[static_cast<int32_t>(i)];
        EXPECT_FLOAT_EQ(p.x, expected[i].left);
        EXPECT_FLOAT_EQ(p.y, expected[i].top);
        EXPECT_FLOAT_EQ(p.right, expected[i].right);
        EXPECT_FLOAT_EQ(p.next, expected[i].next);
        EXPECT_FLOAT_EQ(p.innerRight, expected[i].innerRight);
    }
}

TEST(BitmapFont, SpaceWidthMakesTheThreeSpaces)
{
    const auto font = MakeSimpleFont();
    EXPECT_FLOAT_EQ(font->GetGlyph(0x20).advance, 10.0f);
    EXPECT_FLOAT_EQ(font->GetGlyph(0xA0).advance, 10.0f);
    // U+2002 gets half the space's advance but keeps its full width of 10.
    EXPECT_FLOAT_EQ(font->GetGlyph(0x2002).advance, 5.0f);
    EXPECT_FLOAT_EQ(font->GetGlyph(0x2002).size.x, 10.0f);
    // Another space without its own entry measures like U+0020.
    EXPECT_FLOAT_EQ(font->GetGlyph(0x3000).advance, 10.0f);
}

// The first character starts at the pen and its bearing pulls the pen back;
// later ones start at the pen plus their bearing. The padding shifts the
// start and widens the right edge but not the inner right, except for the
// text's last character.
TEST(BitmapFont, MeasuresFromThePaddedPen)
{
    const auto font = MakeSimpleFont();
    FontCharPositions plain;
    font->GetCharPositions("AV", plain, 0.0f);
    ExpectPositions(plain, { { 0, 2, 10, 11, 10 }, { 11, 2, 22, 22, 22 } });

    AddPlainLayer(*font, 2.0f);
    FontCharPositions padded;
    font->GetCharPositions("AV", padded, 1.0f);
    // With padding 2 and spacing 1, A starts at 2, its inner right edge is 2 + 10 = 12 and its
    // right edge 14. The pen moves to 2 - 1 + 12 + 1 = 14. V ends at 14 + 11 + 2 = 27, while its
    // pen stops at 14 + 11 + 1 = 26.
    ExpectPositions(padded, { { 2, 4, 14, 14, 12 }, { 14, 4, 27, 26, 27 } });
    // The width is that of the last character, taken at the next pen or at the right edge. Padding
    // makes the right edge the larger one here.
    EXPECT_FLOAT_EQ(font->GetTextWidth("AV", 1.0f, Qor2::FONT_MEASURE_NEXT), 26.0f);
    EXPECT_FLOAT_EQ(font->GetTextWidth("AV", 1.0f, Qor2::FONT_MEASURE_RIGHT), 27.0f);
}

// A space reaches back to the right edge of the glyph before it.
TEST(BitmapFont, ASpaceSpansTheGapToThePreviousGlyph)
{
    const auto font = MakeSimpleFont();
    FontCharPositions positions;
    font->GetCharPositions("A A", positions, 0.0f);
    // The space moves the pen from 11 to 21, and the second A, no longer the first character,
    // starts at 21 plus its bearing of 1.
    ExpectPositions(positions, { { 0, 2, 10, 11, 10 }, { 11, 0, 20, 21, 20 }, { 22, 2, 32, 33, 32 } });
}

// The "first character" is the text's, not the range's: a range starting
// later uses the bearing, and its pen starts over at the padding.
TEST(BitmapFont, RangesCountInCharacters)
{
    const auto font = MakeSimpleFont();
    FontCharPositions positions;
    font->GetCharPositions("AVA", positions, 0.0f, 1, 1);
    ExpectPositions(positions, { { 0, 2, 11, 11, 11 } });
    EXPECT_FLOAT_EQ(font->GetTextWidth("", 0.0f, Qor2::FONT_MEASURE_NEXT), 0.0f);
    // A start at or past the end gives 0. A negative start counts as 0, so -3 with one character
    // measures A alone (-1 + 12 = 11), and a count that is too large stops at the end of the text.
    EXPECT_FLOAT_EQ(font->GetTextWidth("AV", 0.0f, Qor2::FONT_MEASURE_NEXT, 2), 0.0f);
    EXPECT_FLOAT_EQ(font->GetTextWidth("AV", 0.0f, Qor2::FONT_MEASURE_NEXT, 5, 1), 0.0f);
    EXPECT_FLOAT_EQ(font->GetTextWidth("AV", 0.0f, Qor2::FONT_MEASURE_NEXT, -3, 1), 11.0f);
    EXPECT_FLOAT_EQ(font->GetTextWidth("AV", 0.0f, Qor2::FONT_MEASURE_NEXT, 0, 99), 22.0f);
}

TEST(BitmapFont, ManualKerningOverridesTheFirstList)
{
    // The manual list holds pairs separated by commas. Only "#41;V" is a full pair, A before V,
    // and its -2 replaces the -1 of the first list: adding both would put V at 8 and not at 9.
    const auto font = MakeFont("",
        std::string(FontTesting::SimpleGlyphs())
            + "<Vector id=\"newkerning\"><Kerning width=\"-1\" chars=\"AV\"/></Vector>"
              "<Vector id=\"manualkerning\"><Kerning width=\"-2\" chars=\"#41;V,,V,#ZZ;A\"/></Vector>");
    FontCharPositions positions;
    font->GetCharPositions("AV", positions, 0.0f);
    ASSERT_EQ(positions.Size(), 2);
    // Pen after "A": -1 (bearing) + 12 (advance) - 2 (kerning).
    EXPECT_FLOAT_EQ(positions[1].x, 9.0f);
    EXPECT_FLOAT_EQ(font->GetKerning('A', 'V'), -2.0f);
    // Kerning has a direction: the pair A, V says nothing about V, A.
    EXPECT_FLOAT_EQ(font->GetKerning('V', 'A'), 0.0f) << "a one-character item and a bad entity add nothing";
    EXPECT_FALSE(font->HasGlyph('Z'));
}

TEST(BitmapFont, KerningEntitiesAndUnknownLeftCharacters)
{
    // In this list the first character is the left one and the rest are its right partners, so one
    // entry gives Q-A and Q-V the same 3. The bad entity between them is passed over without
    // ending the entry.
    const auto font = MakeFont("",
        std::string(FontTesting::SimpleGlyphs())
            + "<Vector id=\"newkerning\"><Kerning width=\"3\" chars=\"Q#41;#zz;V\"/></Vector>");
    EXPECT_FLOAT_EQ(font->GetKerning('Q', 'A'), 3.0f);
    EXPECT_FLOAT_EQ(font->GetKerning('Q', 'V'), 3.0f) << "a bad right character is skipped";
    ASSERT_TRUE(font->HasGlyph('Q')) << "an unknown left character gets an empty glyph";
    EXPECT_FLOAT_EQ(font->GetGlyph('Q').advance, 0.0f);
}

TEST(BitmapFont, GlyphCharactersMayBeHexadecimal)
{
    // "#23" is the number sign itself, and of "xyz" only the first character counts. The last node
    // therefore edits the same glyph x: its advance goes from 5 to 6 and its width of 1 stays.
    const auto font = MakeFont("",
        "<Vector id=\"chars\">"
        "<Glyph c=\"#23\" width=\"7\" sw=\"1\" sh=\"1\" bx=\"0\" by=\"0\"/>"
        "<Glyph c=\"#\" width=\"3\" sw=\"1\" sh=\"1\" bx=\"0\" by=\"0\"/>"
        "<Glyph c=\"xyz\" width=\"5\" sw=\"1\" sh=\"1\" bx=\"0\" by=\"0\"/>"
        "<Glyph c=\"x\" width=\"6\"/>"
        "</Vector>");
    EXPECT_FLOAT_EQ(font->GetGlyph('#').advance, 7.0f);
    EXPECT_TRUE(font->HasGlyph(0)) << "the number sign alone is U+0000";
    EXPECT_FLOAT_EQ(font->GetGlyph('x').advance, 6.0f) << "a later node overwrites what it gives";
    EXPECT_FLOAT_EQ(font->GetGlyph('x').size.x, 1.0f) << "and keeps the rest";
    // The missing keys are reported, but the width that the node did give has still been applied.
    EXPECT_FALSE(font->GetDescriptionProblem().empty()) << "the last glyph lacks required keys";
}

// One lookup: the characters the font has, the one asked for and the one expected. A resolved
// value of 0 means that nothing can stand in for it.
struct ResolveCase {
    const char* name;
    std::vector<uint32_t> glyphs;
    uint32_t asked;
    uint32_t resolved;
};

class BitmapFontResolve : public ::testing::TestWithParam<ResolveCase> { };

TEST_P(BitmapFontResolve, FindsTheCharacterItDraws)
{
    const ResolveCase& c = GetParam();
    auto font = boost::make_shared<Qor2::BitmapFont>();
    // EditGlyph creates the entry. The advance of 1 is arbitrary, as only the presence of the
    // glyph matters here.
    for (uint32_t glyph : c.glyphs)
        font->EditGlyph(glyph).advance = 1.0f;
    font->FinishGlyphs();
    EXPECT_EQ(font->ResolveChar(c.asked), c.resolved);
    EXPECT_EQ(font->HasChar(c.asked), c.resolved != 0);
}

// Characters that look alike form groups, and the first member of a group that the font has is
// drawn. With both U+2019 and U+0027 present, U+2018 gives U+0027, so the order of the group
// decides and not the order of the glyphs. Spaces resolve to themselves even in a font without
// glyphs. The names become part of the test names, so they are limited to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Substitution, BitmapFontResolve,
    ::testing::Values(ResolveCase { "itself", { 'A' }, 'A', 'A' },
        ResolveCase { "curly_apostrophe_to_straight", { 0x27 }, 0x2019, 0x27 },
        ResolveCase { "degree_to_ordinal", { 0xBA }, 0xB0, 0xBA },
        ResolveCase { "group_order_wins", { 0x2019, 0x27 }, 0x2018, 0x27 },
        ResolveCase { "double_quote_group", { 0x201D }, 0x22, 0x201D },
        ResolveCase { "no_member_present", { 'A' }, 0x2019, 0 }, ResolveCase { "not_in_any_group", { 'A' }, 'B', 0 },
        ResolveCase { "spaces_always_resolve", {}, 0x3000, 0x3000 }),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST(BitmapFont, TheDefaultGlyphStandsForMissingCharacters)
{
    const auto font = MakeSimpleFont();
    const Qor2::FontGlyph& fallback = font->GetGlyph('Z');
    // The addresses are compared: a missing character gets the default glyph itself and not a
    // copy.
    EXPECT_EQ(&fallback, &font->GetDefaultGlyph());
    EXPECT_FLOAT_EQ(fallback.advance, 20.0f) << "twice the space";
    EXPECT_FLOAT_EQ(fallback.size.x, 20.0f);
    // Mean bearing over A, V, ', U+00BA and the three spaces.
    EXPECT_FLOAT_EQ(fallback.bearing.x, 3.0f / 7.0f);
    // As the first character of the text, the glyph has its bearing taken off the pen, hence 20 -
    // 3/7.
    EXPECT_FLOAT_EQ(font->GetTextWidth(Chars({ 'Z' }), 0.0f, Qor2::FONT_MEASURE_NEXT), 20.0f - 3.0f / 7.0f);

    Qor2::BitmapFont empty;
    empty.FinishGlyphs();
    EXPECT_FLOAT_EQ(empty.GetDefaultGlyph().bearing.x, 0.0f) << "no division by an empty table";
}

TEST(BitmapFont, HeightsAndLayers)
{
    const auto font = MakeSimpleFont("lineheight=\"0\" baseline=\"12\" charspacing=\"1.5\"");
    EXPECT_FLOAT_EQ(font->GetHeight(), 16.0f);
    EXPECT_FLOAT_EQ(font->GetLineHeight(), 16.0f) << "a line height of 0 means the height";
    EXPECT_FLOAT_EQ(font->GetBaseline(), 12.0f);
    EXPECT_FLOAT_EQ(font->GetCharSpacing(), 1.5f);
    const Qor2::Color black = font->GetLastLayerColor();
    EXPECT_EQ(black, Qor2::Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(font->HasFullColorPicture()) << "no picture is no mask";

    AddPlainLayer(*font, 3.0f);
    AddPlainLayer(*font, 1.0f);
    EXPECT_EQ(font->GetLayerCount(), 2);
    // The padding is the largest of any layer, 3 and not 3 + 1. It counts above and below the
    // text, so the height becomes 16 + 2 * 3 = 22.
    EXPECT_FLOAT_EQ(font->GetPadding(), 3.0f);
    EXPECT_FLOAT_EQ(font->GetHeight(), 22.0f);
    // Layers count from 0, so 2 is one past the last and gives null.
    EXPECT_FALSE(font->GetLayer(2));
    EXPECT_TRUE(font->IsFlagSet());
    EXPECT_FALSE(font->IsSecondFlagSet());
    EXPECT_TRUE(MakeSimpleFont("lineheight=\"20\"")->GetLineHeight() == 20.0f);
}

// A description with no list of characters still returns a font; the fault shows only in the
// problem text, which is empty for a complete one.
TEST(BitmapFont, ADescriptionWithoutCharsIsMalformed)
{
    EXPECT_FALSE(MakeFont("", "")->GetDescriptionProblem().empty());
    EXPECT_TRUE(MakeSimpleFont()->GetDescriptionProblem().empty());
}

} // namespace
