/*
 * Places a new particle effect beside a node and can run an effect ahead of time.
 */
#include "game/script/ParticlePlacement.h"

#include "engine/media/ParticleEffect.h"
#include "game/shell/FactoryObjects.h"

namespace {

constexpr int32_t kInitialTimeStepMs = 25;

} // namespace

Qor2::ParticleEffect* AddParticleEffectAfter(Qor2::GameNode& node, const std::string& blueprint)
{
    // Tested before the effect is created, so this exit has nothing to release.
    if (!node.GetParent()) {
        Qor2::DebugPrintf("addParticleEffectAfter: the node has no parent; no effect is placed.\n");
        return nullptr;
    }
    auto* effect = CreateBlueprintOf<Qor2::ParticleEffect>(blueprint);
    if (!effect)
        return nullptr;
    Qor2::GameNode::MoveInFrontOf(effect, &node);
    return effect;
}

void AddInitialTime(Qor2::ParticleEffect& effect, int32_t ms)
{
    if (ms < 1)
        return;
    // Rounds up to whole steps: 60 ms gives (60 + 24) / 25 = 3 steps, so the effect runs 75 ms
    // ahead.
    const int32_t steps = (ms + kInitialTimeStepMs - 1) / kInitialTimeStepMs;
    for (int32_t i = 0; i < steps; ++i)
        effect.Update(kInitialTimeStepMs);
}
