/*
 * Tests a screen point against the alpha of a sprite's current image frame. The point is converted
 * to local pixels, mirrored back if the sprite is flipped, checked against the frame's bounds and
 * only then read from the locked image data.
 */
#include "game/world/SpriteHitTest.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/scene/Sprite.h"

#include <cmath>

bool HitsOpaquePixel(const Qor2::Sprite& sprite, float x, float y, uint32_t alphaAbove)
{
    const boost::shared_ptr<Qor2::Image> image = sprite.GetResourceImage();
    const boost::shared_ptr<Qor2::ImageFrame> frame = image ? image->GetFrame(sprite.GetCurrentFrame()) : nullptr;
    if (!frame)
        return false;
    const Qor2::Point_t<float> local = sprite.ScreenToLocal(x, y);
    // A plain cast would turn -0.3 into 0 and count a point just outside as a hit; floor gives -1,
    // which the bounds check rejects.
    auto px = static_cast<int32_t>(std::floor(local.x));
    auto py = static_cast<int32_t>(std::floor(local.y));
    if (sprite.GetFlipFlags() & Qor2::FLIP_HORIZONTAL)
        px = static_cast<int32_t>(sprite.GetWidth()) - 1 - px;
    if (sprite.GetFlipFlags() & Qor2::FLIP_VERTICAL)
        py = static_cast<int32_t>(sprite.GetHeight()) - 1 - py;
    if (px < 0 || py < 0 || px >= frame->GetWidth() || py >= frame->GetHeight())
        return false;
    const boost::shared_ptr<Qor2::ImageData> data = frame->GetData();
    if (!data || !data->Lock(true))
        return false;
    // Alpha is the top byte: 0x80FFFFFF gives 128. The comparison is strict, so a threshold of 128
    // rejects this pixel.
    const uint32_t alpha = *frame->GetPixelAddress(px, py) >> 24;
    data->Unlock();
    return alpha > alphaAbove;
}
