#pragma once
#include "engine/core/Factory.h"
#include "engine/scene/Modifier.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

class PropertyNode;

enum eFrameDirection : int32_t {
    FRAME_FORWARD = 0,
    FRAME_BACKWARD = 1,
};

// The direction words of data files and script animation tables, by value.
inline constexpr int32_t kFrameDirectionCount = 2;
inline constexpr const char* g_FrameDirectionNames[kFrameDirectionCount] = { "forward", "backward" };

// Steps its client sprite's frames, one every frame time, from a start frame
// to an end frame, for a number of passes; a ping-pong animation turns round
// at each end. The one modifier data files can name ("ModifierFrame").
class ModifierFrame : public Modifier {
public:
    // Endless, 100 ms per frame, forward over the whole picture; then the
    // node's keys.
    explicit ModifierFrame(const boost::shared_ptr<PropertyNode>& node);
    // Over the whole picture.
    ModifierFrame(int32_t frameTime, int32_t loops, int32_t direction, bool pingPong);
    ModifierFrame(
        int32_t frameTime, int32_t startFrame, int32_t endFrame, int32_t loops, int32_t direction, bool pingPong);

    // "loopcount", "frametime" and "framedirection", each only when present.
    void ApplyProperties(const boost::shared_ptr<PropertyNode>& node);

    // Shows the frame a pass ends on.
    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    int32_t GetLoops() const { return m_Loops; }
    int32_t GetFrameTime() const { return m_FrameTime; }
    void SetFrameTime(int32_t frameTime) { m_FrameTime = frameTime; }
    int32_t GetStartFrame() const { return m_StartFrame; }
    int32_t GetEndFrame() const { return m_EndFrame; }
    int32_t GetDirection() const { return m_Direction; }
    void SetDirection(int32_t direction) { m_Direction = direction; }
    bool IsPingPong() const { return m_PingPong; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    int32_t GetPassEnd(int32_t start, int32_t last) const;

    // 1 = the current pass is the last; 0 or less = forever.
    int32_t m_Loops;
    // 0 or less shows the start frame and finishes.
    int32_t m_FrameTime;
    // Below 0: frame 0.
    int32_t m_StartFrame;
    // Below 0: the last frame of the picture.
    int32_t m_EndFrame;
    int32_t m_Time = 0;
    int32_t m_Direction;
    bool m_PingPong;
    bool m_FirstStep = true;
};

} // namespace Qor2
