#pragma once
#include "engine/core/Factory.h"
#include "engine/resources/ResourceObject.h"

#include <boost/enable_shared_from_this.hpp>

#include <cstdint>
#include <memory>

namespace Qor2 {

class ImageFrame;
class MaskData;

// A hit mask: tells pixel by pixel whether a point belongs to a shape. Made
// from a PNG picture (one byte, one bit or one ARGB word per pixel) or from
// the alpha channel of an image frame.
class Mask : public ResourceObject, public boost::enable_shared_from_this<Mask> {
public:
    // Keys "alphamask", "bitmask", "colorlut" (each names the picture and the
    // kind; a later one wins) and "hitmaskthreshold".
    explicit Mask(const boost::shared_ptr<PropertyNode>& node);
    // A byte mask of one picture, threshold 0.5.
    explicit Mask(const std::string& fileName);
    // The frame's alpha, taken at once; loaded from birth unless the frame's
    // texture cannot be read.
    Mask(const ImageFrame& frame, int32_t kind, float threshold);
    ~Mask() override;

    bool Load() override;
    boost::shared_ptr<BaseObject> GetObject() override;
    // Base unload, then the matrix goes.
    void Unload() override;
    std::string ToStringList() const override;

    // Turns a byte matrix into bits with the threshold; changes the mask for
    // every holder.
    void ConvertToBits();
    // False outside the matrix, without a matrix, or for a matrix of bytes
    // or words.
    bool TestBit(int32_t x, int32_t y) const;

    MaskData* GetMaskData() const { return m_MaskData.get(); }
    int32_t GetKind() const { return m_Kind; }
    void SetKind(int32_t kind) { m_Kind = kind; }
    float GetThreshold() const { return m_Threshold; }
    void SetThreshold(float threshold) { m_Threshold = threshold; }

    class _Factory : public SharedFactory {
    public:
        boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    std::unique_ptr<MaskData> m_MaskData;
    int32_t m_Kind = 0;
    float m_Threshold = 0.5f;
};

} // namespace Qor2
