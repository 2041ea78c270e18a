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

// While kept, the first successful start holds the subsystem until the
// keeping ends, so that the windows and queries of one run share one start
// of SDL's video (each start and stop costs a display connection).
void KeepVideoStarted(bool keep);

} // namespace Qor2::Platform
