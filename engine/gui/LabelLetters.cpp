/*
 * Replaces a label's single picture with one child sprite per visible glyph. SetText only marks
 * the letters out of date; the next Render drops the old ones and calls Layout, which updates the
 * label's line layout, creates a picture and a sprite for each glyph and has DrawLetter paint the
 * font's layers into it. All of this depends on m_BitmapFont, the label's font cast to a bitmap
 * font, which is null for other kinds.
 */
#include "engine/gui/LabelLetters.h"

#include "engine/core/Application.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/BitmapFont.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <cmath>
#include <vector>

namespace Qor2 {

LabelLetters::LabelLetters(const boost::shared_ptr<PropertyNode>& node)
    : Label(node)
    , m_BitmapFont(boost::dynamic_pointer_cast<BitmapFont>(GetFont()))
{
}

LabelLetters::~LabelLetters()
{
    ClearLetters();
}

// Several changes between two draws cost one rebuild, since the work waits for Render.
void LabelLetters::SetText(const UTF8String& text)
{
    Label::SetText(text);
    m_Dirty = true;
}

void LabelLetters::SetFont(const boost::shared_ptr<Font>& font)
{
    Label::SetFont(font);
    m_BitmapFont = boost::dynamic_pointer_cast<BitmapFont>(font);
}

void LabelLetters::Render(Graphics&)
{
    if (!m_Dirty)
        return;
    // Cleared even without a bitmap font, so the label does not try again on every draw.
    m_Dirty = false;
    ClearLetters();
    if (m_BitmapFont)
        Layout(m_Letters, 0.0f, 0.0f);
}

void LabelLetters::ClearLetters()
{
    for (const SmartPtr<Sprite>& letter : m_Letters)
        letter->SetObsolete(true);
    m_Letters.Clear();
}

Color LabelLetters::GetClearColor() const
{
    const FontLineList& lines = GetLines();
    if (!m_BitmapFont)
        return Color(1.0f, 0.0f, 0.0f, 0.0f);
    // Colours set on the label count only for fonts without a full-colour picture; otherwise the
    // font's last layer decides.
    if (m_BitmapFont->HasFullColorPicture() || lines.layerColors.IsEmpty())
        return m_BitmapFont->GetLastLayerColor();
    return lines.layerColors[0];
}

// Appends to the list without emptying it, so a caller that reuses a list clears it first, as
// Render does. Only sprites in m_Letters are retired by ClearLetters; those in another list are
// the caller's to retire.
void LabelLetters::Layout(QorVector<SmartPtr<Sprite>>& letters, float offsetX, float offsetY)
{
    // Must come first: the line positions and the size read below are its results.
    UpdateLayout();
    m_Dirty = false;
    const boost::shared_ptr<Renderer> renderer = AppRenderer();
    if (!m_BitmapFont || !renderer)
        return;
    const BitmapFont& font = *m_BitmapFont;
    const float padding = font.GetPadding();
    const float width = GetWidth();
    const float height = GetHeight();
    for (const FontLine& line : GetLines().lines) {
        FontCharPositions positions;
        font.GetCharPositions(line.text, positions, GetCharSpacing());
        // Children are placed through this label's own transform, which
        // already carries the text offset (GetOwnerX), so it is not added
        // again: the letters sit where the label would draw the text.
        const float baseX = line.position.x + offsetX - GetAnchorX() - padding;
        // Both coordinates step back by the padding because each picture has a margin that wide
        // around its glyph.
        const float baseY = line.position.y + offsetY - GetAnchorY() - padding;
        // Counts skipped characters too, since the loop header advances it on every continue;
        // otherwise positions[index] would belong to another character.
        int32_t index = 0;
        for (UTF8String::Iterator it = line.text.IteratorAt(0); !it.AtEnd(); it.Next(), ++index) {
            const uint32_t c = it.GetCodePoint();
            if (index >= positions.Size() || !font.HasChar(c) || Font::IsSpaceChar(c))
                continue;
            const FontGlyph& glyph = font.GetGlyph(c);
            // Room for the glyph plus padding on both sides, rounded up so no edge is cut: a glyph
            // 10.5 wide with padding 2 needs 14.5 and gets 15.
            const int32_t pictureWidth = static_cast<int32_t>(std::ceil(glyph.size.x + 2.0f * padding));
            const int32_t pictureHeight = static_cast<int32_t>(std::ceil(glyph.size.y + 2.0f * padding));
            if (pictureHeight < 1 || pictureWidth < 1)
                continue;
            const boost::shared_ptr<Image> picture = renderer->CreateRenderImage(
                "LabelLetters '" + CodePointToUtf8(c) + "'", pictureWidth, pictureHeight, true, true);
            if (!picture || picture->GetFrameCount() == 0)
                continue;
            SmartPtr<Sprite> letter = new Sprite(positions[index].x + baseX, positions[index].y + baseY, picture);
            letters.PushBack(letter);
            SetParent(letter.Get(), this);
            // Turning and scaling then happen about the letter's middle.
            letter->SetPivotPointType(ANCHOR_CENTER);
            DrawLetter(*picture, font.ResolveChar(c));
        }
    }
    // The letters show the text; the label keeps its measured size.
    ReleaseImage();
    SetSize(width, height);
}

// Needs m_BitmapFont to be set, which Layout checks before it gets here.
void LabelLetters::DrawLetter(Image& picture, uint32_t resolved)
{
    const boost::shared_ptr<Graphics> graphics = picture.CreateGraphics();
    if (!graphics)
        return;
    const BitmapFont& font = *m_BitmapFont;
    const FontLineList& lines = GetLines();
    const float padding = font.GetPadding();
    graphics->Begin();
    Color clear = GetClearColor();
    clear.alpha = 0.0f;
    clear.dirty = true;
    graphics->SetColorValue(clear);
    graphics->Clear();
    graphics->SetColorValue(Color(1.0f, 1.0f, 1.0f, 1.0f));
    graphics->SetBlendMode(BLEND_MODE_6);
    graphics->SetAlpha(1.0f);
    // Runs from the last layer to the first, so layer 0 ends up on top.
    for (int32_t n = font.GetLayerCount() - 1; n >= 0; --n) {
        const boost::shared_ptr<FontLayer> layer = font.GetLayer(n);
        const boost::shared_ptr<Image> layerPicture = font.GetLayerPicture(*layer);
        const boost::shared_ptr<ImageFrame> frame
            = layerPicture ? layerPicture->GetFirstFrame() : boost::shared_ptr<ImageFrame>();
        // A layer without picture data is skipped rather than ending the method, so the other
        // layers still show and End is reached.
        if (!frame || !frame->GetData())
            continue;
        Color color(1.0f, 1.0f, 1.0f, 1.0f);
        // Mask pictures take the label's colour for this layer, or the layer's own if the label
        // has none. Other pictures are drawn with white and so keep their own colours.
        if (BitmapFont::IsMaskOnlyPicture(layerPicture))
            color = lines.layerColors.Size() > n ? lines.layerColors[n] : layer->color;
        graphics->SetColorRGB(color);
        const RectF cell = font.GetGlyphCell(resolved, *layer);
        // Narrows the frame to the glyph's cell, whose position counts from the frame's source
        // corner: a source x of 100 and a cell x of 32.6 give 133.
        graphics->SetImage(
            boost::make_shared<ImageFrame>(frame->GetSourceX() + static_cast<int32_t>(std::lround(cell.x)),
                frame->GetSourceY() + static_cast<int32_t>(std::lround(cell.y)),
                static_cast<int32_t>(std::lround(cell.width)), static_cast<int32_t>(std::lround(cell.height)),
                Point_t<float>(0.0f, 0.0f), frame->GetData()));
        graphics->SetShapeRect(RectF(0.0f, 0.0f, cell.width, cell.height));
        // Lines up layers with different paddings. With font padding 6 and layer padding 2, the
        // cell is drawn at 4 and its glyph starts at 4 + 2 = 6.
        graphics->DrawAt(padding - layer->padding, padding - layer->padding);
    }
    graphics->End();
}

BaseObject* LabelLetters::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new LabelLetters(node);
}

} // namespace Qor2
