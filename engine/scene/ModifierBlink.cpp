/*
 * Drives alpha through a repeating cycle of two fades and two holds. Update first moves the phase
 * on by the time already gathered, writes the alpha for that point, and only then adds the new
 * step, so the first call shows the starting alpha whatever its elapsed time. ApplyAlpha writes to
 * the listed targets, or to the client when the list is empty.
 */
#include "engine/scene/ModifierBlink.h"

#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {

ModifierBlink::ModifierBlink(int32_t fadeToBTime, float alphaA, float alphaB, int32_t fadeToATime, int32_t holdBTime,
    int32_t holdATime, int32_t cyclesWanted)
    : m_AlphaA(alphaA)
    , m_AlphaB(alphaB)
    , m_CurrentAlpha(alphaA)
    , m_FadeToBTime(fadeToBTime)
    , m_FadeToATime(fadeToATime)
    , m_HoldBTime(holdBTime)
    , m_HoldATime(holdATime)
    , m_CyclesWanted(cyclesWanted)
{
}

ModifierBlink::~ModifierBlink() = default;

uint32_t ModifierBlink::PhaseLength(int32_t phase) const
{
    switch (phase) {
    case 1:
        return static_cast<uint32_t>(m_FadeToBTime);
    case 2:
        return static_cast<uint32_t>(m_HoldBTime);
    case 3:
        return static_cast<uint32_t>(m_FadeToATime);
    default:
        return static_cast<uint32_t>(m_HoldATime);
    }
}

void ModifierBlink::Update(int32_t elapsedMs)
{
    // A cycle of no length would turn for ever within one step.
    if (m_FadeToBTime == 0 && m_FadeToATime == 0 && m_HoldBTime == 0 && m_HoldATime == 0) {
        m_CurrentAlpha = m_AlphaA;
        Finish();
        return;
    }
    // Time left over is carried on: 130 ms in a 100 ms fade puts the next phase at 30 ms. Both
    // counters start at 0, so the first call leaves phase 0 at once and begins the fade to B.
    // Phases of length 0 are skipped, which keeps the division below from dividing by 0.
    while (m_Time >= m_PhaseTime) {
        m_Time -= m_PhaseTime;
        m_Phase = (m_Phase + 1) % 4;
        m_PhaseTime = PhaseLength(m_Phase);
        // A cycle counts as done on entering hold A, so the last cycle ends without that hold.
        if (m_Phase == 0)
            ++m_CyclesDone;
    }
    if (m_CyclesWanted < 1 || m_CyclesDone < m_CyclesWanted) {
        const float t = static_cast<float>(m_Time) / static_cast<float>(m_PhaseTime);
        switch (m_Phase) {
        case 0:
            m_CurrentAlpha = m_AlphaA;
            break;
        case 1:
            m_CurrentAlpha = m_AlphaA + (m_AlphaB - m_AlphaA) * t;
            break;
        case 2:
            m_CurrentAlpha = m_AlphaB;
            break;
        default:
            m_CurrentAlpha = m_AlphaB + (m_AlphaA - m_AlphaB) * t;
            break;
        }
        ApplyAlpha(m_CurrentAlpha);
    } else {
        m_CurrentAlpha = m_AlphaA;
        Finish();
    }
    // A clock that stepped back counts as no time at all.
    if (elapsedMs > 0)
        m_Time += static_cast<uint32_t>(elapsedMs);
}

void ModifierBlink::Finish()
{
    SetFinishedBit();
    ApplyAlpha(m_AlphaA);
}

void ModifierBlink::ApplyAlpha(float alpha)
{
    if (!m_Targets.IsEmpty()) {
        for (GraphicsSettings* target : m_Targets)
            target->SetAlpha(alpha);
        return;
    }
    if (GraphicsSettings* settings = dynamic_cast<GraphicsSettings*>(GetClient()))
        settings->SetAlpha(alpha);
}

void ModifierBlink::RemoveTarget(const GraphicsSettings* target)
{
    // Going backwards keeps the indexes still to be visited valid after an erase, and duplicates
    // go too.
    for (int32_t i = m_Targets.Size() - 1; i >= 0; --i) {
        if (m_Targets[i] == target)
            m_Targets.EraseAt(i);
    }
}

} // namespace Qor2
