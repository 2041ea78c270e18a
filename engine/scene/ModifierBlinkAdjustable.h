#pragma once
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

// Swings its client sprite's alpha from a low to a high value over the rise
// time and back over the fall time, for as long as it lives.
class ModifierBlinkAdjustable : public Modifier {
public:
    ModifierBlinkAdjustable(int32_t riseTime, float lowValue, float highValue, int32_t fallTime);
    ~ModifierBlinkAdjustable() override;

    void Update(int32_t elapsedMs) override;
    // The value of each step comes from the time before it.
    void Apply(int32_t elapsedMs);

    // New rise and fall times, from the next phase on.
    void SetSwingTimes(int32_t riseTime, int32_t fallTime)
    {
        m_RiseTime = riseTime;
        m_FallTime = fallTime;
    }
    int32_t GetRiseTime() const { return m_RiseTime; }
    int32_t GetFallTime() const { return m_FallTime; }
    int32_t GetPhase() const { return m_Phase; }
    float GetCurrentValue() const { return m_CurrentValue; }

private:
    uint32_t PhaseLength(int32_t phase) const;

    uint32_t m_TimeInPhase = 0;
    uint32_t m_PhaseLength = 0;
    int32_t m_Phase = 0;
    float m_LowValue;
    float m_CurrentValue;
    float m_HighValue;
    int32_t m_RiseTime;
    int32_t m_FallTime;
};

} // namespace Qor2
