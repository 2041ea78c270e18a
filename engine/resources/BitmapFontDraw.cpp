/*
 * Draws measured text layer by layer and keeps what that takes between frames. DrawText first gets
 * positions and resolved characters from MeasureLines, then asks DrawnGlyph for the image frame of
 * each visible character. Both reuse earlier results while the font's stamp and the other values
 * they were made from still match. DrawnGlyph writes to the font's own kept frames, so drawing
 * must stay on one thread.
 */
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Polygon.h"
#include "engine/resources/BitmapFont.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

namespace Qor2 {
namespace {

int32_t ToPixels(float value)
{
    // Rounds to the nearest pixel, halves away from zero; a plain cast would turn 2.9999 into 2.
    return static_cast<int32_t>(std::lround(value));
}

// The colour a layer is drawn in: a mask-only picture is tinted (by the
// text's own colour for the layer when it gives one); a full picture keeps
// its colours.
Color LayerDrawColor(const FontLineList& list, int32_t index, const FontLayer& layer, bool maskOnly)
{
    // White leaves the picture's own colours unchanged.
    if (!maskOnly)
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    // A text may give fewer colours than the font has layers; the remaining layers use their own.
    return list.layerColors.Size() > index ? list.layerColors[index] : layer.color;
}

} // namespace

RectF BitmapFont::GetGlyphCell(uint32_t resolvedChar, const FontLayer& layer) const
{
    const FontGlyph& glyph = GetGlyph(resolvedChar);
    const float padding = layer.padding;
    // Glyph positions are given for a picture without margins, and each cell before this one
    // shifts it by two paddings. With source x 20, cell x 2 and padding 3, the cell starts at 20 +
    // 2 * 2 * 3 = 32, and a glyph 10 wide gets a cell 16 wide. A position from the layer's own
    // table is used as it stands, without this shift.
    Point_t<float> source(
        glyph.source.x + glyph.cell.x * 2.0f * padding, glyph.source.y + glyph.cell.y * 2.0f * padding);
    // A character the layer's own table lacks keeps the glyph's cell.
    if (!layer.chars.empty()) {
        const auto own = layer.chars.find(resolvedChar);
        if (own != layer.chars.end())
            source = own->second;
    }
    return RectF(source.x, source.y, glyph.size.x + 2.0f * padding, glyph.size.y + 2.0f * padding);
}

// Replaces whatever the quad held. Without a usable texture the coordinates span 0 to 1, and the
// size check also prevents a division by zero.
void BitmapFont::BuildGlyphQuad(PolygonF& quad, uint32_t resolvedChar, const FontLayer& layer) const
{
    const RectF cell = GetGlyphCell(resolvedChar, layer);
    const boost::shared_ptr<Image> picture = GetLayerPicture(layer);
    const boost::shared_ptr<ImageFrame> frame = picture ? picture->GetFirstFrame() : boost::shared_ptr<ImageFrame>();
    const boost::shared_ptr<ImageData> texture = frame ? frame->GetData() : boost::shared_ptr<ImageData>();
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    if (texture && texture->GetTextureWidth() > 0 && texture->GetTextureHeight() > 0) {
        const float width = static_cast<float>(texture->GetTextureWidth());
        const float height = static_cast<float>(texture->GetTextureHeight());
        // The frame may itself be a part of a larger texture, so its offset is added first. With
        // offset 0, a cell at x 32 and 16 wide in a texture 256 wide spans 0.125 to 0.1875.
        const float x = static_cast<float>(frame->GetSourceX()) + cell.x;
        const float y = static_cast<float>(frame->GetSourceY()) + cell.y;
        left = x / width;
        top = y / height;
        right = (x + cell.width) / width;
        bottom = (y + cell.height) / height;
    }
    quad.Clear();
    quad.AddPoint(PolygonPointF(0.0f, 0.0f, left, top));
    quad.AddPoint(PolygonPointF(cell.width, 0.0f, right, top));
    quad.AddPoint(PolygonPointF(cell.width, cell.height, right, bottom));
    quad.AddPoint(PolygonPointF(0.0f, cell.height, left, bottom));
}

BitmapFont::PixelCell BitmapFont::PixelsOf(const RectF& cell)
{
    return { ToPixels(cell.x), ToPixels(cell.y), ToPixels(cell.width), ToPixels(cell.height) };
}

// The new frame shares the picture's texture data and only narrows the rectangle; no pixels are
// copied.
boost::shared_ptr<ImageFrame> BitmapFont::MakeGlyphFrame(const ImageFrame& picture, const PixelCell& cell)
{
    return boost::make_shared<ImageFrame>(picture.GetSourceX() + cell.x, picture.GetSourceY() + cell.y, cell.width,
        cell.height, Point_t<float>(0.0f, 0.0f), picture.GetData());
}

// The tables grow on demand up to the highest character drawn: "A" (0x41) makes room for 66
// entries. The limit caps them at 0x800 entries per layer. The pointer goes into a vector, so it
// must not be held across another call, which may resize it.
BitmapFont::GlyphFrame* BitmapFont::KeptGlyph(int32_t layerIndex, uint32_t resolvedChar)
{
    if (resolvedChar >= kKeptGlyphChars)
        return nullptr;
    const size_t layer = static_cast<size_t>(layerIndex);
    if (m_GlyphFrames.size() <= layer)
        m_GlyphFrames.resize(layer + 1);
    std::vector<GlyphFrame>& frames = m_GlyphFrames[layer];
    if (frames.size() <= resolvedChar)
        frames.resize(resolvedChar + 1);
    return &frames[resolvedChar];
}

// The cell and the frame are checked separately, since a changed texture needs a new frame but not
// a new cell. The picture must have data, which DrawText checks before calling.
const boost::shared_ptr<ImageFrame>& BitmapFont::DrawnGlyph(
    int32_t layerIndex, uint32_t resolvedChar, const FontLayer& layer, const ImageFrame& picture, RectF& cell)
{
    GlyphFrame* kept = KeptGlyph(layerIndex, resolvedChar);
    if (!kept) {
        cell = GetGlyphCell(resolvedChar, layer);
        m_LooseGlyphFrame = MakeGlyphFrame(picture, PixelsOf(cell));
        return m_LooseGlyphFrame;
    }
    // The layer's padding is a public field that can change without a new stamp, so it is compared
    // as well. An entry never filled has stamp 0, which no font carries.
    if (kept->cellStamp != m_Stamp || kept->cellPadding != layer.padding) {
        kept->cell = GetGlyphCell(resolvedChar, layer);
        kept->pixels = PixelsOf(kept->cell);
        kept->cellStamp = m_Stamp;
        kept->cellPadding = layer.padding;
    }
    cell = kept->cell;
    const ImageFrame* frame = kept->frame.get();
    const boost::shared_ptr<ImageData>& data = picture.GetData();
    // The frame holds on to its texture, so a texture at the same address is
    // the same one; its texture coordinates follow the texture's size.
    if (!frame || frame->GetData() != data || frame->GetSourceX() != picture.GetSourceX() + kept->pixels.x
        || frame->GetSourceY() != picture.GetSourceY() + kept->pixels.y || frame->GetWidth() != kept->pixels.width
        || frame->GetHeight() != kept->pixels.height || kept->textureWidth != data->GetTextureWidth()
        || kept->textureHeight != data->GetTextureHeight()) {
        kept->frame = MakeGlyphFrame(picture, kept->pixels);
        kept->textureWidth = data->GetTextureWidth();
        kept->textureHeight = data->GetTextureHeight();
    }
    return kept->frame;
}

// Though const, this writes the results into the list itself, so a list drawn again unchanged is
// not measured again. A list drawn by turns with two fonts is measured anew each time, as their
// stamps differ.
const FontLineMeasures& BitmapFont::MeasureLines(const FontLineList& list) const
{
    FontLineMeasures& measures = list.measures;
    if (measures.Fits(m_Stamp, list))
        return measures;
    const size_t count = static_cast<size_t>(list.lines.Size());
    measures.fontStamp = m_Stamp;
    measures.charSpacing = list.charSpacing;
    measures.texts.resize(count);
    measures.positions.resize(count);
    measures.drawnChars.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const UTF8String& text = list.lines[static_cast<int32_t>(k)].text;
        measures.texts[k] = text;
        // GetCharPositions adds to what is there, so the old positions must go first.
        measures.positions[k] = FontCharPositions();
        GetCharPositions(text, measures.positions[k], list.charSpacing);
        // Holds one entry per code point, 0 for a missing one, so that an index here matches the
        // same index in the positions. Clearing keeps the capacity for the next measuring.
        std::vector<uint32_t>& drawn = measures.drawnChars[k];
        drawn.clear();
        for (UTF8String::Iterator it = text.IteratorAt(0); !it.AtEnd(); it.Next())
            drawn.push_back(ResolveChar(it.GetCodePoint()));
    }
    return measures;
}

void BitmapFont::DrawText(Graphics& graphics, const FontLineList& list)
{
    if (m_Layers.IsEmpty())
        return;
    const FontLineMeasures& measures = MeasureLines(list);
    // Both settings are changed for single characters below and put back at the end.
    const Point_t<float> pivot = graphics.GetPivot().offset;
    const int32_t drawMode = graphics.GetDrawMode();
    // Runs from the last layer to the first, so layer 0 ends up on top of outlines or shadows
    // behind it.
    for (int32_t n = m_Layers.Size() - 1; n >= 0; --n) {
        const FontLayer& layer = *m_Layers[n];
        const boost::shared_ptr<Image> picture = GetLayerPicture(layer);
        const boost::shared_ptr<ImageFrame> pictureFrame
            = picture ? picture->GetFirstFrame() : boost::shared_ptr<ImageFrame>();
        graphics.SetColorRGB(LayerDrawColor(list, n, layer, IsMaskOnlyPicture(picture)));
        for (int32_t k = 0; k < list.lines.Size(); ++k) {
            const FontLine& line = list.lines[k];
            const FontCharPositions& positions = measures.positions[static_cast<size_t>(k)];
            const std::vector<uint32_t>& drawn = measures.drawnChars[static_cast<size_t>(k)];
            // Positions include the font's largest padding, while a cell has only its own layer's
            // margin. With font padding 4, layer padding 1 and a line at 100, the first cell goes
            // to 4 + 100 - 1 = 103 and its glyph starts at 104, the same place as in every other
            // layer.
            const float originX = line.position.x - layer.padding;
            const float originY = line.position.y - layer.padding;
            for (size_t i = 0; i < drawn.size() && static_cast<int32_t>(i) < positions.Size(); ++i) {
                const uint32_t resolved = drawn[i];
                if (resolved != 0 && IsSpaceChar(resolved))
                    continue;
                // The pivot is given relative to the drawn shape: with the text's pivot at 50 and
                // px 103 it becomes -53, which is still 50 on the text's scale.
                const float px = positions[static_cast<int32_t>(i)].x + originX;
                const float py = positions[static_cast<int32_t>(i)].y + originY;
                // Scale and rotation act about the text's pivot, not each glyph's.
                graphics.SetPivotPoint(pivot.x - px, pivot.y - py);
                if (resolved == 0) {
                    // A missing glyph stays visible as a box.
                    graphics.SetDrawMode(1);
                    // With advance 12 and layer padding 1 the box is 13 wide from x 1, so it ends
                    // at 14, the right edge of the padded cell.
                    graphics.SetShapeRect(RectF(1.0f, 1.0f, m_DefaultGlyph.advance + 2.0f * layer.padding - 1.0f,
                        m_Height + 2.0f * layer.padding - 1.0f));
                    graphics.DrawAt(px, py);
                    continue;
                }
                // Tested per character and after the box, so missing characters show even in a
                // layer without a picture.
                if (!pictureFrame || !pictureFrame->GetData())
                    continue;
                RectF cell;
                graphics.SetImage(DrawnGlyph(n, resolved, layer, *pictureFrame, cell));
                // Set for each glyph because a box drawn before it leaves the mode at 1.
                graphics.SetDrawMode(0);
                graphics.SetShapeRect(RectF(0.0f, 0.0f, cell.width, cell.height));
                graphics.DrawAt(px, py);
            }
        }
    }
    graphics.SetDrawMode(drawMode);
    graphics.SetPivotPoint(pivot.x, pivot.y);
    graphics.MarkSettingsDrawn();
}

} // namespace Qor2
