#pragma once
#include <cstdint>

// Fades the playing music from its volume to the given one; nothing while
// sound is off or no music plays.
void FadeCurrentMusic(int32_t ms, float volume);
