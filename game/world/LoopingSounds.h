#pragma once
#include <cstdint>
#include <string>

namespace Qor2 {
class SoundNode;
}

// The looping sounds of the restaurant, shared by name across the program:
// two customers eating start the eating loop once, and it stops only when
// both are done. Each name has one sound node and a count of the users that
// want it to run. The day's end forgets them all.
namespace LoopingSounds {

// One user more for the loop of that name (the sound of that name in the
// section); it starts unless it already plays or a cut-scene is skipped. An
// empty name or section, or a sound the section lacks, does nothing.
void Start(const std::string& name, const std::string& section);
// One user less; the last one stops the loop. A name without users, or
// never started, does nothing.
void Stop(const std::string& name);
// Every loop stops with force and every name is forgotten.
void StopAll();
// The loops that have users stop while the game is paused and start again
// on resuming.
void Pause();
void Resume();

// The users of the name; -1 when the name is unknown.
int32_t GetUsers(const std::string& name);
// The node that plays the loop of the name; null when the name is unknown.
Qor2::SoundNode* FindNode(const std::string& name);

} // namespace LoopingSounds
