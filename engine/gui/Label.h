#pragma once
#include "engine/core/UTF8String.h"
#include "engine/resources/Font.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

struct lua_State;

namespace Qor2 {

// How a label breaks its text into lines.
enum eLabelWrapStyle : int32_t {
    LABEL_WRAP_AUTOWIDTH = 0,
    LABEL_WRAP_WORDWRAP = 1,
    LABEL_WRAP_TRUNCATE = 2,
};

enum eLabelAlignH : int32_t {
    LABEL_ALIGN_LEFT = 0,
    LABEL_ALIGN_CENTER = 1,
    LABEL_ALIGN_RIGHT = 2,
};

// Whether the font padding shifts the text so that the visible glyphs, not
// their padded cells, sit on the anchor.
enum eLabelPadStyle : int32_t {
    LABEL_PAD_OFFSET = 0,
    LABEL_PAD_NONE = 1,
};

// The text sprite: a text in a font, broken into lines by its wrap style,
// aligned inside its block and drawn layer by layer with optional layer
// colours. Every change of text, font, wrap style, alignment, box, layer
// colour or anchor lays the text out again at once; drawing uses the last
// layout. The object factory's type "Label", the script class "kora.Label".
class Label : public Sprite {
public:
    // The sprite's keys, then the label's (ReadProperties).
    explicit Label(const boost::shared_ptr<PropertyNode>& node);
    // A box of width x height at (x, y), drawn at whole pixels.
    Label(float x, float y, float width, float height, int32_t wrapStyle, const boost::shared_ptr<Font>& font);
    ~Label() override;

    // The sprite's animation table; its "text" adds a step that sets the
    // text on the table's "client" (this label without one).
    Modifier* Animate(const boost::shared_ptr<LuaState>& state, int32_t durationMs) override;

    // Reserved for a vertical alignment that labels do not have.
    virtual int32_t GetAlignV() const { return 0; }
    virtual int32_t GetAlignH() const { return m_AlignH; }
    virtual void SetAlignV(int32_t) { }
    virtual void SetAlignH(int32_t align);
    virtual Point_t<float> GetTextOffset() const { return m_TextOffset; }
    // The two characters backslash and n become a line break.
    virtual void SetText(const UTF8String& text);
    virtual const UTF8String& GetText() const { return m_Text; }
    virtual void SetBoxWidth(float width);
    virtual float GetBoxWidth() const { return m_BoxWidth; }
    virtual void SetBoxHeight(float height);
    virtual float GetBoxHeight() const { return m_BoxHeight; }
    virtual void SetFont(const boost::shared_ptr<Font>& font);
    virtual boost::shared_ptr<Font> GetFont() const { return m_Font; }
    // Only red, green and blue count; alpha comes from the label. Indices
    // from 0 to kMaxLayerIndex; any other is ignored with a log line.
    virtual void SetLayerColor(const Color& color, int32_t index);
    // More layers than any font has; the index comes from data and markup.
    static constexpr int32_t kMaxLayerIndex = 15;
    virtual void SetWrapStyle(int32_t style);
    virtual int32_t GetWrapStyle() const { return m_WrapStyle; }
    virtual void UpdateLayout();

    // The node position plus the text offset.
    float GetOwnerX() const override;
    float GetOwnerY() const override;
    // Each lays the text out again when the anchor really changed.
    void SetAnchorPointType(eAnchorPoint kind) override;
    void SetAnchorPointValue(const AnchorPoint& anchor) override;
    void SetAnchorPoint(float x, float y) override;

    void Render(Graphics& graphics) override;
    std::string ToStringList() const override;
    std::string ToString() const override;

    // The label's keys of a definition; sets the fields without a layout,
    // then the text, which lays out once.
    void ReadProperties(const PropertyNode& node);

    // The label's own line height, or the font's when that is negative.
    float GetLineHeight() const;
    // The font's width of the first count characters (-1 all) with the
    // label's character spacing; 0 without a font.
    float MeasureText(const UTF8String& text, int32_t measure, int32_t count = -1) const;
    // U+2026 when the font has it, else "...".
    UTF8String GetEllipsis() const;
    // Grows the layer colours to index + 1 entries, new ones opaque black.
    void EnsureLayerColors(int32_t index);

    const FontLineList& GetLines() const { return m_Lines; }
    float GetTextWidth() const { return m_TextWidth; }
    float GetTextHeight() const { return m_TextHeight; }
    int32_t GetPadStyle() const { return m_PadStyle; }
    void SetPadStyle(int32_t style) { m_PadStyle = style; }
    bool IsAutoFitHeight() const { return m_AutoFitHeight; }
    void SetAutoFitHeight(bool on) { m_AutoFitHeight = on; }
    // The stored line height; negative means the font's.
    float GetOwnLineHeight() const { return m_LineHeight; }
    void SetLineHeight(float height) { m_LineHeight = height; }
    float GetCharSpacing() const { return m_Lines.charSpacing; }
    void SetCharSpacing(float spacing) { m_Lines.charSpacing = spacing; }

    // The global text of a key, as "textid" reads it.
    static UTF8String GetGlobalText(const std::string& key);

    static constexpr const char* kScriptClassName = "kora.Label";

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

protected:
    // Splits the text into paragraphs and lines by the wrap style.
    void BreakLines();
    void WrapWords(const UTF8String& paragraph);
    void TruncateLines(const UTF8String& paragraph);
    // Widths, positions, the text block's size and the text offset.
    void PlaceLines();
    bool Fits(const UTF8String& text) const;
    void AddLine(const UTF8String& text);
    // Gives the sprite no picture, keeping its size.
    void ReleaseImage();
    // The sprite's size and anchor measure without a new layout.
    void SetSizeQuietly(float width, float height);

    FontLineList m_Lines;
    boost::shared_ptr<Font> m_Font;
    UTF8String m_Text;
    Point_t<float> m_TextOffset;
    float m_TextWidth = 0.0f;
    float m_TextHeight = 0.0f;
    int32_t m_WrapStyle = LABEL_WRAP_AUTOWIDTH;
    int32_t m_AlignH = LABEL_ALIGN_LEFT;
    int32_t m_PadStyle = LABEL_PAD_OFFSET;
    bool m_AutoFitHeight = true;
    float m_BoxWidth = 0.0f;
    float m_BoxHeight = 0.0f;
    float m_LineHeight = -1.0f;

public:
    // The native methods of the script class.
    static int ScriptText(lua_State* raw);
    static int ScriptSetText(lua_State* raw);
    static int ScriptSetTextID(lua_State* raw);

private:
    void SetUpScriptClass();
};

} // namespace Qor2
