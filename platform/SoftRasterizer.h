#pragma once
#include "platform/SoftSurface.h"

#include <optional>

// The pixel pipeline of the software device: triangles, axis-aligned quads and
// lines into a 32-bit target, with the fixed-function texture stage and blend.
// Pixel centres sit on integer coordinates; edges follow the top-left rule, so
// triangles sharing an edge cover each pixel along it exactly once.
namespace Qor2::Platform::Raster {

struct ScreenVertex {
    float x = 0;
    float y = 0;
    uint32_t color = 0xFFFFFFFF;
    float u = 0;
    float v = 0;
};

struct BlendSetup {
    bool enabled = false;
    BlendFactor source = BlendFactor::One;
    BlendFactor dest = BlendFactor::Zero;
    BlendOp op = BlendOp::Add;
    bool separateAlpha = false;
    BlendFactor sourceAlpha = BlendFactor::One;
    BlendFactor destAlpha = BlendFactor::Zero;
    BlendOp opAlpha = BlendOp::Add;
};

// What one channel group (colour or alpha) of the texture stage gives.
enum class Combine { Texture, Diffuse, Modulate };

struct PixelSetup {
    const SoftSurface* texture = nullptr; // null: the texture reads as opaque white
    TextureFilter magFilter = TextureFilter::Point;
    TextureFilter minFilter = TextureFilter::Point;
    TextureAddress addressU = TextureAddress::Clamp;
    TextureAddress addressV = TextureAddress::Clamp;
    Combine color = Combine::Diffuse;
    Combine alpha = Combine::Diffuse;
    BlendSetup blend;
};

struct Target {
    SoftSurface* surface = nullptr;
    Rect clip; // already inside the surface
    // Set when only a part of a larger clip is drawn: that clip's left edge,
    // from which each row of a triangle is worked out, so that a pixel comes
    // out the same whatever part of the larger clip is drawn.
    std::optional<int> wholeLeft;
};

void DrawTriangle(
    const Target& target, const PixelSetup& setup, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);

// Draws the two triangles a-b-c and d-e-f at once when together they make an
// axis-aligned rectangle with one colour and a texture mapping along the axes;
// false (and nothing drawn) otherwise. Covers exactly the pixels DrawTriangle
// would for the pair.
bool DrawAxisAlignedQuad(const Target& target, const PixelSetup& setup, const ScreenVertex* const first[3],
    const ScreenVertex* const second[3]);

// Covers the pixels the line passes from its start up to, not including, its end.
void DrawLine(const Target& target, const PixelSetup& setup, const ScreenVertex& a, const ScreenVertex& b);

// Blends spans of source pixels over destination rows, the blend worked out
// once for all of them: a rectangle's rows are many and short, and the usual
// blend goes straight to its loop.
class SpanBlender {
public:
    enum class Kind { Copy, Over, OverMaxAlpha, Additive, AddAll, Multiply, General };

    SpanBlender(const BlendSetup& blend, bool destHasAlpha);
    void Blend(uint32_t* dest, const uint32_t* source, int count) const
    {
        if (m_Over)
            m_Over(dest, source, count, m_MaxAlpha, m_AlphaBits);
        else
            BlendOther(dest, source, count);
    }

private:
    void BlendOther(uint32_t* dest, const uint32_t* source, int count) const;

    BlendSetup m_Blend;
    Kind m_Kind;
    uint32_t m_AlphaBits;
    bool m_MaxAlpha;
    // Set for the two kinds of over blend.
    void (*m_Over)(uint32_t* dest, const uint32_t* source, int count, bool maxAlpha, uint32_t alphaBits) = nullptr;
};

// Blends count source pixels over the destination row. Exposed for the tests
// of the blend arithmetic.
void BlendSpan(uint32_t* dest, const uint32_t* source, int count, const BlendSetup& blend, bool destHasAlpha);
// Whether the blend writes the source over the destination unchanged (apart
// from the alpha bits of a destination without alpha).
bool IsPlainCopy(const BlendSetup& blend);
// Whether the blend leaves the destination as it is under a source pixel of
// alpha zero, whatever its colour.
bool KeepsDestinationUnderTransparent(const BlendSetup& blend);

// The 8-bit channel of a pixel at a bit position (0, 8, 16 or 24).
inline uint32_t Channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

// 8-bit product with rounding: a * b / 255.
inline uint32_t Mul255(uint32_t a, uint32_t b)
{
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace Qor2::Platform::Raster
