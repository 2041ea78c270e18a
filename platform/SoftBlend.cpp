/*
 * Blends rows of 32-bit pixels, alpha in the top byte, onto a destination row. Classify reduces a
 * BlendSetup to one of a few kinds, and SpanBlender keeps that choice so that it is not made again
 * for each pixel. The two Over kinds run through the function pointer m_Over; BlendOther handles
 * the rest, with packed arithmetic for common modes and BlendPixel, one channel at a time, for
 * General. The packed forms hold two 8-bit channels in the 16-bit halves of a word, so sums must
 * stay within a half.
 */
#include "platform/SoftAvx2.h"
#include "platform/SoftPixelVectors.h"
#include "platform/SoftRasterizer.h"

#include <algorithm>
#include <cstring>

namespace Qor2::Platform::Raster {
namespace {

// Pixels are looked at in groups this size so that a group wholly transparent
// (or wholly opaque) is skipped (or copied) without blending.
constexpr int kGroup = 8;

// source * alpha + dest * (255 - alpha) on all four channels, two at a time.
inline uint32_t Over(uint32_t s, uint32_t d)
{
    uint32_t a = s >> 24;
    uint32_t ia = 255 - a;
    // The two weights add up to 255, so a half reaches at most 255 * 255 + 128 = 65153 and cannot
    // carry into its neighbour.
    uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
    // Divides by 255 with rounding, without a division. For source 200, destination 100 and alpha
    // 128 the sum is 38300, or 38428 with the 128 added; adding its own high byte, 150, gives
    // 38578, whose high byte 150 is the result (38300 / 255 is about 150.2).
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t ag = ((s >> 8) & 0xFF00FF) * a + ((d >> 8) & 0xFF00FF) * ia + 0x800080;
    // Green and alpha belong in the high bytes of their halves, so the last shift down is left out
    // and the mask takes them where they stand.
    ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ag;
}

// dest + source * alpha on all four channels, saturating.
inline uint32_t AddScaled(uint32_t s, uint32_t d)
{
    uint32_t a = s >> 24;
    uint32_t rb = (s & 0xFF00FF) * a + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t ag = ((s >> 8) & 0xFF00FF) * a + 0x800080;
    ag = ((ag + ((ag >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    // The scaled source is back to 8 bits before this addition, so a half holds at most 510 and
    // its bit 8 alone tells of overflow.
    rb += d & 0xFF00FF;
    ag += (d >> 8) & 0xFF00FF;
    // Saturates without a branch. For 200 + 100 = 300 (0x12C) bit 8 is set, so 0x100 - 1 = 0xFF is
    // OR-ed in and the mask leaves 255; without overflow 0x100 is OR-ed in and masked off again.
    rb |= 0x1000100 - ((rb >> 8) & 0x10001);
    ag |= 0x1000100 - ((ag >> 8) & 0x10001);
    return (rb & 0xFF00FF) | ((ag & 0xFF00FF) << 8);
}

// Alpha is added like the colours and weighs nothing, so a source pixel with alpha 0 can still
// brighten the destination.
inline uint32_t AddSaturated(uint32_t s, uint32_t d)
{
    uint32_t rb = (s & 0xFF00FF) + (d & 0xFF00FF);
    uint32_t ag = ((s >> 8) & 0xFF00FF) + ((d >> 8) & 0xFF00FF);
    rb |= 0x1000100 - ((rb >> 8) & 0x10001);
    ag |= 0x1000100 - ((ag >> 8) & 0x10001);
    return (rb & 0xFF00FF) | ((ag & 0xFF00FF) << 8);
}

inline uint32_t MultiplyChannels(uint32_t s, uint32_t d)
{
    return Mul255(s & 0xFF, d & 0xFF) | Mul255(Channel(s, 8), Channel(d, 8)) << 8
        | Mul255(Channel(s, 16), Channel(d, 16)) << 16 | Mul255(s >> 24, d >> 24) << 24;
}

// Gives a weight from 0 to 255. For the alpha channel BlendPixel passes the alphas as the
// channels, so SourceColor and SourceAlpha mean the same there.
uint32_t Factor(
    BlendFactor factor, uint32_t sourceChannel, uint32_t destChannel, uint32_t sourceAlpha, uint32_t destAlpha)
{
    switch (factor) {
    case BlendFactor::Zero:
        return 0;
    case BlendFactor::One:
        return 255;
    case BlendFactor::SourceColor:
        return sourceChannel;
    case BlendFactor::InvSourceColor:
        return 255 - sourceChannel;
    case BlendFactor::SourceAlpha:
        return sourceAlpha;
    case BlendFactor::InvSourceAlpha:
        return 255 - sourceAlpha;
    case BlendFactor::DestAlpha:
        return destAlpha;
    case BlendFactor::InvDestAlpha:
        return 255 - destAlpha;
    case BlendFactor::DestColor:
        return destChannel;
    case BlendFactor::InvDestColor:
        return 255 - destChannel;
    }
    return 0;
}

// Min and Max compare the unweighted channels and ignore both factors; Classify relies on this for
// OverMaxAlpha.
uint32_t Combine(BlendOp op, uint32_t s, uint32_t fs, uint32_t d, uint32_t fd)
{
    int source = static_cast<int>(Mul255(s, fs));
    int dest = static_cast<int>(Mul255(d, fd));
    switch (op) {
    case BlendOp::Add:
        return static_cast<uint32_t>(std::min(255, source + dest));
    case BlendOp::Subtract:
        return static_cast<uint32_t>(std::max(0, source - dest));
    case BlendOp::ReverseSubtract:
        return static_cast<uint32_t>(std::max(0, dest - source));
    case BlendOp::Min:
        return std::min(s, d);
    case BlendOp::Max:
        return std::max(s, d);
    }
    return dest;
}

uint32_t BlendPixel(uint32_t s, uint32_t d, const BlendSetup& blend)
{
    uint32_t sa = s >> 24;
    uint32_t da = d >> 24;
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t sc = Channel(s, shift);
        uint32_t dc = Channel(d, shift);
        uint32_t c
            = Combine(blend.op, sc, Factor(blend.source, sc, dc, sa, da), dc, Factor(blend.dest, sc, dc, sa, da));
        result |= c << shift;
    }
    BlendFactor sourceAlpha = blend.separateAlpha ? blend.sourceAlpha : blend.source;
    BlendFactor destAlpha = blend.separateAlpha ? blend.destAlpha : blend.dest;
    BlendOp opAlpha = blend.separateAlpha ? blend.opAlpha : blend.op;
    uint32_t a = Combine(opAlpha, sa, Factor(sourceAlpha, sa, da, sa, da), da, Factor(destAlpha, sa, da, sa, da));
    return result | a << 24;
}

using Kind = SpanBlender::Kind;

Kind Classify(const BlendSetup& blend)
{
    if (!blend.enabled)
        return Kind::Copy;
    // Separate alpha settings that merely repeat the colour settings change nothing, so such a
    // setup can still get a fast kind.
    bool alphaAsColor = !blend.separateAlpha
        || (blend.sourceAlpha == blend.source && blend.destAlpha == blend.dest && blend.opAlpha == blend.op);
    auto is = [&](BlendFactor s, BlendFactor d) {
        return blend.source == s && blend.dest == d && blend.op == BlendOp::Add;
    };
    if (alphaAsColor) {
        if (is(BlendFactor::One, BlendFactor::Zero))
            return Kind::Copy;
        if (is(BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha))
            return Kind::Over;
        if (is(BlendFactor::SourceAlpha, BlendFactor::One))
            return Kind::Additive;
        if (is(BlendFactor::One, BlendFactor::One))
            return Kind::AddAll;
        if (is(BlendFactor::DestColor, BlendFactor::Zero))
            return Kind::Multiply;
    } else if (blend.opAlpha == BlendOp::Max && is(BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha)) {
        // The alpha factors are not compared, because Max ignores them. Other setups whose alpha
        // settings differ fall to General, even when their colours alone would be a plain copy.
        return Kind::OverMaxAlpha;
    }
    return Kind::General;
}

// The alpha bytes of a group of pixels, OR-ed and AND-ed together, looked at
// four pixels per vector step.
struct GroupAlpha {
    bool anyVisible;
    bool allOpaque;
};

GroupAlpha LookAtGroup(const uint32_t* source)
{
    typedef uint32_t U32x4 __attribute__((vector_size(16)));
    typedef uint64_t U64x2 __attribute__((vector_size(16)));
    U32x4 any {};
    U32x4 all = ~U32x4 {};
    for (int i = 0; i < kGroup; i += 4) {
        U32x4 pixels;
        // Copied in rather than read through a vector pointer, since a row may start at an address
        // that is not a multiple of 16.
        std::memcpy(&pixels, source + i, sizeof pixels);
        any |= pixels;
        all &= pixels;
    }
    const U64x2 anyAlpha = reinterpret_cast<U64x2>(any & 0xFF000000u);
    // With the colour bits forced to one, both 64-bit halves are all ones exactly when all the
    // alphas are 255.
    const U64x2 allAlpha = reinterpret_cast<U64x2>(all | 0x00FFFFFFu);
    return GroupAlpha { (anyAlpha[0] | anyAlpha[1]) != 0, (allAlpha[0] & allAlpha[1]) == ~uint64_t(0) };
}

// For modes where a source alpha of 0 leaves the destination as it was.
template <typename Blend>
void BlendSkippingTransparent(uint32_t* dest, const uint32_t* source, int count, uint32_t alphaBits, Blend blend)
{
    int i = 0;
    for (; i + kGroup <= count; i += kGroup) {
        // A skipped group is not written at all, so alphaBits is not forced on there either.
        if (!LookAtGroup(source + i).anyVisible)
            continue;
        for (int j = 0; j < kGroup; ++j)
            dest[i + j] = blend(source[i + j], dest[i + j]) | alphaBits;
    }
    for (; i < count; ++i)
        dest[i] = blend(source[i], dest[i]) | alphaBits;
}

// Over on groups of eight, four pixels per vector step, where AVX2 is
// missing; maxAlpha keeps the larger of the source and the old destination
// alpha.
void OverSpanPortable(uint32_t* dest, const uint32_t* source, int count, bool maxAlpha, uint32_t alphaBits)
{
    int i = 0;
    for (; i + kGroup <= count; i += kGroup) {
        const GroupAlpha alpha = LookAtGroup(source + i);
        if (!alpha.anyVisible)
            continue;
        if (alpha.allOpaque) {
            // At alpha 255 Over gives back the source exactly, and 255 is also the larger alpha,
            // so a copy serves both modes and needs no alphaBits.
            std::memcpy(dest + i, source + i, kGroup * sizeof(uint32_t));
            continue;
        }
        if (!maxAlpha) {
            Vectors::Over4(dest + i, source + i, alphaBits);
            Vectors::Over4(dest + i + 4, source + i + 4, alphaBits);
            continue;
        }
        uint32_t oldAlpha[kGroup];
        // Over4 writes in place, so the old alphas must be taken before it runs.
        for (int j = 0; j < kGroup; ++j)
            oldAlpha[j] = dest[i + j] & 0xFF000000;
        Vectors::Over4(dest + i, source + i, 0);
        Vectors::Over4(dest + i + 4, source + i + 4, 0);
        for (int j = 0; j < kGroup; ++j) {
            // With the colour bits masked off the comparison is by alpha alone: source 0x40 on
            // destination 0xC0 keeps 0xC0.
            dest[i + j] = (dest[i + j] & 0xFFFFFF) | std::max(source[i + j] & 0xFF000000, oldAlpha[j]) | alphaBits;
        }
    }
    for (; i < count; ++i) {
        uint32_t blended = Over(source[i], dest[i]);
        if (maxAlpha)
            blended = (blended & 0xFFFFFF) | std::max(source[i] & 0xFF000000, dest[i] & 0xFF000000);
        dest[i] = blended | alphaBits;
    }
}

} // namespace

bool IsPlainCopy(const BlendSetup& blend)
{
    return Classify(blend) == Kind::Copy;
}

// AddAll and Multiply are left out because they can change colours under a source alpha of 0.
// General answers false without a look at its factors, so false does not prove that the
// destination changes.
bool KeepsDestinationUnderTransparent(const BlendSetup& blend)
{
    const Kind kind = Classify(blend);
    return kind == Kind::Over || kind == Kind::OverMaxAlpha || kind == Kind::Additive;
}

// A destination without alpha gets its alpha bits set as each pixel is
// written, so that none of its pixels is passed over twice.
SpanBlender::SpanBlender(const BlendSetup& blend, bool destHasAlpha)
    : m_Blend(blend)
    , m_Kind(Classify(blend))
    , m_AlphaBits(destHasAlpha ? 0u : 0xFF000000u)
    , m_MaxAlpha(m_Kind == Kind::OverMaxAlpha)
{
    // Set for these two kinds alone; BlendOther does nothing for them, so they must be drawn
    // through this pointer.
    if (m_Kind == Kind::Over || m_Kind == Kind::OverMaxAlpha)
        m_Over = HasAvx2() ? OverSpanAvx2 : OverSpanPortable;
}

void SpanBlender::BlendOther(uint32_t* dest, const uint32_t* source, int count) const
{
    if (count <= 0)
        return;
    const uint32_t alphaBits = m_AlphaBits;
    switch (m_Kind) {
    case Kind::Copy:
        if (alphaBits == 0) {
            std::memcpy(dest, source, static_cast<size_t>(count) * sizeof(uint32_t));
        } else {
            for (int i = 0; i < count; ++i)
                dest[i] = source[i] | alphaBits;
        }
        break;
    case Kind::Over:
    case Kind::OverMaxAlpha:
        // Blend sends these straight to m_Over.
        break;
    case Kind::Additive:
        BlendSkippingTransparent(dest, source, count, alphaBits, AddScaled);
        break;
    case Kind::AddAll:
        for (int i = 0; i < count; ++i)
            dest[i] = AddSaturated(source[i], dest[i]) | alphaBits;
        break;
    case Kind::Multiply:
        for (int i = 0; i < count; ++i)
            dest[i] = MultiplyChannels(source[i], dest[i]) | alphaBits;
        break;
    case Kind::General:
        // The alpha bits are forced on before blending as well as after, so that DestAlpha factors
        // read 255 from a target without alpha and not whatever its top byte holds.
        for (int i = 0; i < count; ++i)
            dest[i] = BlendPixel(source[i], dest[i] | alphaBits, m_Blend) | alphaBits;
        break;
    }
}

// Classifies the setup anew at each call; for many rows of one setup, keep a SpanBlender instead.
void BlendSpan(uint32_t* dest, const uint32_t* source, int count, const BlendSetup& blend, bool destHasAlpha)
{
    SpanBlender(blend, destHasAlpha).Blend(dest, source, count);
}

} // namespace Qor2::Platform::Raster
