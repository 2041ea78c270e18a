#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class GameNode;
class Modifier;
class ParticleEffect;
class PropertyVector;
class Sprite;
} // namespace Qor2

// What the start-up scenes (splash, loading and title, intro cut-scene)
// share. Their data may lack a picture, blueprint or constant: each lookup
// reports the missing name once per run, as every scene's lookups do
// (SceneDataLookup.h), and the scene skips the step that needed it while
// keeping the chain's timing, so every start-up scene still reaches the next
// one.

// A new particle effect from the blueprint, or null after a log line.
Qor2::ParticleEffect* CreateStartupEffect(const std::string& name);
// The vector constant; null (after a log line) when missing or empty.
boost::shared_ptr<Qor2::PropertyVector> FindStartupVector(const std::string& name);
// The whole numbers of a vector constant (element values, or an element's
// "value"); empty after a log line when the constant is missing.
std::vector<int32_t> ReadStartupDurations(const std::string& name);
// Entry i of the durations, 0 ms when the vector is too short.
int32_t DurationAt(const std::vector<int32_t>& durations, size_t index);

// The sprite draws its shape as a filled, untextured area of the colour.
void FillShape(Qor2::Sprite& sprite, uint32_t argb);
inline void FillBlack(Qor2::Sprite& sprite)
{
    FillShape(sprite, 0xFF000000u);
}

// Steps appended to the end of a node's own modifier list: a blocking delay
// of a time, a blocking delay until another modifier has finished (none for
// no modifier), and a linear fade from the node's alpha when it starts.
Qor2::Modifier* AppendDelay(Qor2::GameNode& node, int32_t ms);
void AppendDelayUntil(Qor2::GameNode& node, Qor2::Modifier* modifier);
Qor2::Modifier* AppendFade(Qor2::GameNode& node, float alpha, int32_t ms, uint32_t options = 0);

// Plays the stream of section "music" once, without waiting for a sync
// point; a stream already playing is left alone by the sound manager.
void PlayStartupMusic(const std::string& name);
