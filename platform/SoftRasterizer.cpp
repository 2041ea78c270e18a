#include "platform/SoftRasterizer.h"

#include "platform/SoftPixelVectors.h"
#include "platform/SoftSampler.h"
#include "platform/SoftVisiblePixels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Qor2::Platform::Raster {
namespace {

// Vertices snap to 1/256 of a pixel; edge tests are then exact integers, which
// is what makes shared edges cover each pixel once.
constexpr int kSubBits = 8;
constexpr int64_t kSub = 1 << kSubBits;
constexpr float kCoordinateLimit = float(1 << 21);

// Rounded half away from zero without a library call per vertex: a float
// times 256, plus or minus a half, is exact in a double, so truncating it
// rounds as llround does. The clamp's order sends a NaN to a bound.
int64_t Snap(float value)
{
    const double scaled = double(std::min(kCoordinateLimit, std::max(-kCoordinateLimit, value))) * kSub;
    return static_cast<int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    return -FloorDiv(-a, b);
}

bool NeedsTexture(const PixelSetup& setup)
{
    return setup.color != Combine::Diffuse || setup.alpha != Combine::Diffuse;
}

template <Combine C> inline uint32_t CombineGroup(uint32_t t, uint32_t d, int shift)
{
    if constexpr (C == Combine::Texture)
        return Channel(t, shift);
    else if constexpr (C == Combine::Diffuse)
        return Channel(d, shift);
    else
        return Mul255(Channel(t, shift), Channel(d, shift));
}

template <Combine C> inline uint32_t Pick(uint32_t t, uint32_t d, uint32_t m)
{
    if constexpr (C == Combine::Texture)
        return t;
    else if constexpr (C == Combine::Diffuse)
        return d;
    else
        return m;
}

template <Combine C, Combine A>
void CombineSpanT(uint32_t* out, const uint32_t* texels, const uint32_t* diffuse, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t modulated[4];
        if constexpr (C == Combine::Modulate || A == Combine::Modulate)
            Vectors::Store(modulated, Vectors::Multiply4(Vectors::Load(texels + i), Vectors::Load(diffuse + i)));
        for (int j = 0; j < 4; ++j) {
            uint32_t t = texels[i + j];
            uint32_t d = diffuse[i + j];
            out[i + j] = (Pick<C>(t, d, modulated[j]) & 0xFFFFFF) | (Pick<A>(t, d, modulated[j]) & 0xFF000000);
        }
    }
    for (; i < count; ++i) {
        uint32_t t = texels[i];
        uint32_t d = diffuse[i];
        out[i] = CombineGroup<C>(t, d, 0) | CombineGroup<C>(t, d, 8) << 8 | CombineGroup<C>(t, d, 16) << 16
            | CombineGroup<A>(t, d, 24) << 24;
    }
}

template <Combine C>
void CombineSpanAlpha(Combine alpha, uint32_t* out, const uint32_t* texels, const uint32_t* diffuse, int count)
{
    switch (alpha) {
    case Combine::Texture:
        return CombineSpanT<C, Combine::Texture>(out, texels, diffuse, count);
    case Combine::Diffuse:
        return CombineSpanT<C, Combine::Diffuse>(out, texels, diffuse, count);
    case Combine::Modulate:
        return CombineSpanT<C, Combine::Modulate>(out, texels, diffuse, count);
    }
}

void CombineSpan(const PixelSetup& setup, uint32_t* out, const uint32_t* texels, const uint32_t* diffuse, int count)
{
    switch (setup.color) {
    case Combine::Texture:
        return CombineSpanAlpha<Combine::Texture>(setup.alpha, out, texels, diffuse, count);
    case Combine::Diffuse:
        return CombineSpanAlpha<Combine::Diffuse>(setup.alpha, out, texels, diffuse, count);
    case Combine::Modulate:
        return CombineSpanAlpha<Combine::Modulate>(setup.alpha, out, texels, diffuse, count);
    }
}

// The texels with their alpha times alpha, and either their own colour or
// the given one.
template <bool TexelColor>
void ModulateAlpha(uint32_t* out, const uint32_t* texels, uint32_t rgb, uint32_t alpha, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t t = texels[i];
        out[i] = (TexelColor ? t & 0xFFFFFF : rgb) | Mul255(t >> 24, alpha) << 24;
    }
}

// CombineSpan where every pixel has the same diffuse colour, as in a
// rectangle. Faded pictures (their colour modulated by white) and text (the
// colour's own) only need their alpha worked out.
void CombineWithColor(
    const PixelSetup& setup, uint32_t* out, const uint32_t* texels, const uint32_t* diffuse, uint32_t color, int count)
{
    const bool texelColor
        = setup.color == Combine::Texture || (setup.color == Combine::Modulate && (color & 0xFFFFFF) == 0xFFFFFF);
    if (setup.alpha != Combine::Modulate || !(texelColor || setup.color == Combine::Diffuse)) {
        CombineSpan(setup, out, texels, diffuse, count);
        return;
    }
    if (texelColor)
        ModulateAlpha<true>(out, texels, 0, color >> 24, count);
    else
        ModulateAlpha<false>(out, texels, color & 0xFFFFFF, color >> 24, count);
}

// Whether the texture stage passes the texels on unchanged for a vertex
// colour (modulating by opaque white changes nothing).
bool IsPlainTexture(const PixelSetup& setup, uint32_t color)
{
    return (setup.color == Combine::Modulate || setup.color == Combine::Texture)
        && (setup.alpha == Combine::Modulate || setup.alpha == Combine::Texture)
        && (color == 0xFFFFFFFF || (setup.color == Combine::Texture && setup.alpha == Combine::Texture));
}

SoftSurface::RowExtent Union(SoftSurface::RowExtent a, SoftSurface::RowExtent b)
{
    if (a.first == a.end)
        return b;
    if (b.first == b.end)
        return a;
    return SoftSurface::RowExtent { std::min(a.first, b.first), std::max(a.end, b.end) };
}

// The pixels copied with the given bits set.
void CopyWithBits(uint32_t* dest, const uint32_t* source, int count, uint32_t bits)
{
    for (int i = 0; i < count; ++i)
        dest[i] = source[i] | bits;
}

// The pixels of a mirrored run, read from its first pixel backwards, copied
// with the given bits set.
void CopyMirroredWithBits(uint32_t* dest, const uint32_t* source, int count, uint32_t bits)
{
    for (int i = 0; i < count; ++i)
        dest[i] = source[-i] | bits;
}

// Asks for the cache lines of a span ahead of its use: for writing (the
// target's pixels) or for reading (texels). Most rows of a sprite lie on
// four lines or fewer: those are asked for without a loop, whose end would
// come at a different step for each span and be guessed wrong.
template <int ForWriting> void PrefetchSpan(const uint32_t* pixels, int count)
{
    constexpr int kLinePixels = 16;
    __builtin_prefetch(pixels, ForWriting);
    __builtin_prefetch(pixels + std::min(kLinePixels, count - 1), ForWriting);
    __builtin_prefetch(pixels + std::min(2 * kLinePixels, count - 1), ForWriting);
    __builtin_prefetch(pixels + count - 1, ForWriting);
    for (int i = 3 * kLinePixels; i < count - 1; i += kLinePixels)
        __builtin_prefetch(pixels + i, ForWriting);
}

// Per-thread scratch rows, so that drawing allocates only when a row grows.
struct Scratch {
    std::vector<uint32_t> texels, diffuse, source, blendedRow;
    std::vector<int> firstTexel, secondTexel;
    std::vector<uint32_t> weight;
    std::vector<uint16_t> spreadWeights;
    std::vector<uint8_t> neighbours;
    std::vector<float> u, v;
    // The texel rows of each pixel row of a rectangle.
    std::vector<int> firstRow, secondRow;
    std::vector<uint32_t> rowWeight;
    std::vector<float> rowV;
    VisiblePixels visiblePixels;

    void ReserveRows(int count)
    {
        size_t size = static_cast<size_t>(count);
        if (firstRow.size() < size) {
            firstRow.resize(size);
            secondRow.resize(size);
            rowWeight.resize(size);
            rowV.resize(size);
        }
    }

    void Reserve(int count)
    {
        size_t size = static_cast<size_t>(count);
        if (texels.size() < size) {
            texels.resize(size);
            diffuse.resize(size);
            source.resize(size);
            firstTexel.resize(size);
            secondTexel.resize(size);
            weight.resize(size);
            spreadWeights.resize(4 * size);
            neighbours.resize(size / 4 + 1);
            u.resize(size);
            v.resize(size);
        }
    }
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

uint32_t PackColor(float r, float g, float b, float a)
{
    auto channel = [](float value) { return static_cast<uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); };
    return channel(b) | channel(g) << 8 | channel(r) << 16 | channel(a) << 24;
}

// A value interpolated linearly over the triangle: value = base + dx * x + dy * y.
struct Plane {
    double base = 0;
    double dx = 0;
    double dy = 0;
    double At(double x, double y) const { return base + dx * x + dy * y; }
};

Plane MakePlane(const double x[3], const double y[3], double det, float a0, float a1, float a2)
{
    double d1 = double(a1) - a0;
    double d2 = double(a2) - a0;
    Plane plane;
    plane.dx = (d1 * (y[2] - y[0]) - d2 * (y[1] - y[0])) / det;
    plane.dy = (d2 * (x[1] - x[0]) - d1 * (x[2] - x[0])) / det;
    plane.base = a0 - plane.dx * x[0] - plane.dy * y[0];
    return plane;
}

bool UseLinear(const PixelSetup& setup, double texelsPerPixel)
{
    TextureFilter filter = texelsPerPixel > 1.0 + 1e-6 ? setup.minFilter : setup.magFilter;
    return filter == TextureFilter::Linear;
}

// The texture coordinates of count pixels along one axis of a rectangle,
// from pixel first on (the coordinate is start at origin and grows by step a
// pixel), handed to the sampler's taps for that axis.
template <class Taps>
void TapAxis(float* coordinates, int count, double start, double step, int first, double origin, Taps taps)
{
    for (int i = 0; i < count; ++i)
        coordinates[i] = float(start + step * (first + i - origin));
    taps(coordinates, count);
}

struct Edge {
    int64_t dx = 0;
    int64_t dy = 0;
    int64_t ax = 0;
    int64_t ay = 0;
    int64_t bias = 0;
};

// Narrows [left, right] to the pixels of row py on the inner side of the edge.
void ClipToEdge(const Edge& edge, int64_t py, int64_t& left, int64_t& right)
{
    int64_t c = edge.dx * (py * kSub - edge.ay) + edge.dy * edge.ax + edge.bias;
    if (edge.dy > 0) {
        right = std::min(right, FloorDiv(c, edge.dy * kSub));
    } else if (edge.dy < 0) {
        left = std::max(left, CeilDiv(-c, -edge.dy * kSub));
    } else if (c < 0) {
        right = left - 1;
    }
}

} // namespace

void DrawTriangle(
    const Target& target, const PixelSetup& setup, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
{
    const ScreenVertex* v[3] = { &a, &b, &c };
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = Snap(v[i]->x);
        Y[i] = Snap(v[i]->y);
    }
    int64_t det = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (det == 0)
        return;
    if (det < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        det = -det;
    }
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        Edge& edge = edges[i];
        edge.dx = X[j] - X[i];
        edge.dy = Y[j] - Y[i];
        edge.ax = X[i];
        edge.ay = Y[i];
        bool topLeft = edge.dy < 0 || (edge.dy == 0 && edge.dx > 0);
        edge.bias = topLeft ? 0 : -1;
    }
    int64_t top = std::max<int64_t>(CeilDiv(std::min({ Y[0], Y[1], Y[2] }), kSub), target.clip.top);
    int64_t bottom = std::min<int64_t>(FloorDiv(std::max({ Y[0], Y[1], Y[2] }), kSub), target.clip.bottom - 1);
    if (top > bottom)
        return;

    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = double(X[i]) / kSub;
        y[i] = double(Y[i]) / kSub;
    }
    double fdet = double(det) / (kSub * kSub);
    bool flat = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    Plane color[4];
    for (int shift = 0, k = 0; shift < 32; shift += 8, ++k)
        color[k] = MakePlane(x, y, fdet, float(Channel(v[0]->color, shift)), float(Channel(v[1]->color, shift)),
            float(Channel(v[2]->color, shift)));
    Plane u = MakePlane(x, y, fdet, v[0]->u, v[1]->u, v[2]->u);
    Plane w = MakePlane(x, y, fdet, v[0]->v, v[1]->v, v[2]->v);

    bool textured = NeedsTexture(setup);
    bool linear = false;
    std::optional<Sampler> sampler;
    if (textured && setup.texture) {
        sampler.emplace(*setup.texture, setup);
        double scale = std::max({ std::abs(u.dx * sampler->Width()), std::abs(u.dy * sampler->Width()),
            std::abs(w.dx * sampler->Height()), std::abs(w.dy * sampler->Height()) });
        linear = UseLinear(setup, scale);
    }

    // A flat colour is written into the row once; texels that the colour
    // would not change skip the combine.
    Scratch& scratch = ThreadScratch();
    scratch.Reserve(target.clip.right - target.clip.left);
    uint32_t* diffuse = scratch.diffuse.data();
    if (flat)
        std::fill(diffuse, diffuse + (target.clip.right - target.clip.left), v[0]->color);
    const bool plainTexels = sampler && IsPlainTexture(setup, flat ? v[0]->color : 0);
    const SpanBlender blendRow(setup.blend, target.surface->HasAlpha());
    for (int64_t py = top; py <= bottom; ++py) {
        // The row's values are worked out from where the row starts within
        // the whole clip, then drawn from where it starts within this part.
        int64_t start = target.wholeLeft.value_or(target.clip.left);
        int64_t right = target.clip.right - 1;
        for (const Edge& edge : edges)
            ClipToEdge(edge, py, start, right);
        const int64_t left = std::max<int64_t>(start, target.clip.left);
        if (left > right)
            continue;
        int count = static_cast<int>(right - left + 1);
        const int64_t skip = left - start;
        double px = double(start);
        double row = double(py);
        if (!flat && !plainTexels) {
            float r = float(color[2].At(px, row)), g = float(color[1].At(px, row));
            float b = float(color[0].At(px, row)), a = float(color[3].At(px, row));
            for (int i = 0; i < count; ++i) {
                float step = float(i + skip);
                diffuse[i] = PackColor(r + float(color[2].dx) * step, g + float(color[1].dx) * step,
                    b + float(color[0].dx) * step, a + float(color[3].dx) * step);
            }
        }
        uint32_t* texels = scratch.texels.data();
        if (textured) {
            if (sampler) {
                double u0 = u.At(px, row), v0 = w.At(px, row);
                float* us = scratch.u.data();
                float* vs = scratch.v.data();
                for (int i = 0; i < count; ++i) {
                    us[i] = float(u0 + u.dx * double(i + skip));
                    vs[i] = float(v0 + w.dx * double(i + skip));
                }
                sampler->FetchSpan(texels, us, vs, count, linear);
            } else {
                std::fill(texels, texels + count, 0xFFFFFFFFu);
            }
        }
        const uint32_t* pixels = texels;
        if (!plainTexels) {
            CombineSpan(setup, scratch.source.data(), texels, diffuse, count);
            pixels = scratch.source.data();
        }
        blendRow.Blend(target.surface->Row(static_cast<int>(py)) + left, pixels, count);
    }
}

bool DrawAxisAlignedQuad(const Target& target, const PixelSetup& setup, const ScreenVertex* const first[3],
    const ScreenVertex* const second[3])
{
    const ScreenVertex* all[6] = { first[0], first[1], first[2], second[0], second[1], second[2] };
    int64_t X[6], Y[6];
    for (int i = 0; i < 6; ++i) {
        X[i] = Snap(all[i]->x);
        Y[i] = Snap(all[i]->y);
    }
    int64_t x0 = *std::min_element(X, X + 6), x1 = *std::max_element(X, X + 6);
    int64_t y0 = *std::min_element(Y, Y + 6), y1 = *std::max_element(Y, Y + 6);
    if (x0 == x1 || y0 == y1)
        return false;
    // Corners 0..3: (x0,y0), (x1,y0), (x0,y1), (x1,y1); each vertex must sit on one.
    const ScreenVertex* corner[4] = {};
    int cornerOf[6];
    for (int i = 0; i < 6; ++i) {
        if ((X[i] != x0 && X[i] != x1) || (Y[i] != y0 && Y[i] != y1))
            return false;
        int k = (X[i] == x1 ? 1 : 0) + (Y[i] == y1 ? 2 : 0);
        cornerOf[i] = k;
        const ScreenVertex* seen = corner[k];
        if (seen && (seen->color != all[i]->color || seen->u != all[i]->u || seen->v != all[i]->v))
            return false;
        corner[k] = all[i];
    }
    for (const ScreenVertex* c : corner) {
        if (!c)
            return false;
    }
    // Each triangle has three different corners, and the two share a diagonal.
    int maskA = (1 << cornerOf[0]) | (1 << cornerOf[1]) | (1 << cornerOf[2]);
    int maskB = (1 << cornerOf[3]) | (1 << cornerOf[4]) | (1 << cornerOf[5]);
    int shared = maskA & maskB;
    auto bits = [](int mask) { return (mask & 1) + (mask >> 1 & 1) + (mask >> 2 & 1) + (mask >> 3 & 1); };
    if (bits(maskA) != 3 || bits(maskB) != 3 || (shared != 0b1001 && shared != 0b0110))
        return false;
    uint32_t color = corner[0]->color;
    for (const ScreenVertex* c : corner) {
        if (c->color != color)
            return false;
    }
    if (corner[0]->u != corner[2]->u || corner[1]->u != corner[3]->u || corner[0]->v != corner[1]->v
        || corner[2]->v != corner[3]->v)
        return false;

    int left = static_cast<int>(std::max<int64_t>(CeilDiv(x0, kSub), target.clip.left));
    int right = static_cast<int>(std::min<int64_t>(CeilDiv(x1, kSub), target.clip.right));
    int top = static_cast<int>(std::max<int64_t>(CeilDiv(y0, kSub), target.clip.top));
    int bottom = static_cast<int>(std::min<int64_t>(CeilDiv(y1, kSub), target.clip.bottom));
    if (left >= right || top >= bottom)
        return true;
    int count = right - left;
    Scratch& scratch = ThreadScratch();
    scratch.Reserve(count);
    uint32_t* diffuse = scratch.diffuse.data();
    uint32_t* texels = scratch.texels.data();
    uint32_t* source = scratch.source.data();
    std::fill(diffuse, diffuse + count, color);
    bool destHasAlpha = target.surface->HasAlpha();

    if (!NeedsTexture(setup) || !setup.texture) {
        std::fill(texels, texels + count, 0xFFFFFFFFu);
        CombineSpan(setup, source, texels, diffuse, count);
        const SpanBlender blendRow(setup.blend, destHasAlpha);
        for (int py = top; py < bottom; ++py)
            blendRow.Blend(target.surface->Row(py) + left, source, count);
        return true;
    }

    Sampler sampler(*setup.texture, setup);
    double fx0 = double(x0) / kSub, fx1 = double(x1) / kSub;
    double fy0 = double(y0) / kSub, fy1 = double(y1) / kSub;
    double dudx = (double(corner[1]->u) - corner[0]->u) / (fx1 - fx0);
    double dvdy = (double(corner[2]->v) - corner[0]->v) / (fy1 - fy0);
    double scale = std::max(std::abs(dudx * sampler.Width()), std::abs(dvdy * sampler.Height()));
    bool linear = UseLinear(setup, scale);

    // Texel columns per pixel column, kept in separate arrays so that the
    // loops below read them as plain streams.
    int* firstTexel = scratch.firstTexel.data();
    int* secondTexel = scratch.secondTexel.data();
    uint32_t* weight = scratch.weight.data();
    TapAxis(scratch.u.data(), count, corner[0]->u, dudx, left, fx0,
        [&](const float* us, int n) { sampler.TapSpanU(firstTexel, secondTexel, weight, us, n, linear); });
    // Whether texels fall on pixels one to one in the texture's order, or
    // mirrored (a sprite turned to face the other way), and which columns
    // the row reaches. Plain integer flags and selections let the compiler
    // vectorise the loop, which runs for every rectangle drawn.
    const int startTexel = firstTexel[0];
    int offForwards = 0;
    int offBackwards = 0;
    int firstColumn = sampler.Width();
    int lastColumn = 0;
    for (int i = 0; i < count; ++i) {
        const int texel = firstTexel[i];
        const int next = secondTexel[i];
        const int filtered = weight[i] != 0;
        offForwards |= filtered | (texel != startTexel + i);
        offBackwards |= filtered | (texel != startTexel - i);
        const int low = texel < next ? texel : next;
        const int high = texel < next ? next : texel;
        firstColumn = low < firstColumn ? low : firstColumn;
        lastColumn = high > lastColumn ? high : lastColumn;
    }
    const bool contiguous = offForwards == 0;
    const bool mirrored = offBackwards == 0;
    // Linear filtering mixes the two texel rows first, over just the texel
    // columns the quad uses, so that each pixel then mixes two neighbours.
    std::vector<uint32_t>& blendedRow = scratch.blendedRow;
    if (linear && blendedRow.size() < size_t(lastColumn - firstColumn + 1))
        blendedRow.resize(size_t(lastColumn - firstColumn + 1));
    // Laid out when a row first needs it: rows of texels that fall on
    // pixels one to one never do.
    const ColumnMix columns { firstTexel, secondTexel, scratch.spreadWeights.data(), scratch.neighbours.data(), count };
    bool columnsLaidOut = false;
    bool plainTexels = IsPlainTexture(setup, color);
    const uint32_t opaque = sampler.OpaqueBits();
    // Filtered texels that are copied as they are go straight into the target.
    const bool straight = plainTexels && IsPlainCopy(setup.blend);
    const uint32_t straightBits = opaque | (destHasAlpha ? 0u : 0xFF000000u);
    // The texel rows of all pixel rows at once, four at a time.
    const int rows = bottom - top;
    scratch.ReserveRows(rows);
    int* firstRow = scratch.firstRow.data();
    int* secondRow = scratch.secondRow.data();
    uint32_t* rowWeight = scratch.rowWeight.data();
    TapAxis(scratch.rowV.data(), rows, corner[0]->v, dvdy, top, fy0,
        [&](const float* vs, int n) { sampler.TapSpanV(firstRow, secondRow, rowWeight, vs, n, linear); });
    // Under a blend that keeps the destination where the source is wholly
    // transparent, each row is drawn only over the pixels whose texels hold
    // something. Clamped taps run in one direction, so those pixels lie
    // together.
    const SoftSurface::RowExtent* extents = setup.addressU == TextureAddress::Clamp
            && setup.addressV == TextureAddress::Clamp && setup.alpha != Combine::Diffuse
            && KeepsDestinationUnderTransparent(setup.blend)
        ? setup.texture->GetRowExtents()
        : nullptr;
    if (extents)
        scratch.visiblePixels.LayOut(firstTexel, linear ? secondTexel : firstTexel, count, firstColumn, lastColumn);
    // A row of a picture lies far from the next in memory, for the target as
    // for the texture, and waiting for them is most of what drawing a row of
    // a sprite costs: each row's pixels and texels are asked for a few rows
    // before they are drawn. A straight copy has no work to hide the wait
    // behind, and the processor already streams its rows.
    constexpr int kRowsAhead = 4;
    const bool prefetching = !(contiguous && straight);
    auto prefetchRow = [&](int r) {
        if (!prefetching)
            return;
        PrefetchSpan<1>(target.surface->Row(top + r) + left, count);
        PrefetchSpan<0>(sampler.Row(firstRow[r]) + firstColumn, lastColumn - firstColumn + 1);
        if (linear && rowWeight[r] != 0)
            PrefetchSpan<0>(sampler.Row(secondRow[r]) + firstColumn, lastColumn - firstColumn + 1);
        // The row's visible extent too: the first row of a rectangle
        // otherwise waits for it.
        if (extents)
            __builtin_prefetch(extents + firstRow[r]);
    };
    for (int r = 0; r < std::min(kRowsAhead, rows); ++r)
        prefetchRow(r);
    const SpanBlender blendRow(setup.blend, destHasAlpha);
    for (int py = top; py < bottom; ++py) {
        const int r = py - top;
        // The last rows ask for the last row again rather than branch.
        prefetchRow(std::min(r + kRowsAhead, rows - 1));
        const Tap rowTap { firstRow[r], secondRow[r], rowWeight[r] };
        int from = 0;
        int to = count;
        if (extents) {
            SoftSurface::RowExtent visible = extents[rowTap.first];
            if (rowTap.weight != 0)
                visible = Union(visible, extents[rowTap.second]);
            scratch.visiblePixels.Narrow(visible, from, to);
            if (from == to)
                continue;
            // The column mix is laid out in groups of four.
            if (linear)
                from &= ~3;
        }
        const int part = to - from;
        uint32_t* dest = target.surface->Row(py) + left + from;
        const bool oneToOne = (contiguous || mirrored) && rowTap.weight == 0;
        const uint32_t* row = sampler.Row(rowTap.first);
        const uint32_t* rowTexels = texels;
        if (oneToOne) {
            // Texels on pixels one to one: filtering would give them as they
            // are, so they are taken straight from the texture's row (a
            // mirrored run read backwards).
            const uint32_t* run = row + firstTexel[from];
            auto copyRun = [&](uint32_t* out, uint32_t bits) {
                if (contiguous)
                    CopyWithBits(out, run, part, bits);
                else
                    CopyMirroredWithBits(out, run, part, bits);
            };
            if (straight) {
                copyRun(dest, straightBits);
                continue;
            }
            if (contiguous && opaque == 0)
                rowTexels = run;
            else
                copyRun(texels, opaque);
        } else if (!linear) {
            for (int i = 0; i < part; ++i)
                texels[i] = row[firstTexel[from + i]] | opaque;
        } else {
            if (!columnsLaidOut) {
                PrepareColumnMix(columns, weight);
                columnsLaidOut = true;
            }
            // The texel columns this part of the row reaches.
            const int lowest = extents ? std::min(firstTexel[from], firstTexel[to - 1]) : firstColumn;
            const int highest = extents ? std::max(secondTexel[from], secondTexel[to - 1]) : lastColumn;
            const uint32_t* mixed = row + lowest;
            if (rowTap.weight != 0) {
                const uint32_t* next = sampler.Row(rowTap.second) + lowest;
                LerpRows(blendedRow.data(), mixed, next, highest - lowest + 1, rowTap.weight);
                mixed = blendedRow.data();
            }
            const ColumnMix partColumns { firstTexel + from, secondTexel + from, columns.spreadWeights + 4 * from,
                columns.neighbours + from / 4, part };
            if (straight) {
                LerpColumns(dest, mixed - lowest, partColumns, straightBits);
                continue;
            }
            LerpColumns(texels, mixed - lowest, partColumns, opaque);
        }
        const uint32_t* pixels = rowTexels;
        if (!plainTexels) {
            CombineWithColor(setup, source, rowTexels, diffuse, color, part);
            pixels = source;
        }
        blendRow.Blend(dest, pixels, part);
    }
    return true;
}

void DrawLine(const Target& target, const PixelSetup& setup, const ScreenVertex& a, const ScreenVertex& b)
{
    auto limit = [](float value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); };
    float ax = limit(a.x), ay = limit(a.y);
    float dx = limit(b.x) - ax;
    float dy = limit(b.y) - ay;
    if (dx == 0 && dy == 0)
        return;
    bool alongX = std::abs(dx) >= std::abs(dy);
    float start = alongX ? ax : ay;
    float length = alongX ? dx : dy;
    int first = static_cast<int>(std::floor(start + 0.5f));
    int end = static_cast<int>(std::floor(start + length + 0.5f));
    // The pixels from first towards end, end excluded, within the clip.
    int low = end >= first ? first : end + 1;
    int high = end >= first ? end - 1 : first;
    low = std::max(low, alongX ? target.clip.left : target.clip.top);
    high = std::min(high, (alongX ? target.clip.right : target.clip.bottom) - 1);

    std::optional<Sampler> sampler;
    if (NeedsTexture(setup) && setup.texture)
        sampler.emplace(*setup.texture, setup);
    bool linear = setup.magFilter == TextureFilter::Linear;
    bool destHasAlpha = target.surface->HasAlpha();
    for (int major = low; major <= high; ++major) {
        float t = std::clamp((float(major) - start) / length, 0.0f, 1.0f);
        float minor = alongX ? ay + t * dy : ax + t * dx;
        int px = alongX ? major : static_cast<int>(std::floor(minor + 0.5f));
        int py = alongX ? static_cast<int>(std::floor(minor + 0.5f)) : major;
        if (px < target.clip.left || px >= target.clip.right || py < target.clip.top || py >= target.clip.bottom)
            continue;
        auto mix = [t](uint32_t p, uint32_t q, int shift) {
            return float(Channel(p, shift)) + t * (float(Channel(q, shift)) - float(Channel(p, shift)));
        };
        uint32_t diffuse = PackColor(
            mix(a.color, b.color, 16), mix(a.color, b.color, 8), mix(a.color, b.color, 0), mix(a.color, b.color, 24));
        uint32_t texel = 0xFFFFFFFF;
        if (sampler) {
            float u = a.u + t * (b.u - a.u);
            float v = a.v + t * (b.v - a.v);
            texel = sampler->Fetch(sampler->TapU(u, linear), sampler->TapV(v, linear), linear);
        }
        uint32_t source;
        CombineSpan(setup, &source, &texel, &diffuse, 1);
        BlendSpan(target.surface->Row(py) + px, &source, 1, setup.blend, destHasAlpha);
    }
}

} // namespace Qor2::Platform::Raster
