#pragma once
#include "engine/scene/ModifierLocation.h"

#include <cstdint>

namespace Qor2 {

// Moves its client from a fixed start to a target in 700 ms, fast at first
// and slowing down; the step after the time is up puts it exactly on the
// target and finishes.
class ModifierLocationLineDecay : public ModifierLocation {
public:
    ModifierLocationLineDecay(float startX, float startY, float targetX, float targetY);

    void Update(int32_t elapsedMs) override;
    void Apply(int32_t elapsedMs);

    static constexpr int32_t kDuration = 700;

private:
    float m_TargetX;
    float m_TargetY;
    int32_t m_Elapsed = 0;
    int32_t m_Duration = kDuration;
    bool m_Done = false;
    float m_StartX;
    float m_StartY;
};

} // namespace Qor2
