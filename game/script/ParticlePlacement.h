#pragma once
#include <cstdint>
#include <string>

namespace Qor2 {
class GameNode;
class ParticleEffect;
} // namespace Qor2

// Particle effects a day script places beside its nodes.

// A new effect of the named blueprint, drawn just above the node (its next
// sibling), not started. Null, with the tree untouched, when the blueprint
// is missing or makes no particle effect (what it made is released), or the
// node has no parent.
Qor2::ParticleEffect* AddParticleEffectAfter(Qor2::GameNode& node, const std::string& blueprint);

// Runs the effect ahead in steps of 25 ms, by at least ms; nothing below 1.
void AddInitialTime(Qor2::ParticleEffect& effect, int32_t ms);
