#include "engine/scene/ModifierFrame.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/Sprite.h"

namespace Qor2 {

ModifierFrame::ModifierFrame(const boost::shared_ptr<PropertyNode>& node)
    : ModifierFrame(100, -1, -1, -1, FRAME_FORWARD, false)
{
    ApplyProperties(node);
}

ModifierFrame::ModifierFrame(int32_t frameTime, int32_t loops, int32_t direction, bool pingPong)
    : ModifierFrame(frameTime, -1, -1, loops, direction, pingPong)
{
}

ModifierFrame::ModifierFrame(
    int32_t frameTime, int32_t startFrame, int32_t endFrame, int32_t loops, int32_t direction, bool pingPong)
    : m_Loops(loops)
    , m_FrameTime(frameTime)
    , m_StartFrame(startFrame)
    , m_EndFrame(endFrame)
    , m_Direction(direction)
    , m_PingPong(pingPong)
{
}

void ModifierFrame::ApplyProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (!node)
        return;
    if (node->HasProperty("loopcount"))
        m_Loops = StringToInt(node->GetPropertyString("loopcount"));
    if (node->HasProperty("frametime"))
        m_FrameTime = StringToInt(node->GetPropertyString("frametime"));
    m_Direction = node->GetPropertyChoice("framedirection", g_FrameDirectionNames, kFrameDirectionCount, m_Direction);
}

void ModifierFrame::Update(int32_t elapsedMs)
{
    Sprite* sprite = GetClient() ? GetClient()->GetRoles().sprite : nullptr;
    // Cancelled in a node's own list (where nothing else stops it), or with
    // nothing to show: the animation ends where it is.
    if (!sprite || IsCancelled()) {
        SetFinishedBit();
        return;
    }
    const int32_t start = m_StartFrame < 0 ? 0 : m_StartFrame;
    // A frame time of 0 or less could never be used up: the start frame
    // stays, not the end frame that Finish would show.
    if (m_FrameTime <= 0) {
        sprite->SetCurrentFrame(start);
        SetFinishedBit();
        return;
    }
    if (m_FirstStep) {
        sprite->SetCurrentFrame(start);
        m_FirstStep = false;
    }
    const int32_t last = sprite->GetFrameCount() - 1;
    const int32_t end = GetPassEnd(start, last);
    int32_t frame = sprite->GetCurrentFrame();
    m_Time += elapsedMs;
    if (m_Time < m_FrameTime) {
        sprite->SetCurrentFrame(frame);
        return;
    }
    for (;;) {
        m_Time -= m_FrameTime;
        if (frame == end) {
            if (m_Loops == 1) {
                Finish();
                return;
            }
            if (m_Loops > 0)
                --m_Loops;
            if (!m_PingPong) {
                frame = start;
            } else {
                std::swap(m_StartFrame, m_EndFrame);
                if (m_Direction == FRAME_FORWARD) {
                    m_Direction = FRAME_BACKWARD;
                    frame = frame == 0 ? last : frame - 1;
                } else {
                    m_Direction = FRAME_FORWARD;
                    frame = frame == last ? start : frame + 1;
                }
            }
        } else if (m_Direction == FRAME_FORWARD) {
            frame = frame >= last ? 0 : frame + 1;
        } else {
            frame = frame <= 0 ? last : frame - 1;
        }
        if (m_Time < m_FrameTime) {
            sprite->SetCurrentFrame(frame);
            return;
        }
    }
}

// Without an end frame a pass runs once round the picture: forward it ends
// on the last frame; backward from the start frame it ends on the frame after
// the start, as the last frame is the first one it reaches. A backward pass
// that ended on the last frame would turn round after a single step.
int32_t ModifierFrame::GetPassEnd(int32_t start, int32_t last) const
{
    if (m_EndFrame >= 0)
        return m_EndFrame;
    if (m_Direction == FRAME_BACKWARD && !m_PingPong)
        return start >= last ? 0 : start + 1;
    return last;
}

void ModifierFrame::Finish()
{
    SetFinishedBit();
    Sprite* sprite = dynamic_cast<Sprite*>(GetClient());
    if (!sprite)
        return;
    sprite->SetCurrentFrame(GetPassEnd(m_StartFrame < 0 ? 0 : m_StartFrame, sprite->GetFrameCount() - 1));
}

std::string ModifierFrame::ToStringList() const
{
    std::string text
        = Modifier::ToStringList() + "[" + IntToString(m_StartFrame) + " -> " + IntToString(m_EndFrame) + "]";
    if (m_Loops > 1)
        text += "x" + IntToString(m_Loops);
    else if (m_Loops < 0)
        text += " looped";
    return text + " " + g_FrameDirectionNames[m_Direction == FRAME_BACKWARD ? 1 : 0];
}

BaseObject* ModifierFrame::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new ModifierFrame(node);
}

} // namespace Qor2
