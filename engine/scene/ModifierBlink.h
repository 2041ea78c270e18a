#pragma once
#include "engine/core/QorVector.h"
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

class GraphicsSettings;

// Alternates alpha in a four-phase cycle: fade from A to B, hold B, fade back
// to A, hold A; it ends back at A once the wanted cycles are done (below 1:
// never). It fades its targets, or its client's drawing state without any.
class ModifierBlink : public Modifier {
public:
    ModifierBlink(int32_t fadeToBTime, float alphaA, float alphaB, int32_t fadeToATime, int32_t holdBTime,
        int32_t holdATime, int32_t cyclesWanted);
    ~ModifierBlink() override;

    // Back at A.
    void Finish() override;
    void Update(int32_t elapsedMs) override;

    void ApplyAlpha(float alpha);
    void AddTarget(GraphicsSettings* target) { m_Targets.PushBack(target); }
    // Every entry of the target; a target that goes away must leave first.
    void RemoveTarget(const GraphicsSettings* target);
    float GetCurrentAlpha() const { return m_CurrentAlpha; }
    int32_t GetPhase() const { return m_Phase; }
    int32_t GetCyclesDone() const { return m_CyclesDone; }

private:
    uint32_t PhaseLength(int32_t phase) const;

    uint32_t m_Time = 0;
    uint32_t m_PhaseTime = 0;
    int32_t m_Phase = 0;
    float m_AlphaA;
    float m_AlphaB;
    float m_CurrentAlpha;
    int32_t m_FadeToBTime;
    int32_t m_FadeToATime;
    int32_t m_HoldBTime;
    int32_t m_HoldATime;
    int32_t m_CyclesDone = 0;
    int32_t m_CyclesWanted;
    QorVector<GraphicsSettings*> m_Targets;
};

} // namespace Qor2
