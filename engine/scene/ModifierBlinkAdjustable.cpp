/*
 * Swings the client's alpha between two values, with the time gathered so far choosing the phase
 * and the point within it. Update hands over to Apply, which writes the value before adding the
 * new step, so the first value ignores that step's time. A client without a drawing state gets no
 * alpha, but the phases still advance.
 */
#include "engine/scene/ModifierBlinkAdjustable.h"

#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {
namespace {

enum eBlinkPhase : int32_t { PHASE_START = 0, PHASE_RISE = 1, PHASE_TOP = 2, PHASE_FALL = 3 };

} // namespace

ModifierBlinkAdjustable::ModifierBlinkAdjustable(int32_t riseTime, float lowValue, float highValue, int32_t fallTime)
    : m_LowValue(lowValue)
    , m_CurrentValue(lowValue)
    , m_HighValue(highValue)
    , m_RiseTime(riseTime)
    , m_FallTime(fallTime)
{
}

ModifierBlinkAdjustable::~ModifierBlinkAdjustable() = default;

void ModifierBlinkAdjustable::Update(int32_t elapsedMs)
{
    Apply(elapsedMs);
}

uint32_t ModifierBlinkAdjustable::PhaseLength(int32_t phase) const
{
    // A negative time counts as none: as an unsigned length it would hold a
    // phase for weeks.
    if (phase == PHASE_RISE)
        return m_RiseTime > 0 ? static_cast<uint32_t>(m_RiseTime) : 0u;
    if (phase == PHASE_FALL)
        return m_FallTime > 0 ? static_cast<uint32_t>(m_FallTime) : 0u;
    // The start and top phases have no length, so the loop in Apply passes straight through them
    // and stops only in a rise or a fall.
    return 0u;
}

void ModifierBlinkAdjustable::Apply(int32_t elapsedMs)
{
    GraphicsSettings* settings = dynamic_cast<GraphicsSettings*>(GetClient());
    if (PhaseLength(PHASE_RISE) == 0 && PhaseLength(PHASE_FALL) == 0) {
        // A cycle of no length would never let the phase loop end.
        m_CurrentValue = m_LowValue;
        if (settings)
            settings->SetAlpha(m_CurrentValue);
        SetFinishedBit();
        return;
    }
    while (m_TimeInPhase >= m_PhaseLength) {
        m_TimeInPhase -= m_PhaseLength;
        m_Phase = (m_Phase + 1) % 4;
        m_PhaseLength = PhaseLength(m_Phase);
    }
    // The loop ends with m_TimeInPhase below m_PhaseLength, so the divisor is above 0. At 50 ms of
    // a 200 ms rise from 0.2 to 1.0 the value is 0.2 + 0.8 * 0.25 = 0.4.
    const float fraction = static_cast<float>(m_TimeInPhase) / static_cast<float>(m_PhaseLength);
    if (m_Phase == PHASE_RISE)
        m_CurrentValue = m_LowValue + (m_HighValue - m_LowValue) * fraction;
    else
        m_CurrentValue = m_HighValue + (m_LowValue - m_HighValue) * fraction;
    if (settings)
        settings->SetAlpha(m_CurrentValue);
    if (elapsedMs > 0)
        m_TimeInPhase += static_cast<uint32_t>(elapsedMs);
}

} // namespace Qor2
