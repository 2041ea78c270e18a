#include "game/shell/BrunchleyPainter.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"

#include <boost/make_shared.hpp>

using Qor2::Image;

BrunchleyPainter::BrunchleyPainter(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::DialogPainter(node)
{
    if (!node)
        return;
    m_SidesOffsetX = Qor2::StringToInt(node->GetPropertyString("sides_offset_x"));
    m_SidesOffsetY = Qor2::StringToInt(node->GetPropertyString("sides_offset_y"));
}

bool BrunchleyPainter::PaintPixels(const boost::shared_ptr<Image>& picture)
{
    const boost::shared_ptr<Qor2::ImageFrame> frame
        = picture ? picture->GetFirstFrame() : boost::shared_ptr<Qor2::ImageFrame>();
    if (!frame)
        return false;
    const int32_t width = picture->GetWidth();
    const int32_t height = picture->GetHeight();
    int32_t w[9];
    int32_t h[9];
    for (int32_t i = 0; i < 9; ++i) {
        w[i] = PieceWidth(i);
        h[i] = PieceHeight(i);
    }
    const int32_t left = w[kLeft] - m_SidesOffsetX;
    const int32_t top = h[kTop] - m_SidesOffsetY;
    const int32_t right = w[kRight] - m_SidesOffsetX;
    const int32_t bottom = h[kBottom] - m_SidesOffsetY;
    const int32_t innerWidth = width - left - right;
    const int32_t innerHeight = height - top - bottom;

    // The bands under the frame are see-through; the edge pieces bring back
    // what they cover.
    Image::CopyChannelsFrom(*frame, 0, 0, width, top, Qor2::CHANNEL_ALPHA, 0);
    Image::CopyChannelsFrom(*frame, 0, 0, left, height, Qor2::CHANNEL_ALPHA, 0);
    Image::CopyChannelsFrom(*frame, width - right, 0, right, height, Qor2::CHANNEL_ALPHA, 0);
    Image::CopyChannelsFrom(*frame, 0, height - bottom, width, bottom, Qor2::CHANNEL_ALPHA, 0);
    Image::CopyChannelsFrom(*frame, left, top, innerWidth, innerHeight, Qor2::CHANNEL_ALPHA, 0xFF000000u);

    // The middle of the centre picture; the block copy keeps to the picture,
    // so a smaller one stays centred and leaves the rest as it was.
    if (const boost::shared_ptr<Image> center = GetImage(kCenter)) {
        if (const boost::shared_ptr<Qor2::ImageFrame> centerFrame = center->GetFirstFrame())
            Image::BlendFrom(*centerFrame, (w[kCenter] - innerWidth) / 2, (h[kCenter] - innerHeight) / 2, innerWidth,
                innerHeight, *frame, left, top, 1.0f);
    }

    // Edges and corners sit where the corner sizes put them, as in the
    // engine's frame, each tiled from its own corner.
    for (const Piece& piece : MakeLayout(width, height).pieces) {
        if (const boost::shared_ptr<Image> tile = GetImage(piece.index))
            DrawImageArea(*picture, piece.x, piece.y, piece.width, piece.height, false, *tile);
    }
    return true;
}

boost::shared_ptr<Qor2::BaseObject> BrunchleyPainter::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return boost::make_shared<BrunchleyPainter>(node);
}
