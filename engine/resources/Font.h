#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/QorVector.h"
#include "engine/core/UTF8String.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Point.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

class Graphics;

// Which edge of a measured character GetTextWidth reports.
enum eFontMeasure : int32_t {
    FONT_MEASURE_RIGHT = 0,
    FONT_MEASURE_NEXT = 1,
    FONT_MEASURE_INNER_RIGHT = 2,
};

// The measure of one character: x and y are the top-left of its glyph box;
// right includes the padding, next is the pen after it (before kerning),
// inner right is right without the padding (right itself for the last
// character of the text).
class FontCharPosition : public Point_t<float> {
public:
    FontCharPosition() = default;
    FontCharPosition(float left, float top, float right, float next, float innerRight)
        : Point_t<float>(left, top)
        , right(right)
        , next(next)
        , innerRight(innerRight)
    {
    }

    float right = 0.0f;
    float next = 0.0f;
    float innerRight = 0.0f;
};

// The positions of a text in character order; its own measure keeps the
// largest right, next and inner right added so far.
class FontCharPositions : public QorVector<FontCharPosition>, public FontCharPosition {
public:
    void Add(const FontCharPosition& position);
    // The largest value of a measure (eFontMeasure); 0 when empty.
    float GetLargest(int32_t measure) const;
};

// One laid-out line of a text block: its text, its width and its top-left.
struct FontLine {
    UTF8String text;
    float width = 0.0f;
    Point_t<float> position;
};

struct FontLineList;

// What a font measured of a line list when it last drew it, kept with the
// list so that a text drawn frame after frame is measured once. It holds
// while the font's stamp, the spacing and every line's text stay the same.
struct FontLineMeasures {
    uint64_t fontStamp = 0;
    float charSpacing = 0.0f;
    std::vector<UTF8String> texts;
    std::vector<FontCharPositions> positions;
    // The character the font draws for each character of the line (its own
    // meaning, such as a substitute, or 0 for none).
    std::vector<std::vector<uint32_t>> drawnChars;

    bool Fits(uint64_t stamp, const FontLineList& list) const;
};

// What a font draws: the lines, colours that override the font's layer
// colours by index, and the extra character spacing.
struct FontLineList {
    QorVector<FontLine> lines;
    QorVector<Color> layerColors;
    float charSpacing = 0.0f;
    // The drawing font's to fill; no part of what the list says.
    mutable FontLineMeasures measures;
};

// The font every text widget measures and draws through.
class Font : public BaseObject {
public:
    ~Font() override = default;

    virtual void DrawText(Graphics& graphics, const FontLineList& lines) = 0;
    // The largest value of the measure over the characters from start; a
    // negative start counts as 0, a negative or too large count means up to
    // the end; 0 for an empty range.
    virtual float GetTextWidth(
        const UTF8String& text, float charSpacing, int32_t measure, int32_t start = 0, int32_t count = -1) const = 0;
    virtual void GetCharPositions(const UTF8String& text, FontCharPositions& positions, float charSpacing,
        int32_t start = 0, int32_t count = -1) const = 0;
    // True when the character can be drawn, by itself or by a substitute.
    virtual bool HasChar(uint32_t codePoint) const = 0;
    virtual bool IsFlagSet() const = 0;
    virtual void SetFlag(bool flag) = 0;
    virtual bool IsSecondFlagSet() const = 0;
    // The glyph height plus the padding above and below.
    virtual float GetHeight() const = 0;
    virtual float GetBaseline() const = 0;
    virtual float GetCharSpacing() const = 0;
    // The line distance; the height when the description gives none.
    virtual float GetLineHeight() const = 0;
    // Opaque black without layers.
    virtual Color GetLastLayerColor() const = 0;
    // False when the picture of the first layer is made from a mask alone,
    // so that its glyphs are tinted.
    virtual bool HasFullColorPicture() const = 0;
    virtual int32_t GetLayerCount() const = 0;
    virtual float GetPadding() const = 0;

    // The characters a font treats as spaces: never drawn, never a cell of
    // a picture.
    static bool IsSpaceChar(uint32_t codePoint);
};

} // namespace Qor2
