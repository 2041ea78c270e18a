#pragma once
#include "engine/graphics/Point.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class Image;
class Mask;
class PropertyNode;

// The optional per-pixel hit test of a sprite: a hit mask named in the
// sprite's keys, or one derived from the sprite's own picture, tested at a
// point of the sprite's local coordinates (origin at the picture's top-left).
class iHitMask {
public:
    // Answers of HitTest.
    enum eHitResult : int32_t { HIT = 0, MISS = 1, NO_TEST = 2 };

    // Reads the keys of the node when one is given.
    explicit iHitMask(const boost::shared_ptr<PropertyNode>& node = {});
    virtual ~iHitMask();
    iHitMask(const iHitMask&) = default;
    iHitMask& operator=(const iHitMask&) = default;

    // An alpha mask is turned into bits with this holder's threshold the
    // first time it is tested; the mask is shared, so that threshold then
    // holds for every holder of the resource.
    virtual int32_t HitTest(const Point_t<float>& point);
    virtual bool IsHit(const Point_t<float>& point) { return HitTest(point) == HIT; }
    // The picture a mask is derived from when none is named.
    virtual boost::shared_ptr<Image> GetMaskImage() = 0;

    // "hitmask" names a mask resource in the section "section";
    // "hitmaskthreshold" is the alpha threshold (negative: no alpha test).
    void ReadProperties(const PropertyNode& node);
    void SetMask(const boost::shared_ptr<Mask>& mask) { m_Mask = mask; }
    const boost::shared_ptr<Mask>& GetMask() const { return m_Mask; }
    float GetThreshold() const { return m_Threshold; }
    void SetThreshold(float threshold) { m_Threshold = threshold; }

private:
    int32_t TestBits(const Point_t<float>& point) const;

    boost::shared_ptr<Mask> m_Mask;
    float m_Threshold = -1.0f;
};

} // namespace Qor2
