/*
 * Checks a UTF-8 string class that addresses its text by character index, together with the free
 * functions that encode, lower-case, classify and repair code points. Two treatments of malformed
 * bytes are covered. The string class keeps them, and counts and walks them by fixed byte rules,
 * so length, offsets and iterator have to agree on any input. ToValidUtf8 instead replaces them
 * with U+FFFD and reports how many replacements it made. Tables of cases drive most of the checks,
 * with the bytes written as hex escapes.
 */
#include "engine/core/UTF8String.h"

#include "engine/core/LowerCaseTable.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using Qor2::UTF8String;

namespace {

// Turns the pieces into standard strings, so that googletest can compare them with a literal list
// and print both on failure.
std::vector<std::string> Pieces(const Qor2::QorVector<UTF8String>& list)
{
    std::vector<std::string> result;
    for (const UTF8String& piece : list)
        result.push_back(piece.GetString());
    return result;
}

std::vector<uint32_t> IteratedCodePoints(const UTF8String& text)
{
    std::vector<uint32_t> result;
    for (UTF8String::Iterator it = text.IteratorAt(0); !it.AtEnd(); it.Next())
        result.push_back(it.GetCodePoint());
    return result;
}

// Both vectors hold one entry per sequence, so their sizes equal length. A malformed sequence is
// listed with the value of its first byte: E2 82 before a z is one sequence that reads as 0xE2.
struct WalkCase {
    const char* what;
    std::string bytes;
    int32_t length; // sequences
    std::vector<int32_t> byteOffsets; // of every index below the length
    std::vector<uint32_t> codePoints; // as the iterator walks
};

// Found by googletest through the namespace of the type, so it must stay in the same one as
// WalkCase. A failure then shows the description of the row.
void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.what;
}

class MalformedInput : public testing::TestWithParam<WalkCase> { };

TEST_P(MalformedInput, LengthOffsetsAndCodePointsFollowTheByteRules)
{
    const WalkCase& c = GetParam();
    const UTF8String text(c.bytes);
    EXPECT_EQ(text.Length(), c.length);
    for (int32_t i = 0; i < c.length; ++i) {
        EXPECT_EQ(text.ByteOffset(i), c.byteOffsets[static_cast<size_t>(i)]) << "index " << i;
        EXPECT_EQ(text.CharIndex(c.byteOffsets[static_cast<size_t>(i)]), i) << "index " << i;
    }
    // The two directions end differently: an index equal to the length has no byte offset and
    // gives -1, while a byte offset past the end gives the length.
    EXPECT_EQ(text.ByteOffset(c.length), -1);
    EXPECT_EQ(text.CharIndex(static_cast<int32_t>(c.bytes.size()) + 5), c.length);
    EXPECT_EQ(IteratedCodePoints(text), c.codePoints);
    // The iterator stands where the offsets say, index for index.
    for (UTF8String::Iterator it = text.IteratorAt(0); !it.AtEnd(); it.Next()) {
        // An assertion that ends the test, because past the length ByteOffset gives -1 and the
        // comparison below would mean nothing.
        ASSERT_LT(it.GetIndex(), c.length);
        EXPECT_EQ(it.GetBytePosition(), text.ByteOffset(it.GetIndex()));
    }
    for (int32_t offset = 0; offset <= static_cast<int32_t>(c.bytes.size()); ++offset) {
        const int32_t previous = text.PrevCharStart(offset);
        // CharIndex counts the characters that begin before the offset. In C3 A9 41, offset 1 lies
        // inside the first letter, the count is 1, and the previous start is the offset of index
        // 0, which is 0.
        EXPECT_EQ(previous, offset == 0 ? -1 : text.ByteOffset(text.CharIndex(offset) - 1)) << "offset " << offset;
    }
}

// A lead byte takes at most the continuation bytes its form allows, and any further one stands
// alone: C3 A9 A9 is a letter and then 0xA9. Bytes such as C0, F5 and FF take none at all.
INSTANTIATE_TEST_SUITE_P(UTF8String, MalformedInput,
    testing::Values(WalkCase { "ascii", "ab", 2, { 0, 1 }, { 'a', 'b' } },
        WalkCase { "two-byte letter then ascii", "\xC3\xA9\x41", 2, { 0, 2 }, { 0xE9, 'A' } },
        WalkCase { "lone lead byte at the end reads as Latin-1", "\xE9", 1, { 0 }, { 233 } },
        WalkCase { "stray continuation byte is a code point of its own", "a\x80z", 3, { 0, 1, 2 }, { 'a', 0x80, 'z' } },
        WalkCase { "lead byte before a letter reads as Latin-1", "\xE9t\xE9", 3, { 0, 1, 2 }, { 233, 't', 233 } },
        WalkCase { "three-byte lead with one continuation, then ascii", "\xE2\x82z", 2, { 0, 2 }, { 0xE2, 'z' } },
        WalkCase { "two-byte letter then an extra continuation", "\xC3\xA9\xA9", 2, { 0, 2 }, { 0xE9, 0xA9 } },
        WalkCase { "overlong lead C0 is one byte", "\xC0\x41", 2, { 0, 1 }, { 0xC0, 'A' } },
        WalkCase { "F5 and above are one byte", "\xF5\xFF", 2, { 0, 1 }, { 0xF5, 0xFF } },
        WalkCase { "four-byte sequence", "\xF0\x9F\x98\x80!", 2, { 0, 4 }, { 0x1F600, '!' } },
        WalkCase { "three-byte sequence cut short", "x\xE2\x82", 2, { 0, 1 }, { 'x', 0xE2 } },
        WalkCase { "empty", "", 0, {}, {} }),
    [](const testing::TestParamInfo<WalkCase>& info) { return "Case" + std::to_string(info.index); });

// Length is asked for after nearly every change, so a count kept from before would show. The text
// goes from ab to ab plus the euro sign (3), loses its a (2), grows to bbb plus the sign (4) and
// ends with a two-byte letter (5).
TEST(UTF8String, LengthIsRecountedAfterEveryChange)
{
    UTF8String text("ab");
    EXPECT_EQ(text.Length(), 2);
    text.AppendCodePoint(0x20AC);
    EXPECT_EQ(text.GetString(), "ab\xE2\x82\xAC");
    EXPECT_EQ(text.Length(), 3);
    text.Erase(0, 1);
    EXPECT_EQ(text.Length(), 2);
    text.ReplaceAll("b", "bbb");
    EXPECT_EQ(text.Length(), 4);
    text.TrimWhiteSpace(true);
    text.Append("\xC3\xA9");
    EXPECT_EQ(text.Length(), 5);
}

TEST(UTF8String, PrevCharStartSkipsContinuationBytes)
{
    const UTF8String text("a\xC3\xA9z");
    EXPECT_EQ(text.PrevCharStart(3), 1);
    EXPECT_EQ(text.PrevCharStart(2), 1);
    // An offset past the end is treated as the end, byte 4, so the answer is the start of z at 3.
    EXPECT_EQ(text.PrevCharStart(100), 3);
    EXPECT_EQ(text.PrevCharStart(0), -1);
    EXPECT_EQ(text.CharIndex(-1), -1);
}

TEST(UTF8String, IteratorStopsAtTheEnd)
{
    const UTF8String text("a\xC3\xA9");
    // An index past the end is clamped to the length, here 2, and reading there gives 0 instead of
    // a character.
    const UTF8String::Iterator it = text.IteratorAt(10);
    EXPECT_TRUE(it.AtEnd());
    EXPECT_EQ(it.GetIndex(), 2);
    EXPECT_EQ(it.GetCodePoint(), 0u);
    EXPECT_EQ(text.IteratorAt(1).GetCodePoint(), 0xE9u);
}

// Substring and Erase get the same range, so what one returns is what the other takes out.
struct RangeCase {
    int32_t start;
    int32_t count;
    const char* substring;
    const char* afterErase;
};

TEST(UTF8String, SubstringAndEraseClampTheirRange)
{
    // Five code points: a, e-acute, b, the euro sign, c.
    const std::string source = "a\xC3\xA9"
                               "b\xE2\x82\xAC"
                               "c";
    // The range is cut to the text after its end is worked out: start -2 with count 3 covers -2 to
    // 0, which leaves the a alone. The INT32_MAX rows would overflow a 32-bit sum of start and
    // count. Literals are split before b and c because those are hex digits and would be read into
    // the escape. The rows point into source, which must outlive them.
    const RangeCase cases[] = {
        { 1, 100,
            "\xC3\xA9"
            "b\xE2\x82\xAC"
            "c",
            "a" },
        { -2, 3, "a",
            "\xC3\xA9"
            "b\xE2\x82\xAC"
            "c" },
        { 3, 2,
            "\xE2\x82\xAC"
            "c",
            "a\xC3\xA9"
            "b" },
        { 1, 1, "\xC3\xA9",
            "ab\xE2\x82\xAC"
            "c" },
        { 5, 1, "", source.c_str() },
        { 2, 0, "", source.c_str() },
        { -10, 3, "", source.c_str() },
        { 0, INT32_MAX, source.c_str(), "" },
        { INT32_MAX, INT32_MAX, "", source.c_str() },
    };
    for (const RangeCase& c : cases) {
        const UTF8String text(source);
        EXPECT_EQ(text.Substring(c.start, c.count).GetString(), c.substring) << c.start << ", " << c.count;
        UTF8String erased(source);
        erased.Erase(c.start, c.count);
        EXPECT_EQ(erased.GetString(), c.afterErase) << c.start << ", " << c.count;
    }
}

TEST(UTF8String, SearchesCountInCodePoints)
{
    // By index the text is é 0, t 1, é 2, comma 3, space 4, b 5, i 6, e 7, n 8 and full stop 9.
    // Counted in bytes, everything after the first letter would lie further on.
    const UTF8String text("\xC3\xA9t\xC3\xA9, bien.");
    EXPECT_EQ(text.FindCodePoint(0xE9), 0);
    EXPECT_EQ(text.FindCodePoint('z'), -1);
    EXPECT_EQ(text.Find("\xC3\xA9", 1), 2);
    EXPECT_EQ(text.Find("t", -5), 1);
    EXPECT_EQ(text.Find("t", 3), -1);
    EXPECT_EQ(text.Find("x", 0), -1);
    EXPECT_EQ(text.Find("e", text.Length()), -1);
    EXPECT_EQ(text.FindWordSeparator(0), 3);
    EXPECT_EQ(text.FindWordSeparator(4), 4);
    EXPECT_EQ(text.FindWordSeparator(5), 9);
    EXPECT_EQ(UTF8String("abc").FindWordSeparator(0), -1);
    // FindLastOf walks back from the given index, which it includes, and -1 starts at the end.
    // From 3 the comma is not in the set, so the letter at 2 is found.
    EXPECT_EQ(text.FindLastOf(-1, " ,"), 4);
    EXPECT_EQ(text.FindLastOf(3, " \xC3\xA9"), 2);
    EXPECT_EQ(text.FindLastOf(1, ",."), -1);
}

TEST(UTF8String, ReplaceAllEndsEvenWhenTheReplacementHoldsThePattern)
{
    UTF8String slashes("a////b//c");
    // A single pass over four slashes would leave two. The expected a/b/c needs the replaced text
    // to be looked at again.
    slashes.ReplaceAll("//", "/");
    EXPECT_EQ(slashes.GetString(), "a/b/c");

    UTF8String growing("banana");
    // Looking again at the replaced text would not end here, since aa holds the pattern itself.
    // Each of the three letters is doubled once.
    growing.ReplaceAll("a", "aa");
    EXPECT_EQ(growing.GetString(), "baanaanaa");

    UTF8String untouched("abc");
    // An empty pattern would match at every position, so it changes nothing.
    untouched.ReplaceAll("", "x");
    EXPECT_EQ(untouched.GetString(), "abc");
}

TEST(UTF8String, TrimRemovesSetCodePointsAtTheEnds)
{
    const std::string nbsp = "\xC2\xA0";
    const std::string enSpace = "\xE2\x80\x82";

    UTF8String blank(" " + nbsp + "  " + enSpace + "\t");
    blank.TrimWhiteSpace(true);
    EXPECT_EQ(blank.GetString(), "");

    UTF8String leadingOnly(nbsp + " word  ");
    // With false the trailing end is left alone, so the two spaces after the word stay.
    leadingOnly.TrimWhiteSpace(false);
    EXPECT_EQ(leadingOnly.GetString(), "word  ");

    UTF8String both(enSpace + " word " + nbsp);
    both.TrimWhiteSpace(true);
    EXPECT_EQ(both.GetString(), "word");
    EXPECT_EQ(both.Length(), 4);

    UTF8String custom("--x-y--");
    custom.Trim("-", true);
    EXPECT_EQ(custom.GetString(), "x-y");
}

TEST(UTF8String, SplitKeepsEmptyPiecesOnlyWhenAsked)
{
    Qor2::QorVector<UTF8String> plain;
    UTF8String("a,,b,").Split(",", plain, false);
    EXPECT_EQ(Pieces(plain), (std::vector<std::string> { "a", "b" }));

    Qor2::QorVector<UTF8String> kept;
    UTF8String("a,,b,").Split(",", kept, true);
    // Even when empty pieces are kept, the one after the last separator is not: a,,b, gives three
    // pieces and not four.
    EXPECT_EQ(Pieces(kept), (std::vector<std::string> { "a", "", "b" }));

    Qor2::QorVector<UTF8String> leading;
    UTF8String(",x").Split(",", leading, true);
    EXPECT_EQ(Pieces(leading), (std::vector<std::string> { "", "x" }));

    Qor2::QorVector<UTF8String> multiByte;
    UTF8String("\xC3\xA9::\xC3\xA0").Split("::", multiByte, false);
    EXPECT_EQ(Pieces(multiByte), (std::vector<std::string> { "\xC3\xA9", "\xC3\xA0" }));
    EXPECT_EQ(multiByte[1].Length(), 1);

    Qor2::QorVector<UTF8String> noSeparator;
    // With an empty separator there is nothing to split at, so the whole text comes back as one
    // piece.
    UTF8String("abc").Split("", noSeparator, false);
    EXPECT_EQ(Pieces(noSeparator), (std::vector<std::string> { "abc" }));
}

TEST(UTF8String, ConcatHelpersJoinBytes)
{
    EXPECT_EQ(UTF8String::Concat("a/", "b").GetString(), "a/b");
    EXPECT_EQ(UTF8String::ConcatPrefix("x", UTF8String("\xC3\xA9")).Length(), 2);
    EXPECT_EQ(UTF8String::ConcatCString("x", "y").GetString(), "xy");
    EXPECT_EQ(UTF8String::ConcatStrings("p", UTF8String("q")).GetString(), "pq");
}

// The largest value of each form is used: 0x7FF is the last to fit two bytes and 0x1FFFFF the last
// to fit the 21 bits of four. One more gives an empty string, so appending it leaves the text as
// it was. Surrogates are encoded like other three-byte values.
TEST(CodePointToUtf8, EncodesEveryRangeWithoutValidating)
{
    EXPECT_EQ(Qor2::CodePointToUtf8('A'), "A");
    EXPECT_EQ(Qor2::CodePointToUtf8(0xE9), "\xC3\xA9");
    EXPECT_EQ(Qor2::CodePointToUtf8(0x7FF), "\xDF\xBF");
    EXPECT_EQ(Qor2::CodePointToUtf8(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(Qor2::CodePointToUtf8(0xD800), "\xED\xA0\x80");
    EXPECT_EQ(Qor2::CodePointToUtf8(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Qor2::CodePointToUtf8(0x1FFFFF), "\xF7\xBF\xBF\xBF");
    EXPECT_EQ(Qor2::CodePointToUtf8(0x200000), "");
    UTF8String text("a");
    text.AppendCodePoint(0x200000);
    EXPECT_EQ(text.GetString(), "a");
}

TEST(ToLowerCase, TableFollowsUnicode50)
{
    EXPECT_EQ(Qor2::kLowerCaseTableRows, 880);
    EXPECT_EQ(Qor2::kLowerCaseTable[0][0], 0x41u);
    EXPECT_EQ(Qor2::kLowerCaseTable[879][0], 0x10427u);
    // One more row than the count exists, and its zero key marks the end of the table. The strict
    // ascent checked below also rules out duplicate keys.
    EXPECT_EQ(Qor2::kLowerCaseTable[880][0], 0u);
    for (int32_t row = 1; row < Qor2::kLowerCaseTableRows; ++row)
        ASSERT_LT(Qor2::kLowerCaseTable[row - 1][0], Qor2::kLowerCaseTable[row][0]) << "row " << row;
}

TEST(ToLowerCase, MapsThroughTheTable)
{
    EXPECT_EQ(Qor2::ToLowerCase('A'), "a");
    EXPECT_EQ(Qor2::ToLowerCase('Z'), "z");
    EXPECT_EQ(Qor2::ToLowerCase('a'), "a");
    EXPECT_EQ(Qor2::ToLowerCase(0xC9), "\xC3\xA9");
    // One code point can become two, here i and U+0307, which is why the result is a string. A
    // code point without a row comes back encoded as it is.
    EXPECT_EQ(Qor2::ToLowerCase(0x0130), "i\xCC\x87");
    EXPECT_EQ(Qor2::ToLowerCase(0x01C5), "\xC7\x86"); // title case Dz with caron
    EXPECT_EQ(Qor2::ToLowerCase(0x10427), "\xF0\x90\x91\x8F");
    EXPECT_EQ(Qor2::ToLowerCase(0x13A0), "\xE1\x8E\xA0"); // Cherokee: no lower case in Unicode 5.0
    EXPECT_EQ(Qor2::ToLowerCase(0x24B6), "\xE2\x92\xB6"); // circled letters have no row
    EXPECT_EQ(Qor2::ToLowerCase(0x2160), "\xE2\x85\xA0"); // nor Roman numerals
    EXPECT_EQ(Qor2::ToLowerCase(0x1E9E), "\xE1\xBA\x9E"); // capital sharp s came after 5.0
    EXPECT_EQ(Qor2::ToLowerCase(0), "");
}

TEST(IsDashPunctuation, KnowsTheDashes)
{
    for (uint32_t dash : { 45u, 1418u, 1470u, 6150u, 8208u, 8213u, 11799u, 11802u, 12316u, 12336u, 12448u, 65073u,
             65074u, 65112u, 65123u, 65293u })
        EXPECT_TRUE(Qor2::IsDashPunctuation(dash)) << dash;
    // Neighbours of accepted values, such as 8207 and 8214 around the run from 8208 to 8213, and
    // 8722, the minus sign, which Unicode classes as a mathematical symbol.
    for (uint32_t other : { 44u, 46u, 8207u, 8214u, 8722u, 0u })
        EXPECT_FALSE(Qor2::IsDashPunctuation(other)) << other;
}

} // namespace

namespace {

struct RepairCase {
    const char* what;
    std::string bytes;
    std::string repaired;
    int32_t replacements;
};

void PrintTo(const RepairCase& c, std::ostream* out)
{
    *out << c.what;
}

class Utf8Repair : public testing::TestWithParam<RepairCase> { };

const std::string kFFFD = "\xEF\xBF\xBD";

} // namespace

TEST_P(Utf8Repair, IllFormedPartsBecomeReplacementCharacters)
{
    const RepairCase& c = GetParam();
    // Starts at a count that cannot occur, so a call that leaves it unset also fails in the rows
    // that expect 0.
    int32_t replacements = -1;
    const std::string repaired = Qor2::ToValidUtf8(c.bytes, &replacements);
    EXPECT_EQ(repaired, c.repaired);
    EXPECT_EQ(replacements, c.replacements);
    EXPECT_TRUE(Qor2::IsValidUtf8(repaired));
    EXPECT_EQ(Qor2::IsValidUtf8(c.bytes), c.replacements == 0);
}

// A truncated but well-begun sequence becomes one replacement, as F0 9F 98 before y. E0 80 AF
// becomes three, because 80 may not follow E0 and each byte then stands alone. Strings holding a
// zero byte pass their length, since the plain constructor would stop at it.
INSTANTIATE_TEST_SUITE_P(UTF8String, Utf8Repair,
    testing::Values(RepairCase { "valid text is kept", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                        "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 0 },
        RepairCase { "a zero byte is valid", std::string("a\0b", 3), std::string("a\0b", 3), 0 },
        RepairCase { "lone lead byte at the end", "Anna\xF0", "Anna" + kFFFD, 1 },
        RepairCase { "truncated sequence is one replacement", "x\xF0\x9F\x98y", "x" + kFFFD + "y", 1 },
        RepairCase { "stray continuation bytes each", "\x80\x80", kFFFD + kFFFD, 2 },
        RepairCase { "overlong two-byte form", "\xC0\xAF", kFFFD + kFFFD, 2 },
        RepairCase { "overlong three-byte form", "\xE0\x80\xAF", kFFFD + kFFFD + kFFFD, 3 },
        RepairCase { "surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD, 3 },
        RepairCase { "above U+10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD, 4 },
        RepairCase { "F5 and above", "\xF5\xFFz", kFFFD + kFFFD + "z", 2 },
        RepairCase { "Latin-1 letter in the middle",
            "Ren\xE9"
            "e",
            "Ren" + kFFFD + "e", 1 }),
    TestSupport::RowsNamedBy(&RepairCase::what));
