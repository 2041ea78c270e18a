/*
 * Decides whether a point of a sprite lies on a set pixel, using a bit mask that is prepared only
 * when a test first needs it. ReadProperties or SetMask supplies the mask; otherwise HitTest
 * derives one from the first frame of GetMaskImage. Either way the point ends in TestBits, and the
 * prepared mask stays in m_Mask, so a later threshold change does not alter a mask already in
 * bits.
 */
#include "engine/gui/HitMask.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/ImageLoader.h"
#include "engine/resources/Mask.h"
#include "engine/resources/MaskData.h"
#include "engine/resources/ResourceManager.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

iHitMask::iHitMask(const boost::shared_ptr<PropertyNode>& node)
{
    if (node)
        ReadProperties(*node);
}

iHitMask::~iHitMask() = default;

void iHitMask::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("hitmask")) {
        boost::shared_ptr<Mask> mask;
        if (const boost::shared_ptr<ResourceManager> resources = AppResourceManager()) {
            mask = boost::dynamic_pointer_cast<Mask>(
                resources->GetResourceData(node.GetPropertyString("hitmask"), node.GetPropertyString("section")));
        }
        // A resource that is missing or is not a Mask gives null here, which also drops any
        // earlier mask; HitTest then falls back to the picture.
        SetMask(mask);
    }
    if (node.HasProperty("hitmaskthreshold"))
        m_Threshold = node.GetProperty("hitmaskthreshold")->GetFloat();
}

int32_t iHitMask::HitTest(const Point_t<float>& point)
{
    if (m_Mask) {
        switch (m_Mask->GetKind()) {
        case MASK_BITS:
            return TestBits(point);
        case MASK_ALPHA:
            if (m_Threshold < 0.0f)
                return NO_TEST;
            m_Mask->SetThreshold(m_Threshold);
            m_Mask->SetKind(MASK_BITS);
            m_Mask->ConvertToBits();
            return TestBits(point);
        default:
            return NO_TEST;
        }
    }
    if (m_Threshold < 0.0f)
        return NO_TEST;
    const boost::shared_ptr<Image> image = GetMaskImage();
    const boost::shared_ptr<ImageFrame> frame = image ? image->GetFirstFrame() : nullptr;
    if (!frame)
        return NO_TEST;
    m_Mask = boost::make_shared<Mask>(*frame, MASK_BITS, m_Threshold);
    return TestBits(point);
}

int32_t iHitMask::TestBits(const Point_t<float>& point) const
{
    const MaskData* data = m_Mask->GetMaskData();
    // Truncated towards zero: -0.5 still tests the first pixel.
    const int32_t x = static_cast<int32_t>(point.x);
    const int32_t y = static_cast<int32_t>(point.y);
    // The upper bounds are exclusive: at width 32, x = 31.9 tests column 31 and x = 32.0 misses.
    if (!data || x < 0 || y < 0 || x >= data->GetWidth() || y >= data->GetHeight())
        return MISS;
    return m_Mask->TestBit(x, y) ? HIT : MISS;
}

} // namespace Qor2
