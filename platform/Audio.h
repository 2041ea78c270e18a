#pragma once
#include "platform/AudioMixer.h"

#include <cstdint>

// The process-wide mixer and the sound device that plays it.
namespace Qor2::Platform {

// Creates the mixer and opens the default sound device at the rate, 16-bit
// stereo. False, with nothing started, when there is no device; the game
// then runs silent. With manual output no device is opened and whoever
// holds the mixer calls Render (tests do).
bool StartAudio(int32_t outputRate, int32_t channelCount);
// Closes the device, then drops the mixer and everything it plays.
void StopAudio();
// Null while the audio is not started.
AudioMixer* GetAudioMixer();

// Returns the previous choice.
bool SetManualAudioOutput(bool manual);

} // namespace Qor2::Platform
