/*
 * Breaks a label's text into lines, then measures and places them. BreakLines empties the line
 * list and refills it from m_Text, one newline-separated paragraph at a time, using the wrap style
 * to choose between wrapping, cutting with an ellipsis and leaving the paragraph whole. PlaceLines
 * works on that list, so it comes second; it also needs a font and at least one line. It sets each
 * line's position, then the text's size and its offset from the anchor.
 */
#include "engine/gui/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Qor2 {
namespace {

constexpr uint32_t kEllipsis = 0x2026;

// Where word wrap may break before a character. The no-break spaces
// U+00A0 and U+202F are not among them.
bool IsBreakingSpace(uint32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028
        || c == 0x2029 || c == 0x205F || c == 0x3000;
}

bool IsDigit(uint32_t c)
{
    return c >= '0' && c <= '9';
}

// Gives access by character index, with the same numbering that Substring takes, so a position
// found here can be used directly as a cut.
std::vector<uint32_t> ToCodePoints(const UTF8String& text)
{
    std::vector<uint32_t> codePoints;
    for (UTF8String::Iterator it = text.IteratorAt(0); !it.AtEnd(); it.Next())
        codePoints.push_back(it.GetCodePoint());
    return codePoints;
}

} // namespace

float Label::GetLineHeight() const
{
    // Zero is a valid override; only a negative value falls back to the font's own line height.
    if (m_LineHeight >= 0.0f)
        return m_LineHeight;
    return m_Font ? m_Font->GetLineHeight() : 0.0f;
}

float Label::MeasureText(const UTF8String& text, int32_t measure, int32_t count) const
{
    return m_Font ? m_Font->GetTextWidth(text, m_Lines.charSpacing, measure, 0, count) : 0.0f;
}

UTF8String Label::GetEllipsis() const
{
    if (m_Font && m_Font->HasChar(kEllipsis)) {
        UTF8String ellipsis;
        ellipsis.AppendCodePoint(kEllipsis);
        return ellipsis;
    }
    return UTF8String("...");
}

bool Label::Fits(const UTF8String& text) const
{
    // Breaking measures with FONT_MEASURE_RIGHT, while PlaceLines stores widths taken with
    // FONT_MEASURE_NEXT, so a stored line width need not equal the one tested here.
    return MeasureText(text, FONT_MEASURE_RIGHT) <= m_BoxWidth;
}

void Label::AddLine(const UTF8String& text)
{
    FontLine line;
    line.text = text;
    m_Lines.lines.PushBack(line);
}

void Label::BreakLines()
{
    // Only the lines go; the character spacing in m_Lines must stay, because MeasureText reads it
    // while the new lines are being broken.
    m_Lines.lines.Clear();
    QorVector<UTF8String> paragraphs;
    m_Text.Split("\n", paragraphs, true);
    // Every branch adds at least one line per paragraph, an empty one included, so blank lines
    // keep their height.
    for (const UTF8String& paragraph : paragraphs) {
        switch (m_WrapStyle) {
        case LABEL_WRAP_WORDWRAP:
            WrapWords(paragraph);
            break;
        case LABEL_WRAP_TRUNCATE:
            TruncateLines(paragraph);
            break;
        default:
            AddLine(paragraph);
            break;
        }
    }
}

void Label::WrapWords(const UTF8String& paragraph)
{
    if (paragraph.IsEmpty() || Fits(paragraph)) {
        AddLine(paragraph);
        return;
    }
    UTF8String rest = paragraph;
    while (!Fits(rest)) {
        const std::vector<uint32_t> chars = ToCodePoints(rest);
        const int32_t length = static_cast<int32_t>(chars.size());
        // The cut is never below 1, so each pass shortens the rest and the loop ends even when a
        // single character is wider than the box.
        int32_t cut = 1;
        bool breakSeen = false;
        for (int32_t i = 1; i <= length; ++i) {
            if (!Fits(rest.Substring(0, i))) {
                // No break point yet: the word is cut at its longest
                // prefix that fits, at least one character.
                if (!breakSeen)
                    cut = std::max(1, i - 1);
                break;
            }
            if (i >= length)
                break;
            const uint32_t c = chars[static_cast<size_t>(i)];
            // The cut falls before the space. With room for five equal characters, "ab cd ef"
            // records cuts at 2 and 5, and the line becomes "ab cd".
            if (IsBreakingSpace(c)) {
                cut = i;
                // A dash stays on the line it ends, so the cut is one past it. A dash followed by
                // a digit is no break point, which keeps "10-20" together.
                breakSeen = true;
            } else if (IsDashPunctuation(c) && (i == length - 1 || !IsDigit(chars[static_cast<size_t>(i) + 1]))) {
                cut = i + 1;
                breakSeen = true;
            }
        }
        AddLine(rest.Substring(0, cut));
        if (cut >= length) {
            rest = UTF8String();
            break;
        }
        rest = rest.Substring(cut, length - cut);
        rest.TrimWhiteSpace(false);
    }
    rest.TrimWhiteSpace(false);
    if (!rest.IsEmpty())
        AddLine(rest);
}

void Label::TruncateLines(const UTF8String& paragraph)
{
    if (paragraph.IsEmpty() || Fits(paragraph)) {
        AddLine(paragraph);
        return;
    }
    const UTF8String ellipsis = GetEllipsis();
    const std::vector<uint32_t> chars = ToCodePoints(paragraph);
    const int32_t length = static_cast<int32_t>(chars.size());
    UTF8String best;
    // Tries ever longer prefixes with the ellipsis attached and keeps the last that fits. If not
    // even one character fits beside the ellipsis, the line stays empty.
    for (int32_t i = 1; i <= length; ++i) {
        // Skips prefixes ending in a space, so the ellipsis follows a visible character: after
        // "ab", the text "ab cd" next tries "ab c".
        while (i < length && Font::IsSpaceChar(chars[static_cast<size_t>(i) - 1]))
            ++i;
        UTF8String candidate = paragraph.Substring(0, i);
        candidate.Append(ellipsis.GetString());
        if (!Fits(candidate))
            break;
        best = candidate;
    }
    AddLine(best);
}

void Label::PlaceLines()
{
    const float lineHeight = GetLineHeight();
    const bool round = GetAnchor().roundToPixels;
    float textWidth = 0.0f;
    float y = 0.0f;
    for (FontLine& line : m_Lines.lines) {
        line.width = MeasureText(line.text, FONT_MEASURE_NEXT);
        line.position = Point_t<float>(0.0f, y);
        y += lineHeight;
        textWidth = std::max(textWidth, line.width);
    }
    // Alignment needs the widest line, hence the second pass. With widths 100 and 60, the shorter
    // line starts at 20 when centred and at 40 when right-aligned.
    for (FontLine& line : m_Lines.lines) {
        switch (m_AlignH) {
        case LABEL_ALIGN_LEFT:
            line.position.x = 0.0f;
            break;
        case LABEL_ALIGN_CENTER:
            line.position.x = (textWidth - line.width) * 0.5f;
            break;
        case LABEL_ALIGN_RIGHT:
            line.position.x = textWidth - line.width;
            break;
        default:
            break;
        }
        if (round) {
            line.position.x = std::floor(line.position.x);
            line.position.y = std::floor(line.position.y);
        }
    }
    m_TextWidth = textWidth;
    // The last line counts with the font's height, the ones before it with the line height: three
    // lines with a height of 20 and a line height of 24 give 20 + 2 * 24 = 68.
    m_TextHeight = m_Font->GetHeight() + static_cast<float>(m_Lines.lines.Size() - 1) * lineHeight;

    m_TextOffset = Point_t<float>(0.0f, 0.0f);
    const eAnchorPoint kind = GetAnchor().kind;
    if (m_PadStyle == LABEL_PAD_OFFSET && kind >= ANCHOR_TOPLEFT && kind <= ANCHOR_BOTTOMRIGHT) {
        // The visible glyphs, not their padded cells, sit on the anchor.
        const float padding = m_Font->GetPadding();
        // Relies on the nine anchor kinds being numbered row by row from 0. With padding 4, kind 0
        // shifts the text by (-4, -4), kind 4 not at all and kind 8 by (4, 4).
        const int32_t column = static_cast<int32_t>(kind) % 3;
        const int32_t row = static_cast<int32_t>(kind) / 3;
        m_TextOffset = Point_t<float>(static_cast<float>(column - 1) * padding, static_cast<float>(row - 1) * padding);
    }
    SetMatrixDirty();
}

} // namespace Qor2
