#pragma once
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {
class Image;
class Mask;
} // namespace Qor2

// A sprite that shows a source picture only where a grey byte mask lies below
// a threshold, so that raising the threshold from 0 to 1 reveals the picture
// in the order of the mask's levels (a clock ring filling round its dial). In
// band mode only the levels within the band width below the threshold show.
// The sprite's own picture is an overlay, rebuilt when the threshold's level
// (0..255) changes. A mask level of 255 never shows; a mask that is not a byte
// mask at least the source's size shows nothing.
class ThresholdSprite : public Qor2::Sprite {
public:
    ThresholdSprite(bool bandMode, float bandWidth);
    ~ThresholdSprite() override;

    // Rebuilds the overlay when the level changed, then draws as a sprite.
    void Render(Qor2::Graphics& graphics) override;

    void SetThresholdImage(const boost::shared_ptr<Qor2::Mask>& mask);
    // Values above 1 count as 1.
    void SetThreshold(float threshold);
    float GetThreshold() const { return m_Threshold; }
    const boost::shared_ptr<Qor2::Image>& GetSourceImage() const { return m_SourceImage; }

    // The overlay picture's name.
    static constexpr const char* kOverlayName = "Threshold Overlay";

private:
    friend void CreateThresholdOverlay(ThresholdSprite* sprite, const boost::shared_ptr<Qor2::Image>& image);

    void RebuildOverlay(int32_t level);
    bool IsUsableMask() const;

    int32_t m_LastLevel = -1;
    float m_Threshold = 0.0f;
    boost::shared_ptr<Qor2::Mask> m_Mask;
    boost::shared_ptr<Qor2::Image> m_SourceImage;
    bool m_Dirty = false;
    bool m_BandMode;
    float m_BandWidth;
    bool m_MaskReported = false;
};

// Makes the image the sprite's source, with a new overlay picture of its size
// as the sprite's own; nothing when it is the source already.
void CreateThresholdOverlay(ThresholdSprite* sprite, const boost::shared_ptr<Qor2::Image>& image);
