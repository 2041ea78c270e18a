#pragma once
#include <cstdint>
#include <string>

// The music of a restaurant day. Each restaurant's list in the constant
// "GAME_MUSIC" names its day music first, then the music its cut-scenes
// choose; every name is a stream of the section "music".

// Entry index of the restaurant's list; empty for a restaurant outside the
// career (index -1), a missing or short list, or an entry that is no text.
std::string FindRestaurantMusic(int32_t restaurant, int32_t index);

// The introductory restaurant plays "MUSIC_INTRO3" once. A career day plays
// the start sound "SOUND_START_GAME", then its day music loops, faded in
// from silence over the start sound's length and 500 ms; without a day
// music the current music goes on. Nothing happens without sound.
void StartDayMusic(int32_t gameMode, int32_t restaurant);

// Cross-fades to entry index of the restaurant's list (a cut-scene's music,
// or the day music again); an entry that is not there keeps the music.
void CrossFadeRestaurantMusic(int32_t restaurant, int32_t index);
