/*
 * Finds a display mode for a full-screen game and works out how the game area then sits in the
 * back buffer. ChooseDisplayMode examines the adapters in turn, each adding at most one candidate,
 * and picks among the candidates; when there is none, the furthest step reached gives the error.
 * FitGameToMode turns the chosen and the wanted mode into a scale and an offset, from which the
 * bars, the game area and the one-to-one test are derived.
 */
#include "engine/graphics/DisplayFitting.h"

#include "platform/SoftDirect.h"

#include <algorithm>
#include <cmath>

namespace Qor2 {
namespace {

constexpr int32_t kMinimumTextureSide = 1024;

// How far the examination of adapters got; each level names the error that
// is reported when no adapter gets further.
enum FailureLevel : int32_t {
    kNoAdapter,
    kNoDesktopMode,
    kNoCapabilities,
    kTexturesTooSmall,
    // ExamineAdapter returns this even when it found a mode; success shows only in the candidates.
    kNoFittingMode,
};

// Indexed by FailureLevel, so both must stay in the same order.
constexpr int32_t kErrorOfLevel[] = { 7, 8, 9, 10, 11 };

// The bar covers every pixel the game does not reach; float rounding of the
// scale must not widen it by a whole pixel.
int32_t BarPixels(float offset, float scale)
{
    if (offset <= 0.0f || scale <= 0.0f)
        return 0;
    // The offset is in game units, so dividing by the scale gives back-buffer pixels: an 800 x 600
    // game on 1920 x 1080 has scale 0.5556 and offset 133.33, which makes bars of 240.
    return static_cast<int32_t>(std::ceil(static_cast<double>(offset) / scale - 0.001));
}

// The best mode of one adapter, measured against its desktop mode.
int32_t ExamineAdapter(
    const Platform::SoftDirect& direct, int32_t adapter, const DisplayMode& wanted, DisplayModeVector& candidates)
{
    Platform::DisplayMode desktop;
    if (!Platform::Succeeded(direct.GetAdapterDisplayMode(adapter, desktop)))
        return kNoDesktopMode;
    Platform::Capabilities caps;
    if (!Platform::Succeeded(direct.GetDeviceCaps(adapter, caps)))
        return kNoCapabilities;
    if (caps.maxTextureWidth < kMinimumTextureSide || caps.maxTextureHeight < kMinimumTextureSide)
        return kTexturesTooSmall;
    const DisplayMode reference(static_cast<int32_t>(desktop.format), desktop.width, desktop.height, adapter);
    DisplayModeVector modes;
    const int32_t count = direct.GetAdapterModeCount(adapter, desktop.format);
    for (int32_t i = 0; i < count; ++i) {
        Platform::DisplayMode mode;
        if (Platform::Succeeded(direct.EnumAdapterModes(adapter, desktop.format, i, mode)))
            modes.AddUnique(adapter, mode.width, mode.height, static_cast<int32_t>(mode.format));
    }
    DisplayMode best;
    if (SelectBestMode(modes, wanted, &reference, best))
        candidates.PushBack(best);
    return kNoFittingMode;
}

} // namespace

DisplayFit FitGameToMode(const DisplayMode& chosen, const DisplayMode& wanted)
{
    DisplayFit fit;
    // Without a size on both sides the plain fit stays, which also keeps zero out of the divisions
    // below.
    if (!chosen.HasSize() || !wanted.HasSize())
        return fit;
    // In double precision, so that the offset is the true one rounded once:
    // a click on the first pixel past a bar must not land a hair left of 0.
    double sx = static_cast<double>(wanted.width) / chosen.width;
    double sy = static_cast<double>(wanted.height) / chosen.height;
    const bool stretch = chosen.portrait == wanted.portrait && chosen.aspectClass == 0 && wanted.aspectClass == 0;
    // The larger ratio keeps the whole game visible, and the direction with the smaller one gets
    // the bars: for 800 x 600 on 1920 x 1080 it is max(0.4167, 0.5556).
    if (!stretch)
        sx = sy = std::max(sx, sy);
    fit.scale = Point_t<float>(static_cast<float>(sx), static_cast<float>(sy));
    fit.offset = Point_t<float>(static_cast<float>((chosen.width * sx - wanted.width) * 0.5),
        static_cast<float>((chosen.height * sy - wanted.height) * 0.5));
    return fit;
}

std::vector<Platform::Rect> LetterboxBars(const DisplayFit& fit, int32_t width, int32_t height)
{
    std::vector<Platform::Rect> bars;
    const int32_t barWidth = BarPixels(fit.offset.x, fit.scale.x);
    if (barWidth > 0) {
        bars.push_back({ 0, 0, barWidth, height });
        bars.push_back({ width - barWidth, 0, width, height });
    }
    const int32_t barHeight = BarPixels(fit.offset.y, fit.scale.y);
    // These bars span only the columns between the side bars, so no pixel is covered twice.
    if (barHeight > 0 && width - barWidth > 0) {
        bars.push_back({ barWidth, 0, width - barWidth, barHeight });
        bars.push_back({ barWidth, height - barHeight, width - barWidth, height });
    }
    return bars;
}

Platform::Rect FittedGameArea(const DisplayFit& fit, int32_t width, int32_t height)
{
    // A bar takes at most half the side, so the rectangle's edges cannot cross.
    const int32_t barWidth = std::min(BarPixels(fit.offset.x, fit.scale.x), width / 2);
    const int32_t barHeight = std::min(BarPixels(fit.offset.y, fit.scale.y), height / 2);
    return Platform::Rect { barWidth, barHeight, width - barWidth, height - barHeight };
}

bool PutsPixelsOneToOne(const DisplayFit& fit)
{
    return fit.scale.x == 1.0f && fit.scale.y == 1.0f && std::floor(fit.offset.x) == fit.offset.x
        && std::floor(fit.offset.y) == fit.offset.y;
}

int32_t ChooseDisplayMode(const Platform::SoftDirect& direct, int32_t windowAdapter, int32_t gameWidth,
    int32_t gameHeight, DisplayMode& chosen)
{
    const int32_t adapterCount = direct.GetAdapterCount();
    int32_t wantedAdapter = windowAdapter >= 0 && windowAdapter < adapterCount ? windowAdapter : 0;
    int32_t first = 0;
    int32_t last = adapterCount - 1;
    if (chosen.adapter >= 0) {
        wantedAdapter = first = last = chosen.adapter;
        // An adapter number past the end leaves an empty range, so nothing is examined and the
        // result is error 7.
        if (chosen.adapter >= adapterCount)
            last = first - 1;
    }
    const DisplayMode wanted(DisplayMode::kAnyFormat, gameWidth, gameHeight, wantedAdapter);

    int32_t level = kNoAdapter;
    DisplayModeVector candidates;
    for (int32_t adapter = first; adapter <= last; ++adapter)
        level = std::max(level, ExamineAdapter(direct, adapter, wanted, candidates));

    DisplayMode best;
    // No reference here: each candidate was already measured against its own desktop mode, and now
    // the wanted adapter is compared first. On failure chosen stays as it was.
    if (!SelectBestMode(candidates, wanted, nullptr, best))
        return kErrorOfLevel[level];
    chosen = best;
    return 0;
}

} // namespace Qor2
