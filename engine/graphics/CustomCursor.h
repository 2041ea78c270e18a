#pragma once
#include "engine/graphics/Point.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class Image;
class ImageFrame;

// An animated cursor picture: the frames of an image shown in turn, each for
// the frame time, with the hot spot at the same place in every frame.
class CustomCursor {
public:
    CustomCursor(const boost::shared_ptr<Image>& frames, const Point_t<int32_t>& hotSpot, int32_t frameTimeMs);

    // Advances by the elapsed time; true when the frame changed. A frame
    // time of 0 or less never advances.
    bool Update(int32_t elapsedMs);
    // Back to the first frame with no time elapsed.
    void Restart();
    // Empty without an image or when the frame lies outside it.
    boost::shared_ptr<ImageFrame> GetCurrentFrame() const;

    const Point_t<int32_t>& GetHotSpot() const { return m_HotSpot; }
    int32_t GetCurrentFrameIndex() const { return m_CurrentFrame; }

private:
    boost::shared_ptr<Image> m_Frames;
    Point_t<int32_t> m_HotSpot;
    int32_t m_FrameTime;
    int32_t m_Elapsed = 0;
    int32_t m_CurrentFrame = 0;
};

} // namespace Qor2
