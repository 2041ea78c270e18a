#pragma once

namespace Qor2 {

// True while the sound manager has the mixer running. Every sound operation
// tests it first and does nothing without it, so the game runs silent when
// there is no sound device.
extern bool g_SoundEnabled;

} // namespace Qor2
