#pragma once
#include <cstdint>

namespace Qor2 {

// A colour as four float channels (0..1) plus the packed ARGB word they make
// (alpha in the highest byte, blue in the lowest). Whoever changes a float
// channel directly sets dirty; readers of the word go through GetPacked.
struct Color {
    Color() = default;
    Color(float alpha, float red, float green, float blue)
        : alpha(alpha)
        , red(red)
        , green(green)
        , blue(blue)
    {
    }

    // All four channels and the word from an ARGB word.
    void SetARGB(uint32_t argb);
    // Red, green and blue from the low 24 bits; alpha stays.
    void SetRGBKeepAlpha(uint32_t rgb);
    // Recomputes the word when dirty: each channel rounded to 0..255.
    void UpdatePacked();
    uint32_t GetPacked()
    {
        UpdatePacked();
        return packed;
    }

    // The four channels; the cached word plays no part.
    bool operator==(const Color& other) const
    {
        return alpha == other.alpha && red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const Color& other) const { return !(*this == other); }
    bool IsOpaqueWhite() const { return alpha == 1.0f && red == 1.0f && green == 1.0f && blue == 1.0f; }

    float alpha = 1.0f;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    bool dirty = true;
    uint32_t packed = 0;
};

// A channel as a byte: c * 255 + 0.5 truncated, clamped to 0..255.
uint32_t ChannelToByte(float channel);

} // namespace Qor2
