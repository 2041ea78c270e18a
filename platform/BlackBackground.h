#pragma once

struct SDL_Window;

namespace Qor2::Platform {

// Makes black the window's background on the X server and paints its client
// area with it, so the window shows black until the first frame (and
// wherever the server repaints it). It draws nothing through SDL: a window
// surface taken now would stay with a window later made for OpenGL. Other
// desktops show nothing before the first frame anyway; there nothing is done.
void PaintBackgroundBlack(SDL_Window* window);

} // namespace Qor2::Platform
