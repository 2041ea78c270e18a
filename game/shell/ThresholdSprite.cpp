/*
 * Reveals a source picture by copying the pixels that pass a mask test into an overlay image,
 * which the base sprite then draws. SetThreshold only stores the value and marks the sprite dirty;
 * Render turns it into a whole level and rebuilds the overlay when that level differs from the
 * last one. CreateThresholdOverlay supplies both source and overlay, and without them a rebuild
 * returns early.
 */
#include "game/shell/ThresholdSprite.h"

#include "engine/core/Application.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/Mask.h"
#include "engine/resources/MaskData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint8_t kNeverShown = 255;

} // namespace

ThresholdSprite::ThresholdSprite(bool bandMode, float bandWidth)
    : Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>())
    , m_BandMode(bandMode)
    , m_BandWidth(bandWidth)
{
}

ThresholdSprite::~ThresholdSprite() = default;

void ThresholdSprite::SetThresholdImage(const boost::shared_ptr<Qor2::Mask>& mask)
{
    m_Mask = mask;
    // Lets a new unusable mask be reported once again.
    m_MaskReported = false;
}

void ThresholdSprite::SetThreshold(float threshold)
{
    // A value that is not a number counts as nothing revealed.
    const float value = std::isnan(threshold) ? 0.0f : std::min(threshold, 1.0f);
    if (value == m_Threshold)
        return;
    m_Threshold = value;
    m_Dirty = true;
}

void ThresholdSprite::Render(Qor2::Graphics& graphics)
{
    if (m_Dirty) {
        // Converting a float outside the int range is undefined in C++, so very low thresholds are
        // raised to the smallest int. The upper end needs no check, since SetThreshold caps the
        // value at 1.
        const float scaled = std::max(m_Threshold * 255.0f, static_cast<float>(std::numeric_limits<int32_t>::min()));
        // The fraction is cut off: 0.5 and 0.501 give 127.5 and about 127.8, both level 127, so
        // moving between them costs no rebuild.
        const auto level = static_cast<int32_t>(scaled);
        if (level != m_LastLevel) {
            RebuildOverlay(level);
            m_LastLevel = level;
        }
        m_Dirty = false;
    }
    Qor2::Sprite::Render(graphics);
}

bool ThresholdSprite::IsUsableMask() const
{
    // The source image is used unchecked below, so call this only when there is one, as
    // RebuildOverlay does.
    const Qor2::MaskData* data = m_Mask ? m_Mask->GetMaskData() : nullptr;
    return data && data->GetBitsPerEntry() == 8 && data->GetWidth() >= m_SourceImage->GetWidth()
        && data->GetHeight() >= m_SourceImage->GetHeight();
}

void ThresholdSprite::RebuildOverlay(int32_t level)
{
    const boost::shared_ptr<Qor2::Image> overlay = GetResourceImage();
    const boost::shared_ptr<Qor2::ImageFrame> target = overlay ? overlay->GetFirstFrame() : nullptr;
    const boost::shared_ptr<Qor2::ImageFrame> source = m_SourceImage ? m_SourceImage->GetFirstFrame() : nullptr;
    if (!target || !source || !target->GetData() || !source->GetData())
        return;
    // An unusable mask does not stop the rebuild: the loop still runs and clears the pixels, so no
    // earlier picture stays visible.
    const bool usable = IsUsableMask();
    if (!usable && !m_MaskReported) {
        Qor2::DebugPrintf("ThresholdSprite: the mask is no byte mask of at least %dx%d pixels; nothing shows.\n",
            source->GetWidth(), source->GetHeight());
        m_MaskReported = true;
    }
    if (!target->GetData()->Lock(false))
        return;
    // The target is already locked here, so a failure must release it before returning.
    if (!source->GetData()->Lock(true)) {
        target->GetData()->Unlock();
        return;
    }
    const int32_t width = std::min(source->GetWidth(), target->GetWidth());
    const int32_t height = std::min(source->GetHeight(), target->GetHeight());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            bool shown = false;
            if (usable) {
                const int32_t m = m_Mask->GetMaskData()->GetByte(x, y);
                // Both limits are exclusive. At level 127, masks 0 to 126 show; in band mode with
                // a width of 20, only 108 to 126 do.
                shown = m != kNeverShown && m < level && (!m_BandMode || static_cast<float>(m) > level - m_BandWidth);
            }
            *target->GetPixelAddress(x, y) = shown ? *source->GetPixelAddress(x, y) : 0u;
        }
    }
    source->GetData()->Unlock();
    target->GetData()->Unlock();
}

void CreateThresholdOverlay(ThresholdSprite* sprite, const boost::shared_ptr<Qor2::Image>& image)
{
    if (!sprite || image == sprite->m_SourceImage)
        return;
    sprite->m_SourceImage = image;
    sprite->UpdateSizeFromImage();
    sprite->m_Dirty = true;
    // No ordinary threshold gives this level, so the next Render fills the new overlay even if the
    // threshold has not moved.
    sprite->m_LastLevel = std::numeric_limits<int32_t>::min();
    const boost::shared_ptr<Qor2::Renderer> renderer = Qor2::AppRenderer();
    boost::shared_ptr<Qor2::Image> overlay;
    if (renderer && image && image->GetWidth() > 0 && image->GetHeight() > 0)
        overlay = renderer->CreateImage(ThresholdSprite::kOverlayName, image->GetWidth(), image->GetHeight(), true);
    // Set even when empty, so that the previous source's overlay does not stay on the sprite.
    sprite->SetResourceImage(overlay);
}
