#pragma once

// SDL's video subsystem, started only on a real display.
namespace Qor2::Platform {

// Starts the video subsystem; each success is paired with StopVideo. SDL's
// stand-ins for a display (its dummy and offscreen drivers) count only when
// SDL_VIDEODRIVER names them, as tests do: otherwise a machine without any
// display would run the game unseen. False, with the reason in the log, when
// there is no display.
bool StartVideo();
void StopVideo();

} // namespace Qor2::Platform
