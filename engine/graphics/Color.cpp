/*
 * Converts colours between float channels and the packed ARGB word, with dirty telling when the
 * word lags behind.
 */
#include "engine/graphics/Color.h"

namespace Qor2 {

uint32_t ChannelToByte(float channel)
{
    // Adding 0.5 makes the later truncation round to nearest: 0.5 gives 128.0 and so 128. A NaN
    // ends up as 0 through the negated test.
    const float scaled = channel * 255.0f + 0.5f;
    // Clamp before converting: a float outside the int range has no defined conversion.
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<uint32_t>(scaled);
}

void Color::SetARGB(uint32_t argb)
{
    alpha = static_cast<float>(argb >> 24) / 255.0f;
    red = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    green = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    blue = static_cast<float>(argb & 0xFF) / 255.0f;
    packed = argb;
    dirty = false;
}

void Color::SetRGBKeepAlpha(uint32_t rgb)
{
    red = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    green = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    blue = static_cast<float>(rgb & 0xFF) / 255.0f;
    // Alpha is taken from the float, as the old word may be out of date.
    packed = (rgb & 0x00FFFFFFu) | (ChannelToByte(alpha) << 24);
    dirty = false;
}

void Color::UpdatePacked()
{
    if (!dirty)
        return;
    packed
        = (ChannelToByte(alpha) << 24) | (ChannelToByte(red) << 16) | (ChannelToByte(green) << 8) | ChannelToByte(blue);
    dirty = false;
}

} // namespace Qor2
