/*
 * Checks how a row of pixels is narrowed to those that sample visible texels. MakeTaps builds the
 * texel pair of each pixel, LayOut takes those pairs with their column range, and Narrow then
 * answers for each extent tried. A brute-force test of every pixel decides what the answer should
 * be.
 */
#include "platform/SoftVisiblePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Qor2::Platform::SoftSurface;
using Qor2::Platform::Raster::VisiblePixels;

constexpr int kTextureWidth = 12;

// Clamped taps of a row of `count` pixels spread over the texture at the
// given scale, forwards or turned, filtered (two texels) or not.
struct Taps {
    std::vector<int> lowest, highest;
    // Both start at the opposite end of the texture, so the first tap replaces them through min
    // and max.
    int firstColumn = kTextureWidth, lastColumn = 0;
};

Taps MakeTaps(int count, double texelsPerPixel, double start, bool turned, bool linear)
{
    Taps taps;
    for (int i = 0; i < count; ++i) {
        // With start -4 and scale 1, pixels 0 to 4 all clamp to texel 0 and pixels 15 to 19 to
        // texel 11, so edge texels repeat.
        const double u = turned ? start - i * texelsPerPixel : start + i * texelsPerPixel;
        const int texel = std::clamp(int(std::floor(u)), 0, kTextureWidth - 1);
        taps.lowest.push_back(texel);
        taps.highest.push_back(linear ? std::min(texel + 1, kTextureWidth - 1) : texel);
        taps.firstColumn = std::min(taps.firstColumn, texel);
        taps.lastColumn = std::max(taps.lastColumn, taps.highest.back());
    }
    return taps;
}

// Every visible extent of the texture's row, also empty ones and ones
// reaching past its edges, must give exactly the pixels whose texels meet it.
TEST(SoftVisiblePixelsTest, RowsKeepExactlyThePixelsThatReachVisibleTexels)
{
    struct Spread {
        int count;
        double texelsPerPixel, start;
    };
    const Spread spreads[] = { { 12, 1.0, 0.0 }, { 12, 1.0, 11.0 }, { 22, 0.55, 0.2 }, { 7, 1.8, 0.4 }, { 4, 3.0, 0.0 },
        { 20, 1.0, -4.0 }, { 9, 0.25, 3.1 }, { 1, 1.0, 5.0 } };
    // One object serves all spreads, so each LayOut must fully replace the one before, even when a
    // shorter row follows a longer one.
    VisiblePixels visiblePixels;
    for (const Spread& spread : spreads) {
        for (const bool turned : { false, true }) {
            for (const bool linear : { false, true }) {
                // Mirrors the start: 0.2 becomes 10.8, and the texels then fall from pixel to
                // pixel.
                const double start = turned ? kTextureWidth - 1 - spread.start : spread.start;
                const Taps taps = MakeTaps(spread.count, spread.texelsPerPixel, start, turned, linear);
                visiblePixels.LayOut(
                    taps.lowest.data(), taps.highest.data(), spread.count, taps.firstColumn, taps.lastColumn);
                for (int first = -1; first <= kTextureWidth + 1; ++first) {
                    for (int end = first; end <= kTextureWidth + 1; ++end) {
                        // Negative on purpose: a Narrow that leaves them unset fails the range
                        // checks below.
                        int from = -1;
                        int to = -1;
                        visiblePixels.Narrow(SoftSurface::RowExtent { int16_t(first), int16_t(end) }, from, to);
                        ASSERT_LE(0, from);
                        ASSERT_LE(from, to);
                        ASSERT_LE(to, spread.count);
                        for (int i = 0; i < spread.count; ++i) {
                            // The extent includes first but not end: a filtered pair 4 and 5 meets
                            // extent 5 to 6, while an unfiltered texel 4 does not.
                            const bool reaches = taps.highest[i] >= first && taps.lowest[i] < end;
                            ASSERT_EQ(reaches, i >= from && i < to)
                                << "pixel " << i << " of " << spread.count << " at " << spread.texelsPerPixel
                                << " texels a pixel" << (turned ? ", turned" : "") << (linear ? ", filtered" : "")
                                << ", visible texels " << first << " to " << end;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
