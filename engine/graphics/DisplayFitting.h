#pragma once
#include "engine/graphics/DisplayMode.h"
#include "engine/graphics/Point.h"
#include "platform/SoftDeviceTypes.h"

#include <cstdint>
#include <vector>

namespace Qor2 {

namespace Platform {
class SoftDirect;
} // namespace Platform

// How the game area sits in the back buffer: back-buffer pixel p shows game
// point p * scale - offset.
struct DisplayFit {
    Point_t<float> scale { 1.0f, 1.0f };
    Point_t<float> offset { 0.0f, 0.0f };
};

// The fit of a game of the wanted mode's size in full screen on the chosen
// mode: stretched when both are of aspect class 0 and alike in orientation,
// otherwise scaled uniformly and centred between bars.
DisplayFit FitGameToMode(const DisplayMode& chosen, const DisplayMode& wanted);

// The black bars around the centred game on a back buffer of width x height:
// left and right, then top and bottom; none when the game fills it.
std::vector<Platform::Rect> LetterboxBars(const DisplayFit& fit, int32_t width, int32_t height);
// The pixels between those bars.
Platform::Rect FittedGameArea(const DisplayFit& fit, int32_t width, int32_t height);
// Unscaled, at a whole pixel: every game pixel falls on one back-buffer
// pixel.
bool PutsPixelsOneToOne(const DisplayFit& fit);

// Picks the adapter and its display mode for a game of gameWidth x
// gameHeight: the adapter showing the window (windowAdapter, -1 when unknown)
// is preferred, and once a mode was chosen (chosen.adapter >= 0) only its
// adapter is examined again. Returns 0 with the new choice in chosen, or the
// renderer error of how far the best adapter got: 7 no adapter, 8 no desktop
// mode, 9 no capabilities, 10 textures below 1024 x 1024, 11 no mode fits.
int32_t ChooseDisplayMode(const Platform::SoftDirect& direct, int32_t windowAdapter, int32_t gameWidth,
    int32_t gameHeight, DisplayMode& chosen);

} // namespace Qor2
