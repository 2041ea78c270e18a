/*
 * Eases a position towards a target on its own clock; the inherited timer is not advanced, and a
 * done flag delays the finish to the step after time runs out.
 */
#include "engine/scene/ModifierLocationLineDecay.h"

namespace Qor2 {

ModifierLocationLineDecay::ModifierLocationLineDecay(float startX, float startY, float targetX, float targetY)
    : ModifierLocation(startX, startY, kDuration)
    , m_TargetX(targetX)
    , m_TargetY(targetY)
    , m_StartX(startX)
    , m_StartY(startY)
{
}

void ModifierLocationLineDecay::Update(int32_t elapsedMs)
{
    Apply(elapsedMs);
}

void ModifierLocationLineDecay::Apply(int32_t elapsedMs)
{
    if (m_Done) {
        SetFinishedBit();
        MoveTo(m_TargetX, m_TargetY);
        return;
    }
    // Uses the time before this step is added, so the first step shows the start. At t = 0.5 the
    // curve has already covered about 85% of the way.
    const float t = static_cast<float>(m_Elapsed) / static_cast<float>(m_Duration);
    // Reaches 0.998 at t = 1; the last step snaps to the target.
    const float eased = static_cast<float>(
        static_cast<double>(1.205f) - 1.0 / (4.0 * static_cast<double>(t) + static_cast<double>(0.83f)));
    MoveTo(m_StartX + (m_TargetX - m_StartX) * eased, m_StartY + (m_TargetY - m_StartY) * eased);
    if (elapsedMs > 0)
        m_Elapsed += elapsedMs;
    if (m_Elapsed >= m_Duration) {
        m_Elapsed = m_Duration;
        m_Done = true;
    }
}

} // namespace Qor2
