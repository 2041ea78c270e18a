/*
 * Steps through an image's frames by elapsed time, wrapping to the first after the last.
 */
#include "engine/graphics/CustomCursor.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"

namespace Qor2 {

CustomCursor::CustomCursor(const boost::shared_ptr<Image>& frames, const Point_t<int32_t>& hotSpot, int32_t frameTimeMs)
    : m_Frames(frames)
    , m_HotSpot(hotSpot)
    , m_FrameTime(frameTimeMs)
{
}

bool CustomCursor::Update(int32_t elapsedMs)
{
    if (m_FrameTime <= 0)
        return false;
    m_Elapsed += elapsedMs;
    bool advanced = false;
    // A long gap can pass several frames: at 100 ms a frame, 250 ms advance two and leave 50 ms
    // for the next call.
    while (m_Elapsed >= m_FrameTime) {
        m_Elapsed -= m_FrameTime;
        const int32_t count = m_Frames ? m_Frames->GetFrameCount() : 0;
        // Without an image the count is 0 and the index stays 0.
        m_CurrentFrame = m_CurrentFrame + 1 < count ? m_CurrentFrame + 1 : 0;
        advanced = true;
    }
    return advanced;
}

void CustomCursor::Restart()
{
    m_CurrentFrame = 0;
    m_Elapsed = 0;
}

boost::shared_ptr<ImageFrame> CustomCursor::GetCurrentFrame() const
{
    if (!m_Frames)
        return {};
    return m_Frames->GetFrame(m_CurrentFrame);
}

} // namespace Qor2
