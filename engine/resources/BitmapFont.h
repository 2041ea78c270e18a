#pragma once
#include "engine/graphics/Point.h"
#include "engine/graphics/RectF.h"
#include "engine/resources/Font.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Qor2 {

class Image;
class ImageFrame;
class PolygonF;
class PropertyNode;

// One glyph: where it sits in a layer picture, its size, its bearing from
// the pen and the line top, its advance and its kerning towards the
// characters that may follow it.
struct FontGlyph {
    Point_t<int> cell;
    Point_t<float> source;
    Point_t<float> size;
    Point_t<float> bearing;
    float advance = 0.0f;
    std::unordered_map<uint32_t, float> kerning;
};

// One picture of every glyph (a fill, an outline, a shadow...) drawn in its
// own colour with its own margin around each glyph cell.
class FontLayer {
public:
    FontLayer(const boost::shared_ptr<Image>& picture, float padding, const Color& color)
        : picture(picture)
        , padding(padding)
        , color(color)
    {
    }

    boost::shared_ptr<Image> picture;
    float padding = 0.0f;
    Color color;
    // Source positions of this layer that replace the glyphs' own.
    std::unordered_map<uint32_t, Point_t<float>> chars;
};

// A font of glyph rectangles cut from layer pictures, read from a font
// description. It does not change once built (apart from SetFlag), so
// measuring and drawing take no lock.
class BitmapFont : public Font {
public:
    // An empty font: no glyphs, no layers, the three substitution groups.
    BitmapFont();
    // The glyphs and kerning of a description's "font" node; the layers are
    // added by the caller.
    BitmapFont(const PropertyNode& fontNode, const boost::shared_ptr<Image>& mainPicture);
    ~BitmapFont() override;

    void DrawText(Graphics& graphics, const FontLineList& lines) override;
    float GetTextWidth(const UTF8String& text, float charSpacing, int32_t measure, int32_t start = 0,
        int32_t count = -1) const override;
    void GetCharPositions(const UTF8String& text, FontCharPositions& positions, float charSpacing, int32_t start = 0,
        int32_t count = -1) const override;
    bool HasChar(uint32_t codePoint) const override;
    bool IsFlagSet() const override { return m_Flag; }
    void SetFlag(bool flag) override { m_Flag = flag; }
    bool IsSecondFlagSet() const override { return m_SecondFlag; }
    float GetHeight() const override { return m_Height + 2.0f * m_Padding; }
    float GetBaseline() const override { return m_Baseline; }
    float GetCharSpacing() const override { return m_CharSpacing; }
    float GetLineHeight() const override;
    Color GetLastLayerColor() const override;
    bool HasFullColorPicture() const override;
    int32_t GetLayerCount() const override { return m_Layers.Size(); }
    float GetPadding() const override { return m_Padding; }

    // The character drawn for a code point: itself (spaces and characters
    // of the table), the first member of its substitution group that is in
    // the table, or 0.
    uint32_t ResolveChar(uint32_t codePoint) const;
    // The glyph of the resolved character; the default glyph for one that
    // resolves to nothing. A space without an entry of its own takes the
    // glyph of U+0020.
    const FontGlyph& GetGlyph(uint32_t codePoint) const;
    // Empty when the index is outside the layers.
    boost::shared_ptr<FontLayer> GetLayer(int32_t index) const;
    // Appends a layer and raises the font's padding to the layer's.
    void AddLayer(const boost::shared_ptr<FontLayer>& layer);
    // The layer's own picture, else the main picture.
    boost::shared_ptr<Image> GetLayerPicture(const FontLayer& layer) const;
    // The quad of a resolved character in a layer: the padded glyph
    // rectangle at (0, 0) with the texture coordinates of its cell.
    void BuildGlyphQuad(PolygonF& quad, uint32_t resolvedChar, const FontLayer& layer) const;
    // The padded cell of a resolved character in a layer picture, in pixels.
    RectF GetGlyphCell(uint32_t resolvedChar, const FontLayer& layer) const;

    // Creates or takes the glyph of a character; for fonts built by code.
    // Texts measured before the call are measured again when next drawn.
    FontGlyph& EditGlyph(uint32_t codePoint);
    // Recomputes the height from the glyphs and rebuilds the default glyph.
    void FinishGlyphs();
    const FontGlyph& GetDefaultGlyph() const { return m_DefaultGlyph; }
    const boost::shared_ptr<Image>& GetMainPicture() const { return m_MainPicture; }
    bool HasGlyph(uint32_t codePoint) const { return m_Glyphs.count(codePoint) != 0; }
    // The kerning value after first when second follows; 0 without a pair.
    float GetKerning(uint32_t first, uint32_t second) const;

    static bool IsMaskOnlyPicture(const boost::shared_ptr<Image>& picture);

    // The first thing a description lacked that it must give (a missing
    // "chars", a glyph without "c"...); empty for a sound description.
    const std::string& GetDescriptionProblem() const { return m_Problem; }
    void NoteProblem(const std::string& problem);

private:
    // A glyph's padded cell in a layer as whole pixels.
    struct PixelCell {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    static PixelCell PixelsOf(const RectF& cell);
    // A glyph's cell within a frame of a layer picture.
    static boost::shared_ptr<ImageFrame> MakeGlyphFrame(const ImageFrame& picture, const PixelCell& cell);
    // What drawing keeps of a glyph in a layer: its padded cell as worked
    // out under the font's stamp and the layer's padding then (a stamp of 0:
    // none yet; a layer's own cells are read as the layer is added), and its
    // frame in the layer picture as last made, with the size its texture
    // had then.
    struct GlyphFrame {
        RectF cell;
        PixelCell pixels;
        uint64_t cellStamp = 0;
        float cellPadding = 0.0f;
        boost::shared_ptr<ImageFrame> frame;
        int32_t textureWidth = 0;
        int32_t textureHeight = 0;
    };

    // The padded cell of a resolved character in a layer (GetGlyphCell) and
    // the frame of that cell in the layer's picture frame: both as drawing
    // made them before while they still match (for the first
    // kKeptGlyphChars characters), else made anew (a later character's
    // frame lasts until the next call).
    const boost::shared_ptr<ImageFrame>& DrawnGlyph(
        int32_t layerIndex, uint32_t resolvedChar, const FontLayer& layer, const ImageFrame& picture, RectF& cell);
    // The kept entry of a resolved character in a layer; null for
    // characters from kKeptGlyphChars on.
    GlyphFrame* KeptGlyph(int32_t layerIndex, uint32_t resolvedChar);
    // The list's measures, taken again unless they still fit this font.
    const FontLineMeasures& MeasureLines(const FontLineList& list) const;
    // A new stamp, so that texts measured before are measured again.
    void Restamp();
    void BuildSubstitutionGroups();
    void ReadGlyphs(const PropertyNode& fontNode);
    void ReadKerning(const PropertyNode& fontNode, const char* key);
    void AddSpaceGlyphs(float width);

    boost::shared_ptr<Image> m_MainPicture;
    QorVector<boost::shared_ptr<FontLayer>> m_Layers;
    std::unordered_map<uint32_t, FontGlyph> m_Glyphs;
    float m_CharSpacing = 0.0f;
    float m_LineHeight = 0.0f;
    float m_Height = 0.0f;
    float m_Baseline = 0.0f;
    bool m_SecondFlag = false;
    bool m_Flag = true;
    float m_Padding = 0.0f;
    FontGlyph m_DefaultGlyph;
    QorVector<UTF8String> m_SubstitutionGroups;
    std::string m_Problem;
    // Unique among the fonts of the process and changed by every change of a
    // glyph or the padding: what a text's kept measures were taken with.
    uint64_t m_Stamp = 0;
    // Kept between drawings (on the drawing thread only), so that text drawn
    // frame after frame allocates nothing: glyph frames by layer and
    // character.
    static constexpr uint32_t kKeptGlyphChars = 0x800;
    std::vector<std::vector<GlyphFrame>> m_GlyphFrames;
    boost::shared_ptr<ImageFrame> m_LooseGlyphFrame;
};

} // namespace Qor2
