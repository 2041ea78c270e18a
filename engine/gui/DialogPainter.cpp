/*
 * Sizes and paints a frame of up to nine pictures around a centre area. FitWidth and FitHeight
 * round a requested size up to whole tiles, while Paint picks a pixel path or a drawing-context
 * path by whether the picture's data has a render target. Both paths take their rectangles from
 * MakeLayout and work in the same order, clear, centre, edges, corners, so that later pieces lie
 * over earlier ones where they meet. Margins read from the node move only the centre; edges and
 * corners stay where their pictures' sizes put them.
 */
#include "engine/gui/DialogPainter.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RenderTarget.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Qor2 {
namespace {

// Finding one of these keys is enough to switch from picture sizes to explicit margins.
const char* const kMarginKeys[] = { "offsetleft", "offsetright", "offsettop", "offsetbottom" };

} // namespace

DialogPainter::DialogPainter(const boost::shared_ptr<PropertyNode>& node)
    : AbstractPainter(node)
{
    // Without a node the colours, the tiling mode and the absent margins keep their member
    // defaults.
    if (node)
        ReadProperties(node);
}

DialogPainter::~DialogPainter() = default;

void DialogPainter::ReadProperties(const boost::shared_ptr<PropertyNode>& node)
{
    // The colour keys replace only the RGB channels, so the centre's opacity comes from
    // "centeralpha" alone, whichever order the data lists them in.
    if (node->HasProperty("clearcolor"))
        m_ClearColor.SetRGBKeepAlpha(static_cast<uint32_t>(StringToInt(node->GetPropertyString("clearcolor"))));
    if (node->HasProperty("centercolor"))
        m_CenterColor.SetRGBKeepAlpha(static_cast<uint32_t>(StringToInt(node->GetPropertyString("centercolor"))));
    if (node->HasProperty("centeralpha")) {
        m_CenterColor.alpha = node->GetChildProperty("centeralpha")->GetFloat();
        // The alpha is written directly into the field, so the colour has to be marked as changed
        // by hand.
        m_CenterColor.dirty = true;
    }
    if (node->HasProperty("centerimages"))
        m_CenterImages = node->GetPropertyBool("centerimages");
    // Unlike the other settings, margins do not survive a second read: a node with none of the
    // four keys returns the centre to the edge pictures' sizes.
    m_Margins.reset();
    for (const char* key : kMarginKeys) {
        if (node->HasProperty(key)) {
            m_Margins.reset(new Margins(ReadMargins(*node)));
            break;
        }
    }
}

// A missing key counts as 0, not as the edge picture's size. With only "offsetleft" set to 12, the
// centre starts at x = 12 and reaches the top, right and bottom sides of the picture.
DialogPainter::Margins DialogPainter::ReadMargins(const PropertyNode& node)
{
    const auto read = [&node](const char* key) {
        const AbstractProperty* value = node.GetChildProperty(key);
        return value ? value->GetNumberValue() : 0;
    };
    Margins margins;
    margins.left = read("offsetleft");
    margins.right = read("offsetright");
    margins.top = read("offsettop");
    margins.bottom = read("offsetbottom");
    return margins;
}

// A piece without a picture measures 0, which lets the layout and fitting sums run without special
// cases.
int32_t DialogPainter::PieceWidth(int32_t index)
{
    const boost::shared_ptr<Image> picture = GetImage(index);
    return picture ? picture->GetWidth() : 0;
}

int32_t DialogPainter::PieceHeight(int32_t index)
{
    const boost::shared_ptr<Image> picture = GetImage(index);
    return picture ? picture->GetHeight() : 0;
}

// Fits one axis: side is the fixed length of both ends, tile the length repeated between them, and
// each fallback stands in when its value is 0. For 100 requested with side 20 and tile 32, the
// room of 80 needs ceil(2.5) = 3 tiles, giving 96 + 20 = 116. A request of 10 has no room, so the
// result is the side length, 20.
float DialogPainter::Fit(float requested, int32_t side, int32_t sideFallback, int32_t tile, int32_t tileFallback)
{
    if (side == 0)
        side = sideFallback;
    if (tile == 0)
        tile = tileFallback;
    float tiles = 0.0f;
    // With neither an edge nor a centre picture there is nothing to repeat, and this check also
    // keeps the division below from dividing by zero.
    if (tile != 0) {
        const float room = requested - static_cast<float>(side);
        if (room > 0.0f)
            tiles = std::ceil(room / static_cast<float>(tile));
    }
    const float fitted = tiles * static_cast<float>(tile) + static_cast<float>(side);
    return fitted > requested ? fitted : requested;
}

float DialogPainter::FitWidth(float width)
{
    // Each end is as wide as the wider of its two corners: left corners of 10 and 12 with right
    // corners of 10 give 22. The left and right edges count only when all four corners measure 0.
    const int32_t side = std::max(PieceWidth(kTopLeft), PieceWidth(kBottomLeft))
        + std::max(PieceWidth(kTopRight), PieceWidth(kBottomRight));
    return Fit(width, side, PieceWidth(kLeft) + PieceWidth(kRight), std::max(PieceWidth(kTop), PieceWidth(kBottom)),
        PieceWidth(kCenter));
}

float DialogPainter::FitHeight(float height)
{
    // The same rule turned by a quarter: corners are paired by row, and the left and right edges
    // supply the repeating tile.
    const int32_t side = std::max(PieceHeight(kTopLeft), PieceHeight(kTopRight))
        + std::max(PieceHeight(kBottomLeft), PieceHeight(kBottomRight));
    return Fit(height, side, PieceHeight(kTop) + PieceHeight(kBottom),
        std::max(PieceHeight(kLeft), PieceHeight(kRight)), PieceHeight(kCenter));
}

// Computes every rectangle from the current picture sizes without clamping. A picture smaller than
// its frame can therefore give zero or negative lengths, which the drawing code has to skip.
DialogPainter::Layout DialogPainter::MakeLayout(int32_t width, int32_t height)
{
    int32_t w[9];
    int32_t h[9];
    for (int32_t i = 0; i < 9; ++i) {
        w[i] = PieceWidth(i);
        h[i] = PieceHeight(i);
    }
    Layout layout;
    // Margins replace all four distances at once; they are not mixed with picture sizes side by
    // side.
    const int32_t left = m_Margins ? m_Margins->left : w[kLeft];
    const int32_t top = m_Margins ? m_Margins->top : h[kTop];
    const int32_t right = m_Margins ? m_Margins->right : w[kRight];
    const int32_t bottom = m_Margins ? m_Margins->bottom : h[kBottom];
    layout.centerX = left;
    layout.centerY = top;
    layout.centerWidth = width - right - left;
    layout.centerHeight = height - bottom - top;

    // Each edge spans the gap between its own two corners, which may differ in size. At width 200
    // with top corners 16 and 20 wide, the top edge starts at 16 and is 164 wide.
    layout.pieces[0] = { kTop, w[kTopLeft], 0, width - w[kTopRight] - w[kTopLeft], h[kTop] };
    layout.pieces[1]
        = { kBottom, w[kBottomLeft], height - h[kBottom], width - w[kBottomRight] - w[kBottomLeft], h[kBottom] };
    layout.pieces[2] = { kLeft, 0, h[kTopLeft], w[kLeft], height - h[kBottomLeft] - h[kTopLeft] };
    layout.pieces[3] = { kRight, width - w[kRight], h[kTopRight], w[kRight], height - h[kBottomRight] - h[kTopRight] };
    // Corners come after the edges because the painters walk this array in order, so a corner
    // covers an edge tile that overhangs into it.
    layout.pieces[4] = { kTopLeft, 0, 0, w[kTopLeft], h[kTopLeft] };
    layout.pieces[5] = { kTopRight, width - w[kTopRight], 0, w[kTopRight], h[kTopRight] };
    layout.pieces[6] = { kBottomLeft, 0, height - h[kBottomLeft], w[kBottomLeft], h[kBottomLeft] };
    layout.pieces[7]
        = { kBottomRight, width - w[kBottomRight], height - h[kBottomRight], w[kBottomRight], h[kBottomRight] };
    return layout;
}

bool DialogPainter::Paint(const boost::shared_ptr<Image>& picture)
{
    if (!picture)
        return false;
    const boost::shared_ptr<ImageData> data = picture->GetData();
    if (!data)
        return false;
    // Only a successful End or Unlock counts as painted; otherwise the dirty flag stays as it was
    // and the painter can be asked again.
    bool painted = false;
    if (Image::GetRenderTarget(data)) {
        const boost::shared_ptr<Graphics> graphics = picture->CreateGraphics();
        if (graphics && graphics->GetTarget() && graphics->Begin()) {
            PaintWithGraphics(*graphics);
            painted = graphics->End();
        }
    } else if (data->Lock(false)) {
        PaintPixels(picture);
        painted = data->Unlock();
    }
    if (painted)
        m_Dirty = false;
    return painted;
}

int32_t DialogPainter::FirstTileOffset(int32_t length, int32_t tileLength, bool centered)
{
    if (!centered || tileLength <= 0 || length <= 0)
        return 0;
    // Rounds up to whole tiles. A length of 100 with tiles of 32 takes 4 tiles, 28 too long, so
    // the first one starts at -14.
    const int32_t tiles = (length + tileLength - 1) / tileLength;
    const int32_t overhang = tiles * tileLength - length;
    return -(overhang / 2);
}

void DialogPainter::DrawImageArea(
    const Image& target, int32_t x, int32_t y, int32_t width, int32_t height, bool centered, const Image& tile)
{
    const boost::shared_ptr<ImageFrame> targetFrame = target.GetFirstFrame();
    const boost::shared_ptr<ImageFrame> tileFrame = tile.GetFirstFrame();
    const int32_t tileWidth = tile.GetWidth();
    const int32_t tileHeight = tile.GetHeight();
    // An empty tile would never advance.
    if (!targetFrame || !tileFrame || tileWidth <= 0 || tileHeight <= 0 || width <= 0 || height <= 0)
        return;
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    // A centred area's first row and column may start before x and y. Only the far sides are cut
    // here: uncentred, a width of 100 with tiles of 32 ends in a block 4 wide at offset 96.
    for (int32_t tileY = y + FirstTileOffset(height, tileHeight, centered); tileY < bottom; tileY += tileHeight) {
        const int32_t blockHeight = std::min(bottom - tileY, tileHeight);
        for (int32_t tileX = x + FirstTileOffset(width, tileWidth, centered); tileX < right; tileX += tileWidth) {
            const int32_t blockWidth = std::min(right - tileX, tileWidth);
            Image::BlendFrom(*tileFrame, 0, 0, blockWidth, blockHeight, *targetFrame, tileX, tileY, 1.0f);
            Image::CopyFrom(*tileFrame, blockWidth, blockHeight, *targetFrame, tileX, tileY);
        }
    }
}

void DialogPainter::DrawGraphicsArea(Graphics& graphics, const boost::shared_ptr<Image>& tile, int32_t x, int32_t y,
    int32_t width, int32_t height, bool centered)
{
    const boost::shared_ptr<ImageFrame> tileFrame = tile ? tile->GetFirstFrame() : boost::shared_ptr<ImageFrame>();
    const int32_t tileWidth = tile ? tile->GetWidth() : 0;
    const int32_t tileHeight = tile ? tile->GetHeight() : 0;
    if (!tileFrame || tileWidth <= 0 || tileHeight <= 0 || width <= 0 || height <= 0)
        return;
    graphics.SetImageAndSize(tileFrame);
    PolygonF clip;
    clip.SetRect(
        RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)));
    // Tiles are drawn whole here, so the clip does the cutting. The early return above comes
    // before the push, which keeps push and pop paired.
    graphics.PushClipPolygon(clip);
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    for (int32_t tileY = y + FirstTileOffset(height, tileHeight, centered); tileY < bottom; tileY += tileHeight) {
        for (int32_t tileX = x + FirstTileOffset(width, tileWidth, centered); tileX < right; tileX += tileWidth)
            graphics.DrawAt(static_cast<float>(tileX), static_cast<float>(tileY));
    }
    graphics.PopClipPolygon();
}

bool DialogPainter::PaintPixels(const boost::shared_ptr<Image>& picture)
{
    const boost::shared_ptr<ImageFrame> frame = picture ? picture->GetFirstFrame() : boost::shared_ptr<ImageFrame>();
    if (!frame)
        return false;
    const int32_t width = picture->GetWidth();
    const int32_t height = picture->GetHeight();
    const Layout layout = MakeLayout(width, height);

    // Fully transparent, but with the clear colour's channels, so that
    // filtering at the frame's outer edge does not bleed black.
    bool painted = Image::FillRect(*frame, 0, 0, width, height, m_ClearColor.GetPacked() & 0x00FFFFFFu);
    // A centre picture takes precedence over the centre colour. The fill stands before "&&
    // painted" so that it runs even when the clearing fill failed.
    if (const boost::shared_ptr<Image> center = GetImage(kCenter))
        DrawImageArea(
            *picture, layout.centerX, layout.centerY, layout.centerWidth, layout.centerHeight, m_CenterImages, *center);
    else if (layout.centerWidth > 0 && layout.centerHeight > 0)
        painted = Image::FillRect(*frame, layout.centerX, layout.centerY, layout.centerWidth, layout.centerHeight,
                      m_CenterColor.GetPacked())
            && painted;
    for (const Piece& piece : layout.pieces) {
        if (const boost::shared_ptr<Image> tile = GetImage(piece.index))
            DrawImageArea(*picture, piece.x, piece.y, piece.width, piece.height, m_CenterImages, *tile);
    }
    return painted;
}

bool DialogPainter::PaintWithGraphics(Graphics& graphics)
{
    const boost::shared_ptr<iRenderTarget>& target = graphics.GetTarget();
    if (!target)
        return false;
    const int32_t width = target->GetWidth();
    const int32_t height = target->GetHeight();
    const Layout layout = MakeLayout(width, height);

    PolygonF whole;
    whole.SetRect(RectF(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
    graphics.PushClipPolygon(whole);

    // A copy is changed, so the member keeps its own alpha for GetClearColor.
    Color clear = m_ClearColor;
    clear.alpha = 0.0f;
    clear.dirty = true;
    graphics.SetColorValue(clear);
    graphics.Clear();

    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    graphics.SetColorValue(white);
    // The centre is drawn in copy mode, unlike the frame pieces, which get their own mode below.
    graphics.SetBlendMode(BLEND_MODE_COPY_COLOR);
    if (const boost::shared_ptr<Image> center = GetImage(kCenter)) {
        DrawGraphicsArea(
            graphics, center, layout.centerX, layout.centerY, layout.centerWidth, layout.centerHeight, m_CenterImages);
    } else if (layout.centerWidth > 0 && layout.centerHeight > 0) {
        graphics.SetColorValue(m_CenterColor);
        graphics.FillRect(RectF(static_cast<float>(layout.centerX), static_cast<float>(layout.centerY),
            static_cast<float>(layout.centerWidth), static_cast<float>(layout.centerHeight)));
    }

    // The colour fill may have left the centre colour set, which must not carry over to the frame
    // pictures.
    graphics.SetColorValue(white);
    graphics.SetBlendMode(BLEND_MODE_6);
    for (const Piece& piece : layout.pieces)
        DrawGraphicsArea(graphics, GetImage(piece.index), piece.x, piece.y, piece.width, piece.height, m_CenterImages);

    graphics.PopClipPolygon();
    return true;
}

boost::shared_ptr<BaseObject> DialogPainter::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    // A null node is passed on as it is, since the constructor accepts one.
    return boost::make_shared<DialogPainter>(node);
}

} // namespace Qor2
