/*
 * Turns a marked-up text into positioned word labels, line by line. Layout scans the text once; a
 * blank, a line break or a tag ends the word between m_WordStart and m_ScanIndex, and PlaceWord
 * makes that word a run at the cursor. Wrapping, truncation and pictures may then move, shorten or
 * empty the run before it joins m_CurrentLine. FinishLine aligns the collected runs, stores the
 * line and moves the cursor down. The steps share the cursor in m_Style, m_LineEnd and
 * m_CurrentLine, so they rely on Layout having set these up.
 */
#include "engine/gui/LabelStyle.h"
#include "engine/gui/StyleMarkup.h"
#include "engine/gui/StyleParser.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Qor2 {
namespace {

bool IsLineBreak(uint32_t c)
{
    return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029;
}

// Each of these ends a word and moves the cursor by the width of one plain space, a tab included.
// The no-break space 0xA0 is among them, so a line may wrap there too.
bool IsBlank(uint32_t c)
{
    return c == 0x09 || c == 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

// The comparisons are strict, so boxes that only touch do not overlap: a picture from x 0 to 50
// leaves a run at x 50 where it is.
bool Overlaps(const Sprite& picture, float x, float y, float width, float height)
{
    return picture.GetX() + picture.GetWidth() > x && picture.GetY() + picture.GetHeight() > y
        && picture.GetX() < x + width && picture.GetY() < y + height;
}

UTF8String WithEllipsis(const UTF8String& text, int32_t keep)
{
    UTF8String shortened = text.Substring(0, keep);
    shortened.Append("...");
    return shortened;
}

} // namespace

void LabelStyle::Layout()
{
    StyleParser parser;
    m_Style.cursorX = 0.0f;
    m_Style.cursorY = 0.0f;
    m_Style.lineHeight = 0.0f;
    m_ScanIndex = 0;
    m_WordStart = 0;
    m_DefaultLineHeight = 0.0f;
    m_Lines.Clear();
    // The picture tags place their pictures again.
    m_Style.pictures.Clear();
    // PlaceWord and FinishLine dereference this line, so it must exist before the scan starts.
    m_CurrentLine = boost::make_shared<TextLine>();

    while (m_ScanIndex < m_Text.Length()) {
        const uint32_t c = m_Text.CodePointAt(m_Text.ByteOffset(m_ScanIndex));
        if (IsLineBreak(c)) {
            // The word goes in first, so that it still belongs to the line being closed.
            PlaceWord();
            FinishLine();
        } else if (IsBlank(c)) {
            PlaceWord();
            // A blank at the start of a line takes no room, so wrapped or indented text begins at
            // the left edge.
            if (m_Style.cursorX != 0.0f)
                m_Style.cursorX += MeasureSpace();
        } else if (c == '[') {
            if (IsEscapedTagOpening(m_Text, m_ScanIndex)) {
                // The "[" moves back onto the backslash's place, so the code
                // point after it now stands at the scan index.
                m_Text.Erase(m_ScanIndex - 1, 1);
                continue;
            }
            // The word before the tag is placed first and so keeps the style that was in force
            // ahead of it.
            PlaceWord();
            const StyleTag tag = ReadStyleTag(m_Text, m_ScanIndex);
            // PlaceWord has set the word start just after the "[", so it is moved past the whole
            // tag; otherwise the tag's own characters would become part of the next word.
            m_WordStart = tag.nextIndex;
            parser.ApplyTag(tag.name, tag.value, *this);
            m_ScanIndex = tag.nextIndex;
            continue;
        }
        ++m_ScanIndex;
    }
    // The end of the text closes the last word and line like a break does; an empty text still
    // yields one empty line.
    PlaceWord();
    FinishLine();

    if (m_AutoFit && GetWidth() < m_LineEnd)
        SetWidth(m_LineEnd);
    // FinishLine has already moved the cursor below the last line, so one more font height is
    // added under the text: a single line of 20 with a font height of 18 asks for 38.
    const float bottom = m_Style.cursorY + (m_Style.font ? m_Style.font->GetHeight() : 0.0f);
    if (GetHeight() < bottom)
        SetHeight(bottom);
    if (GetHeight() == 0.0f)
        SetHeight(1.0f);
    if (GetWidth() == 0.0f)
        SetWidth(1.0f);
    // This is the empty line that the last FinishLine opened; it was never added to m_Lines.
    m_CurrentLine.reset();
}

void LabelStyle::PlaceWord()
{
    // Two separators in a row leave no characters between them, and then just the word start moves
    // on.
    const int32_t count = m_ScanIndex - m_WordStart;
    if (count <= 0) {
        m_WordStart = m_ScanIndex + 1;
        return;
    }
    StyleState& style = m_Style;
    SmartPtr<Label> run(new Label(style.cursorX, style.cursorY, 0.0f, 0.0f, LABEL_WRAP_AUTOWIDTH, style.font));
    run->SetText(m_Text.Substring(m_WordStart, count));
    run->SetAlignV(style.alignV);
    if (!style.colors.IsEmpty())
        run->SetLayerColor(style.colors.Back().color, style.colors.Back().layer);
    // Both sizes are read after the text is set, and the width is the one that TruncateRun may
    // replace.
    float width = run->GetWidth();
    const float height = run->GetLineHeight();

    bool jumped = false;
    if (style.wrapStyle == LABEL_WRAP_WORDWRAP) {
        WrapRun(*run, width, height);
    } else {
        m_DefaultLineHeight = height;
        if (style.wrapStyle == LABEL_WRAP_TRUNCATE && style.cursorX + width > GetWidth())
            TruncateRun(*run, width, jumped);
    }
    // This may close the line through WrapRun. The run is added to m_CurrentLine only afterwards,
    // so it lands in the new line and not in the one just finished.
    AvoidPictures(*run, width, height);

    // An empty text marks a dropped word: it is not stored and does not move the cursor.
    if (!run->GetText().IsEmpty()) {
        m_CurrentLine->PushBack(run);
        // After a truncation the cursor stands far to the right of the run, so the run's own
        // position gives the line end.
        m_LineEnd = (jumped ? run->GetX() : style.cursorX) + width;
        if (style.lineHeight < height)
            style.lineHeight = height;
        style.cursorX += width;
    }
    m_WordStart = m_ScanIndex + 1;
}

bool LabelStyle::WrapRun(Label& run, float width, float height)
{
    const float limit = GetWidth();
    if (m_Style.cursorX + width <= limit)
        return true;
    // With a limit of 200 and the cursor at 150, a word of 80 starts a new line, while a word of
    // 250 fits no line and is dropped. At cursor 0 a new line would gain nothing.
    if (m_Style.cursorX != 0.0f && width <= limit) {
        m_DefaultLineHeight = height;
        FinishLine();
        run.SetX(std::floor(m_Style.cursorX));
        run.SetY(std::floor(m_Style.cursorY));
        return true;
    }
    run.SetText(UTF8String());
    return false;
}

void LabelStyle::TruncateRun(Label& run, float& width, bool& jumped)
{
    const float limit = GetWidth();
    if (m_LineEnd >= limit) {
        run.SetText(UTF8String());
        return;
    }
    // First try one character with dots, "Hello" becoming "H...". If even that does not fit, the
    // word is dropped and the run before it shows the dots instead.
    run.SetText(WithEllipsis(run.GetText(), 1));
    width = run.GetWidth();
    if (m_Style.cursorX + width > limit) {
        run.SetText(UTF8String());
        // With no earlier run on the line there is nothing to shorten: the
        // word is dropped.
        if (!m_CurrentLine->IsEmpty()) {
            Label& last = *m_CurrentLine->Back();
            const UTF8String text = last.GetText();
            const int32_t length = text.Length();
            // "Settings" keeps 8 - 3 = 5 characters and becomes "Setti...". Doing this again for a
            // later word changes nothing, since "Setti..." also has 8 characters and gets the same
            // dots back.
            last.SetText(WithEllipsis(text, length <= 3 ? 1 : length - 3));
        }
    }
    // No further word of this line fits.
    m_Style.cursorX = static_cast<float>(m_Style.cursorX + 99999.0);
    jumped = true;
}

void LabelStyle::AvoidPictures(Label& run, float width, float height)
{
    // Without a bound, a picture met again on every new line of no height
    // would hold the layout forever.
    int32_t passesLeft = (m_Style.pictures.Size() + 1) * 8;
    bool overlapped = true;
    // A run moved past one picture, or wrapped to a new line, can meet another, so the passes
    // repeat until one finds no overlap or the bound is reached.
    while (overlapped && passesLeft-- > 0) {
        overlapped = false;
        for (const SmartPtr<Sprite>& picture : m_Style.pictures) {
            if (run.GetText().IsEmpty())
                return;
            if (!Overlaps(*picture, run.GetX(), run.GetY(), width, height))
                continue;
            overlapped = true;
            // One unit of gap stays beside the picture: at x 10 with width 50 the run goes to 61.
            m_Style.cursorX = picture->GetX() + picture->GetWidth() + 1.0f;
            run.SetX(std::floor(m_Style.cursorX));
            if (m_Style.wrapStyle == LABEL_WRAP_WORDWRAP)
                WrapRun(run, width, height);
        }
    }
}

void LabelStyle::FinishLine()
{
    StyleState& style = m_Style;
    // Runs keep to the top of their line: a label's vertical alignment reads
    // back as top.
    float free = GetWidth() - m_LineEnd;
    // Counting each picture once is enough: free only shrinks, so a picture
    // that did not match cannot match on a later pass.
    for (const SmartPtr<Sprite>& picture : style.pictures) {
        if (picture->GetX() + picture->GetWidth() > m_LineEnd && picture->GetY() + picture->GetHeight() > style.cursorY
            && picture->GetX() < m_LineEnd + free && picture->GetY() < style.cursorY + style.lineHeight) {
            // Room taken by a picture is not shared out: a label of 200 with the line ending at
            // 120 and a picture of 30 in the rest has 50 free, so centring moves runs by 25 and
            // right alignment by 50.
            free -= picture->GetWidth();
            if (free < 0.0f)
                free = 0.0f;
        }
    }
    for (const SmartPtr<Label>& run : *m_CurrentLine) {
        if (style.alignH == LABEL_ALIGN_CENTER)
            run->SetX(std::floor(run->GetX() + free * 0.5f));
        else if (style.alignH == LABEL_ALIGN_RIGHT && free > 0.0f)
            run->SetX(std::floor(run->GetX() + free));
    }
    m_Lines.PushBack(m_CurrentLine);
    // A line without runs still takes height, from m_DefaultLineHeight if a word has set it, else
    // from the font.
    style.cursorY += style.lineHeight != 0.0f ? style.lineHeight : GetFontLineHeight();
    style.cursorX = 0.0f;
    style.lineHeight = m_DefaultLineHeight;
    m_CurrentLine = boost::make_shared<TextLine>();
    // Growing comes after the alignment, so this line was aligned against the width the label had
    // before.
    if (m_AutoFit) {
        if (GetHeight() < style.cursorY)
            SetHeight(style.cursorY);
        if (GetWidth() < m_LineEnd)
            SetWidth(m_LineEnd);
    }
}

float LabelStyle::MeasureSpace() const
{
    // With no font current a blank takes no room.
    if (!m_Style.font)
        return 0.0f;
    // The padding on both sides is taken off the measured width: 9 with a padding of 2 leaves 5.
    return m_Style.font->GetTextWidth(" ", 0.0f, FONT_MEASURE_NEXT) - 2.0f * m_Style.font->GetPadding();
}

float LabelStyle::GetFontLineHeight() const
{
    return m_Style.font ? m_Style.font->GetLineHeight() : 0.0f;
}

} // namespace Qor2
