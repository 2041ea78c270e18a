#pragma once
#include <cstdint>

namespace Qor2 {
class Sprite;
}

// Whether the screen point lies on a pixel of the sprite's shown picture
// (mirrored as drawn) whose alpha is above the threshold (0 to 255). A
// sprite without a picture is never hit.
bool HitsOpaquePixel(const Qor2::Sprite& sprite, float x, float y, uint32_t alphaAbove);
