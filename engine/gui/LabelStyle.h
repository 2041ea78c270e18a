#pragma once
#include "engine/core/QorVector.h"
#include "engine/core/RefCount.h"
#include "engine/core/UTF8String.h"
#include "engine/gui/Label.h"
#include "engine/gui/StyleState.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class StyleParser;

// The runs of one line of a styled label, in placement order.
class TextLine : public QorVector<SmartPtr<Label>> { };

// The text sprite for mixed styles: a text with mark-up tags (colour, font,
// wrap style, alignment, tab stops, width, pictures and line breaks) laid out
// word by word. Each word is a small label of its own (a run) placed at a
// cursor in the label's coordinates; lines are aligned when they end, and
// text flows around the pictures. Runs and pictures are drawn by the label,
// not as children. With auto-fit on, the label grows to its text; it never
// shrinks. What tags change stays in force across texts. The object
// factory's type "LabelStyle".
class LabelStyle : public Sprite {
public:
    // The sprite's keys, then the label's (ReadProperties).
    explicit LabelStyle(const boost::shared_ptr<PropertyNode>& node);
    ~LabelStyle() override;

    // The two characters backslash and n become a line break; a text equal
    // to the stored one changes nothing.
    virtual void SetText(const UTF8String& text);
    // Lays the stored text out and paints it into the label's picture.
    virtual void UpdateLayout();

    // Draws every run, then every picture, under the label's placement and
    // colour.
    void Render(Graphics& graphics) override;

    // Aligns the runs of the current line and starts a new one below.
    void FinishLine();

    const UTF8String& GetText() const { return m_Text; }
    StyleState& GetStyleState() { return m_Style; }
    const StyleState& GetStyleState() const { return m_Style; }
    const QorVector<boost::shared_ptr<TextLine>>& GetLines() const { return m_Lines; }
    bool IsAutoFit() const { return m_AutoFit; }
    void SetAutoFit(bool on) { m_AutoFit = on; }
    // The right end of the last run placed; kept across lines and layouts.
    float GetLineEnd() const { return m_LineEnd; }

    // The label's keys of a definition: the current font, wrap style and
    // alignment set directly, then the text, which lays out once.
    void ReadProperties(const PropertyNode& node);

    // The name of the picture every layout paints.
    static constexpr const char* kBufferName = "LabelStle buffer";

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void Layout();
    void RenderBuffer();
    // Makes the word before the scan index a run and places it.
    void PlaceWord();
    // Word wrap: moves the run to a new line when it may go there, else
    // drops its text. False when the word was dropped.
    bool WrapRun(Label& run, float width, float height);
    // Truncation: shortens the run (or the line's last run) with "...".
    void TruncateRun(Label& run, float& width, bool& jumped);
    // Moves the run past every picture it overlaps.
    void AvoidPictures(Label& run, float width, float height);
    float MeasureSpace() const;
    float GetFontLineHeight() const;

    StyleState m_Style;
    QorVector<boost::shared_ptr<TextLine>> m_Lines;
    bool m_AutoFit = true;
    UTF8String m_Text;
    int32_t m_ScanIndex = 0;
    int32_t m_WordStart = 0;
    float m_DefaultLineHeight = 0.0f;
    float m_LineEnd = 0.0f;
    boost::shared_ptr<TextLine> m_CurrentLine;
};

} // namespace Qor2
