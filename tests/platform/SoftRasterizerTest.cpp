/*
 * Checks the pixels of the software rasterizer against results found in another way: formulas,
 * coverage worked out by hand, a second drawing path, or another number of threads. The fixture
 * tests set blend, stage and sampler states, draw, and read the target back; state set on m_Device
 * lasts for the following draws of the same test, so its order matters. The span tests call
 * Raster::BlendSpan directly, without a device. The last tests draw one fixed scene on a new
 * device per call and compare whole pictures. Where rounding may differ NearPixel is used,
 * elsewhere equality to the last bit.
 */
#include "SoftDeviceFixture.h"
#include "tests/support/RowNames.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace SoftDeviceTesting {
namespace {

// Takes the 8-bit channel that starts at bit shift, where 0 is blue, 8 green, 16 red and 24 alpha,
// and scales it so that 255 becomes 1.
double Unit(uint32_t pixel, int shift)
{
    return ChannelOf(pixel, shift) / 255.0;
}

uint32_t FromUnits(double a, double r, double g, double b)
{
    // Clamps before rounding, so the formulas may leave the range 0..1: a sum of 1.2 becomes 255
    // and a difference of -0.3 becomes 0. A value of 0.5 gives 127.5, which lround takes to 128.
    auto byte = [](double value) { return uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return Argb(byte(a), byte(r), byte(g), byte(b));
}

// The blend table of the renderer, written out as formulas over 0..1 values.
uint32_t ExpectedBlend(int mode, uint32_t source, uint32_t dest)
{
    // The source alpha weighs the alpha channel too. With source 128,255,40,0 over 255,0,100,200
    // mode 0 gives alpha 0.502 * 0.502 + 0.498 = 0.75, which is 191, and green 70.
    double sa = Unit(source, 24);
    double da = Unit(dest, 24);
    double out[4];
    for (int k = 0; k < 4; ++k) {
        int shift = k * 8;
        double s = Unit(source, shift);
        double d = Unit(dest, shift);
        switch (mode) {
        case 0:
            out[k] = s * sa + d * (1 - sa);
            break;
        case 1:
            out[k] = s * sa + d;
            break;
        // The source alpha plays no part here. Sums above 1 are left for FromUnits to cut off, as
        // in 200 + 100, which ends as 255.
        case 2:
            out[k] = s + d;
            break;
        case 3:
            out[k] = s * d;
            break;
        // Colours blend as in mode 0, but alpha keeps the larger of the two values: 100 over 200
        // stays 200, and 220 over 60 becomes 220.
        case 6:
            out[k] = shift == 24 ? std::max(sa, da) : s * sa + d * (1 - sa);
            break;
        // Modes 4 and 5 end here: the source replaces the target, its alpha included.
        default:
            out[k] = s;
            break;
        }
    }
    return FromUnits(out[3], out[2], out[1], out[0]);
}

// One row of the table: the mode number, the colour of the quad and the colour the target is
// cleared to.
struct BlendCase {
    int mode;
    uint32_t source;
    uint32_t dest;
};

class SoftBlendModeTest : public SoftDeviceFixture, public ::testing::WithParamInterface<BlendCase> { };

TEST_P(SoftBlendModeTest, UntexturedQuadBlendsAsTheTableSays)
{
    const BlendCase& c = GetParam();
    ClearTarget(c.dest);
    ApplyBlendMode(c.mode);
    DrawQuad(8, 8, 24, 20, c.source);
    // The quad's right and bottom edges are left out, so 8,8 is its first pixel and 23,19 its
    // last. The neighbours at columns 7 and 24 must keep the cleared colour exactly, as nothing
    // may have been written there.
    EXPECT_TRUE(NearPixel(Pixel(8, 8), ExpectedBlend(c.mode, c.source, c.dest))) << "mode " << c.mode;
    EXPECT_TRUE(NearPixel(Pixel(23, 19), ExpectedBlend(c.mode, c.source, c.dest))) << "mode " << c.mode;
    EXPECT_EQ(Pixel(7, 8), c.dest);
    EXPECT_EQ(Pixel(24, 19), c.dest);
}

// Mode 0 appears with partial, zero and full alpha, since the two extremes could be handled by
// shortcuts. Mode 6 appears twice so that the larger alpha is once the target's and once the
// source's.
INSTANTIATE_TEST_SUITE_P(AllModes, SoftBlendModeTest,
    ::testing::Values(BlendCase { 0, Argb(128, 255, 40, 0), Argb(255, 0, 100, 200) },
        BlendCase { 0, Argb(0, 255, 255, 255), Argb(90, 10, 20, 30) },
        BlendCase { 0, Argb(255, 1, 2, 3), Argb(90, 10, 20, 30) },
        BlendCase { 1, Argb(100, 200, 200, 10), Argb(255, 100, 20, 250) },
        BlendCase { 2, Argb(100, 200, 200, 10), Argb(200, 100, 20, 250) },
        BlendCase { 3, Argb(100, 200, 128, 10), Argb(200, 100, 20, 250) },
        BlendCase { 4, Argb(30, 200, 128, 10), Argb(200, 100, 20, 250) },
        BlendCase { 5, Argb(0, 1, 2, 3), Argb(200, 100, 20, 250) },
        BlendCase { 6, Argb(100, 250, 128, 10), Argb(200, 100, 20, 250) },
        BlendCase { 6, Argb(220, 250, 128, 10), Argb(60, 100, 20, 250) }),
    [](const ::testing::TestParamInfo<BlendCase>& info) {
        // Several rows share a mode while GoogleTest wants unique names, so the row's index is
        // passed along with the mode.
        return TestSupport::RowName(info.index, "mode " + std::to_string(info.param.mode));
    });

TEST_F(SoftDeviceFixture, BlendingDisabledWritesTheSourceWhateverTheFactors)
{
    ClearTarget(Argb(255, 9, 9, 9));
    ApplyBlendMode(2);
    // Comes after ApplyBlendMode so that it has the last word on blending. If the additive mode
    // were still at work, red would be 20 + 9 = 29 instead of 20.
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    DrawQuad(0, 0, 4, 4, Argb(10, 20, 30, 40));
    EXPECT_EQ(Pixel(1, 1), Argb(10, 20, 30, 40));
}

// Factor combinations the renderer never sets go through the general per-pixel
// path; its arithmetic must agree with the same formulas.
TEST(SoftBlendSpanTest, GeneralFactorsAndOperations)
{
    using namespace Qor2::Platform;
    // A pair of factors with an operation, and the same arithmetic as a function of the channel
    // values s and d and the alphas sa and da. The lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Case {
        BlendFactor source, dest;
        BlendOp op;
        double (*formula)(double s, double d, double sa, double da);
    };
    // The Min row has Zero factors on purpose: the minimum is taken of the unweighted values, so a
    // result of 0 would show that the factors had been applied.
    const Case cases[] = {
        { BlendFactor::InvDestColor, BlendFactor::SourceColor, BlendOp::Add,
            [](double s, double d, double, double) { return s * (1 - d) + d * s; } },
        { BlendFactor::DestAlpha, BlendFactor::InvDestAlpha, BlendOp::Add,
            [](double s, double d, double, double da) { return s * da + d * (1 - da); } },
        { BlendFactor::One, BlendFactor::One, BlendOp::Subtract,
            [](double s, double d, double, double) { return s - d; } },
        { BlendFactor::One, BlendFactor::One, BlendOp::ReverseSubtract,
            [](double s, double d, double, double) { return d - s; } },
        { BlendFactor::Zero, BlendFactor::Zero, BlendOp::Min,
            [](double s, double d, double, double) { return std::min(s, d); } },
        { BlendFactor::SourceAlpha, BlendFactor::InvSourceColor, BlendOp::Add,
            [](double s, double d, double sa, double) { return s * sa + d * (1 - s); } },
    };
    // Chosen so that both subtractions go below zero somewhere: red falls from 200 to 40 and green
    // rises from 30 to 220. One channel of each must therefore be held at 0.
    const uint32_t source = Argb(160, 200, 30, 90);
    const uint32_t dest = Argb(70, 40, 220, 128);
    for (const Case& c : cases) {
        Raster::BlendSetup blend;
        blend.enabled = true;
        blend.source = c.source;
        blend.dest = c.dest;
        blend.op = c.op;
        uint32_t pixel = dest;
        Raster::BlendSpan(&pixel, &source, 1, blend, true);
        double sa = Unit(source, 24), da = Unit(dest, 24);
        double out[4];
        // For k = 3 the values s and d are the alphas themselves, so a colour factor means alpha
        // in that channel; InvSourceColor gives 1 - sa there.
        for (int k = 0; k < 4; ++k)
            out[k] = c.formula(Unit(source, k * 8), Unit(dest, k * 8), sa, da);
        EXPECT_TRUE(NearPixel(pixel, FromUnits(out[3], out[2], out[1], out[0])))
            << "factors " << int(c.source) << "/" << int(c.dest) << " op " << int(c.op);
    }
}

TEST(SoftBlendSpanTest, LongSpansSkipAndCopyGroupsWithoutChangingTheResult)
{
    using namespace Qor2::Platform;
    Raster::BlendSetup blend;
    blend.enabled = true;
    blend.source = BlendFactor::SourceAlpha;
    blend.dest = BlendFactor::InvSourceAlpha;
    std::vector<uint32_t> source(40), dest(40, Argb(255, 50, 60, 70));
    // Sixteen transparent pixels, eight opaque ones, then alphas from 144 to 234. The transparent
    // ones are white, so that any trace of them in the target would show.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = i < 16 ? 0x00FFFFFFu : i < 24 ? Argb(255, 1, 2, 3) : Argb(uint32_t(i * 6), 250, 0, 0);
    // Keeps the target as it was, because BlendSpan overwrites dest in place and ExpectedBlend
    // needs the old value.
    std::vector<uint32_t> expected = dest;
    Raster::BlendSpan(dest.data(), source.data(), int(source.size()), blend, true);
    for (size_t i = 0; i < source.size(); ++i)
        EXPECT_TRUE(NearPixel(dest[i], ExpectedBlend(0, source[i], expected[i]))) << "pixel " << i;
}

// "Over" to the last bit: each channel source * alpha + dest * (255 - alpha)
// divided by 255 and rounded; maxAlpha keeps the larger alpha.
uint32_t ExactOver(uint32_t source, uint32_t dest, bool maxAlpha, uint32_t alphaBits)
{
    const uint32_t alpha = source >> 24;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Adding 128 and folding t >> 8 back in divides by 255 with correct rounding and without a
        // division. It holds because the weights add up to 255, which limits the sum to 255 * 255.
        // For source 200 at alpha 128 over 100 the sum is 38300, t is 38428, and (38428 + 150) >>
        // 8 is 150, the rounded value of 150.2.
        const uint32_t t = ChannelOf(source, shift) * alpha + ChannelOf(dest, shift) * (255 - alpha) + 128;
        result |= ((t + (t >> 8)) >> 8) << shift;
    }
    // With the colour bits masked off, comparing the whole words compares the alphas.
    if (maxAlpha)
        result = (result & 0xFFFFFF) | std::max(source & 0xFF000000, dest & 0xFF000000);
    // alphaBits is 0xFF000000 for a target without alpha, which forces the top byte to 255
    // whatever was computed, and 0 for a target that keeps its alpha.
    return result | alphaBits;
}

// Whole groups of pixels may be blended several at a time (eight with AVX2,
// four otherwise) and the pixels after them together; each pixel must come
// out as blending it alone gives, whatever the group holds and wherever the
// row ends, for both forms of "over" and both kinds of target.
TEST(SoftBlendSpanTest, GroupsBlendExactlyAsSinglePixels)
{
    using namespace Qor2::Platform;
    struct Case {
        const char* name;
        bool maxAlpha;
        bool destHasAlpha;
    };
    const Case cases[] = { { "over", false, false }, { "over onto alpha", false, true },
        { "over keeping the larger alpha", true, true } };
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint32_t> source(203), dest(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        // Runs of eight wholly transparent, wholly opaque and mixed pixels.
        const size_t run = i / 8 % 4;
        // Two runs in four have random alphas, the others are uniform. Full runs let a whole group
        // be skipped or copied, and the borders between runs put different kinds into one group
        // once the start is shifted.
        const uint32_t alpha = run == 0 ? 0 : run == 1 ? 255 : random() % 256;
        source[i] = alpha << 24 | (random() & 0xFFFFFF);
        dest[i] = random();
    }
    for (const Case& c : cases) {
        Raster::BlendSetup blend;
        blend.enabled = true;
        blend.source = BlendFactor::SourceAlpha;
        blend.dest = BlendFactor::InvSourceAlpha;
        // The alpha fields below are filled in for all three cases, but the first two expect plain
        // "over" in the alpha channel as well. BlendSpan therefore has to ignore them, Max
        // included, while separateAlpha is false.
        blend.separateAlpha = c.maxAlpha;
        blend.sourceAlpha = BlendFactor::SourceAlpha;
        blend.destAlpha = BlendFactor::InvSourceAlpha;
        blend.opAlpha = BlendOp::Max;
        // Counts run from 203 down to 195, so the remainder after groups of eight takes every
        // value from 0 to 7, and the groups start at every position within a run.
        for (int offset = 0; offset < 9; ++offset) {
            const int count = int(source.size()) - offset;
            // A target without alpha holds its alpha bits set.
            std::vector<uint32_t> grouped(dest.begin() + offset, dest.end());
            for (uint32_t& pixel : grouped)
                pixel |= c.destHasAlpha ? 0u : 0xFF000000u;
            // Copied before the first BlendSpan call, so both ways of blending start from the same
            // target.
            std::vector<uint32_t> single = grouped;
            Raster::BlendSpan(grouped.data(), source.data() + offset, count, blend, c.destHasAlpha);
            for (int i = 0; i < count; ++i)
                Raster::BlendSpan(&single[size_t(i)], &source[size_t(offset + i)], 1, blend, c.destHasAlpha);
            for (int i = 0; i < count; ++i) {
                // Starts from dest again, with the alpha bits set as they were in grouped, because
                // grouped and single have been overwritten by now.
                const uint32_t exact = ExactOver(source[size_t(offset + i)],
                    dest[size_t(offset + i)] | (c.destHasAlpha ? 0u : 0xFF000000u), c.maxAlpha,
                    c.destHasAlpha ? 0u : 0xFF000000u);
                // Checked in this order so that the failing line tells the cause: here the
                // arithmetic of one pixel is wrong, in the next line a group differs from its
                // single pixels.
                ASSERT_EQ(single[size_t(i)], exact) << c.name << ", offset " << offset << ", pixel " << i;
                ASSERT_EQ(grouped[size_t(i)], single[size_t(i)]) << c.name << ", offset " << offset << ", pixel " << i;
            }
        }
    }
}

TEST_F(SoftDeviceFixture, TextureModulatesTheVertexColour)
{
    auto texture = MakeTexture(4, 4, [](int, int) { return Argb(200, 100, 50, 250); });
    m_Device->SetTexture(0, texture);
    UseStageSetup(1);
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    // Blending is off, so the bare product of texel and vertex colour reaches the target: alpha
    // 200 * 128 / 255 = 100, red 100, green 25 and blue 63.
    DrawQuad(0, 0, 4, 4, Argb(128, 255, 128, 64));
    EXPECT_TRUE(NearPixel(Pixel(2, 2),
        FromUnits(200 / 255.0 * 128 / 255.0, 100 / 255.0, 50 / 255.0 * 128 / 255.0, 250 / 255.0 * 64 / 255.0)));
}

TEST_F(SoftDeviceFixture, AlphaOnlyTextureTakesItsColourFromTheVertex)
{
    // Only the alpha differs between texels: column 0 is transparent, the others are opaque. The
    // quad is as large as the texture, so pixel column 0 shows texel column 0.
    auto glyph = MakeTexture(4, 4, [](int x, int) { return Argb(x == 0 ? 0 : 255, 255, 255, 255); });
    m_Device->SetTexture(0, glyph);
    UseStageSetup(0);
    ClearTarget(Argb(255, 0, 0, 0));
    DrawQuad(0, 0, 4, 4, Argb(255, 250, 20, 10), 0, 0, 1, 1);
    EXPECT_EQ(Pixel(0, 0), Argb(255, 0, 0, 0));
    EXPECT_TRUE(NearPixel(Pixel(2, 0), Argb(255, 250, 20, 10)));
    // Drawn over the result of the first quad, so source and target have the same colour and the
    // blend must keep it. Only alpha changes, to 0.502 * 0.502 + 0.498, which is 191.
    DrawQuad(0, 0, 4, 4, Argb(128, 250, 20, 10), 0, 0, 1, 1);
    EXPECT_TRUE(NearPixel(Pixel(3, 3), ExpectedBlend(0, Argb(128, 250, 20, 10), Argb(255, 250, 20, 10))));
}

TEST_F(SoftDeviceFixture, UnscaledSpriteCopiesItsTexelsOneToOne)
{
    auto texture = MakeTexture(8, 4, [](int x, int y) { return Argb(255, uint32_t(x * 30), uint32_t(y * 60), 7); });
    m_Device->SetTexture(0, texture);
    UseStageSetup(1);
    // Eight by four pixels for eight by four texels: each pixel centre meets a texel centre, so
    // the texels must arrive unchanged and equality is asked for. Texel 7,3 lands on pixel 17,8;
    // column 18 and row 9 are the first ones outside.
    DrawQuad(10, 5, 18, 9, 0xFFFFFFFF);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Pixel(10 + x, 5 + y), Argb(255, uint32_t(x * 30), uint32_t(y * 60), 7)) << x << "," << y;
    }
    EXPECT_EQ(Pixel(18, 5), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 9), 0xFF000000u);
}

// Sprites drawn whole take the rectangle path; the same sprite drawn one
// triangle at a time takes the general one. Both must give the same picture,
// also where the rectangle path leaves out the transparent texels at the
// ends of each row (ragged margins, a row wholly transparent, coloured
// texels of alpha zero).
struct QuadCase {
    const char* name;
    // The rectangle in target pixels, which may be fractional or reach past the target. The
    // texture coordinates below belong to its left top and right bottom corners; a u0 larger than
    // u1 mirrors the picture.
    float left, top, right, bottom;
    float u0, v0, u1, v1;
    uint32_t color;
    bool linear;
    // Drawn without blending from a texture without alpha, as backgrounds are.
    bool opaqueCopy = false;
    // The fixture's texture stage: 1 modulates the texels by the vertex
    // colour, 0 takes the colour from the vertex and the alpha from both,
    // as text does.
    int stageSetup = 1;
};

class SoftQuadPathTest : public SoftDeviceFixture, public ::testing::WithParamInterface<QuadCase> { };

TEST_P(SoftQuadPathTest, RectanglePathMatchesTheTrianglePath)
{
    const QuadCase& c = GetParam();
    auto texture = MakeTexture(
        16, 8,
        [](int x, int y) {
            // The left margin is y % 4 texels wide, the right one y % 3, and row 5 is empty. In
            // row 2, for example, columns 0 and 1 and columns 14 and 15 are transparent.
            const bool transparent = x < y % 4 || x >= 16 - y % 3 || y == 5;
            // Transparent texels keep their colour, so one that is wrongly drawn or filtered in
            // can be seen. The other alphas rise with the column up to 255 at x = 15, which makes
            // a shift by one texel visible.
            return Argb(
                transparent ? 0 : uint32_t(x * 16 + 15), uint32_t(x * 15), uint32_t(y * 30), uint32_t((x + y) * 8));
        },
        c.opaqueCopy ? Format::X8R8G8B8 : Format::A8R8G8B8);
    m_Device->SetTexture(0, texture);
    UseStageSetup(c.stageSetup);
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, c.opaqueCopy ? 0u : 1u);
    TextureFilter filter = c.linear ? TextureFilter::Linear : TextureFilter::Point;
    m_Device->SetSamplerState(0, SamplerState::MinFilter, filter);
    m_Device->SetSamplerState(0, SamplerState::MagFilter, filter);
    ClearTarget(Argb(255, 20, 40, 60));
    DrawQuad(c.left, c.top, c.right, c.bottom, c.color, c.u0, c.v0, c.u1, c.v1);
    // Read before the second clear, since both pictures are drawn on the same target.
    std::vector<uint32_t> whole = ReadTarget();

    ClearTarget(Argb(255, 20, 40, 60));
    // Coordinates given to Draw have pixel centres at whole numbers, while the case counts from
    // pixel edges. A rectangle from 3 to 19 thus becomes 2.5 to 18.5 and covers the centres 3 to
    // 18, as DrawQuad does.
    float l = c.left - 0.5f, t = c.top - 0.5f, r = c.right - 0.5f, b = c.bottom - 0.5f;
    Vertex corners[4] = { { l, t, 0, c.color, c.u0, c.v0 }, { r, t, 0, c.color, c.u1, c.v0 },
        { r, b, 0, c.color, c.u1, c.v1 }, { l, b, 0, c.color, c.u0, c.v1 } };
    // The halves go in as separate calls, so neither draw can be recognised as a rectangle. They
    // share the diagonal from corner 0 to corner 2.
    Draw(PrimitiveType::TriangleList, { corners[0], corners[1], corners[2] });
    Draw(PrimitiveType::TriangleList, { corners[0], corners[2], corners[3] });
    std::vector<uint32_t> split = ReadTarget();

    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        // The counter goes up for every differing pixel, but only the first three are printed,
        // which keeps a completely wrong picture from flooding the log.
        if (!NearPixel(whole[i], split[i]) && ++differing <= 3)
            ADD_FAILURE() << c.name << ": pixel " << i % kWidth << "," << i / kWidth << " " << std::hex << whole[i]
                          << " vs " << split[i];
    }
    EXPECT_EQ(differing, 0) << c.name;
}

// The texture is 16 by 8, so a 16 by 8 rectangle maps texels to pixels one to one, and the rows
// scaled by 1.8 stretch it to 28.8 by 14.4. Fractional positions put samples between texels.
// Rectangles that start outside the target must still begin at the right texel: with left at -5
// and no mirroring, pixel 0 shows texel 5.
INSTANTIATE_TEST_SUITE_P(Sprites, SoftQuadPathTest,
    ::testing::Values(QuadCase { "unscaled", 3, 4, 19, 12, 0, 0, 1, 1, 0xFFFFFFFF, true },
        QuadCase { "scaled by 1.8", 2.3f, 1.7f, 31.1f, 16.1f, 0, 0, 1, 1, 0xFFFFFFFF, true },
        QuadCase { "scaled down", 5, 5, 13, 9, 0, 0, 1, 1, 0xFFFFFFFF, true },
        QuadCase { "flipped", 3, 4, 19, 12, 1, 0, 0, 1, 0xFFFFFFFF, true },
        QuadCase { "moved down by a fraction", 3, 4.3f, 19, 12.3f, 0, 0, 1, 1, 0xFFFFFFFF, true },
        QuadCase { "moved across by a fraction", 3.3f, 4, 19.3f, 12, 0, 0, 1, 1, 0xFFFFFFFF, true },
        QuadCase { "flipped point", 3, 4, 19, 12, 1, 0, 0, 1, 0xFFFFFFFF, false },
        QuadCase { "flipped tinted", 3, 4, 19, 12, 1, 0, 0, 1, 0xC080FF40, true },
        QuadCase { "flipped, cut by the target", -5, 2, 11, 10, 1, 0, 0, 1, 0xFFFFFFFF, true },
        QuadCase { "flipped scaled by 1.8", 2.3f, 1.7f, 31.1f, 16.1f, 1, 0, 0, 1, 0xFFFFFFFF, true },
        QuadCase { "faded", 3, 4, 19, 12, 0, 0, 1, 1, 0x59FFFFFF, true },
        QuadCase { "text coloured by its vertex", 3, 4, 19, 12, 0, 0, 1, 1, 0xFFFA140A, true, false, 0 },
        QuadCase { "text faded", 3.3f, 4, 19.3f, 12, 0, 0, 1, 1, 0x80FA140A, true, false, 0 },
        QuadCase { "tinted point", 2.3f, 1.7f, 31.1f, 16.1f, 0, 0, 1, 1, 0x80FF8040, false },
        QuadCase { "sub-rectangle", 10, 10, 30, 30, 0.25f, 0.25f, 0.75f, 0.5f, 0xFFFFFFFF, true },
        QuadCase { "clipped by the target", -20.4f, -6.6f, 90.2f, 70.5f, 0, 0, 1, 1, 0xC0FFFFFF, true },
        QuadCase { "opaque copy", 3, 4, 19, 12, 0, 0, 1, 1, 0xFFFFFFFF, true, true },
        QuadCase { "opaque copy cut by the target", -5, -3, 11, 5, 0, 0, 1, 1, 0xFFFFFFFF, true, true },
        QuadCase { "opaque copy tinted", 3, 4, 19, 12, 0, 0, 1, 1, 0xFF80C0FF, true, true },
        QuadCase { "opaque copy at half a pixel", 3.5f, 4, 19.5f, 12, 0, 0, 1, 1, 0xFFFFFFFF, true, true },
        QuadCase { "opaque copy flipped", 3, 4, 19, 12, 1, 0, 0, 1, 0xFFFFFFFF, true, true }),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in names, so "scaled by 1.8"
        // becomes "scaled_by_1_8".
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

// Triangles that share an edge must not blend twice along it: at 50% over black
// every covered pixel holds exactly one blend.
TEST_F(SoftDeviceFixture, SharedEdgesAreCoveredExactlyOnce)
{
    ClearTarget(Argb(255, 0, 0, 0));
    const uint32_t half = Argb(128, 255, 255, 255);
    // A fan around an off-centre point: shared edges at many slopes.
    std::vector<Vertex> fan = { { 31.3f, 22.7f, 0, half, 0, 0 } };
    // Thirteen points for twelve triangles: the last one is a full turn after the first and closes
    // the fan. The extra 0.1 keeps the shared edges from lying exactly along rows and columns.
    for (int i = 0; i <= 12; ++i) {
        double angle = i * 2 * M_PI / 12 + 0.1;
        fan.push_back({ float(31.3 + 12 * std::cos(angle)), float(22.7 + 10 * std::sin(angle)), 0, half, 0, 0 });
    }
    Draw(PrimitiveType::TriangleFan, fan);
    // A fan whose corners sit on pixel centres, so its shared edges run
    // through centres too.
    std::vector<Vertex> exact = { { 52, 36, 0, half, 0, 0 } };
    // The first point is repeated at the end, which closes the ring into eight triangles.
    const int rim[][2] = { { 60, 36 }, { 58, 42 }, { 52, 44 }, { 46, 42 }, { 44, 36 }, { 46, 30 }, { 52, 28 },
        { 58, 30 }, { 60, 36 } };
    for (const auto& point : rim)
        exact.push_back({ float(point[0]), float(point[1]), 0, half, 0, 0 });
    Draw(PrimitiveType::TriangleFan, exact);
    // Quads meeting at a fractional column and at a pixel centre.
    DrawQuad(2, 2, 10.3f, 8, half);
    DrawQuad(10.3f, 2, 17, 8, half);
    // This seam runs through the centre of column 10, which then belongs to the right quad, whose
    // left edge it is. The seam at 10.3 above lies before that centre, so column 10 goes to the
    // right quad there as well.
    DrawQuad(2, 10, 10.5f, 16, half);
    DrawQuad(10.5f, 10, 17, 16, half);
    // One blend over black gives a grey of 128, a second one would give about 192, so NearPixel
    // can tell them apart.
    const uint32_t once = ExpectedBlend(0, half, Argb(255, 0, 0, 0));
    int covered = 0;
    for (uint32_t pixel : ReadTarget()) {
        if (pixel == Argb(255, 0, 0, 0))
            continue;
        ++covered;
        ASSERT_TRUE(NearPixel(pixel, once)) << "a pixel was blended twice";
    }
    // Keeps the loop above from passing on an almost empty picture. The shapes cover roughly 360,
    // 192 and 180 pixels, about 730 together.
    EXPECT_GT(covered, 600);
    // Pixels left black are skipped by the loop above, so a gap at the seams would only be noticed
    // here. Rows 5 and 13 each cross one pair of quads.
    for (int x = 2; x < 17; ++x) {
        EXPECT_TRUE(NearPixel(Pixel(x, 5), once)) << "column " << x << " left out";
        EXPECT_TRUE(NearPixel(Pixel(x, 13), once)) << "column " << x << " left out";
    }
}

TEST_F(SoftDeviceFixture, PixelCentresOnTheLeftAndTopEdgeAreInside)
{
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    const uint32_t red = Argb(255, 255, 0, 0);
    // Not shifted: edges run exactly through pixel centres. The diagonal of
    // the triangle is a right edge, so the pixels on it stay out.
    Draw(PrimitiveType::TriangleFan,
        { { 4, 4, 0, red, 0, 0 }, { 8, 4, 0, red, 0, 0 }, { 8, 8, 0, red, 0, 0 }, { 4, 8, 0, red, 0, 0 } });
    // Row y lights y - 4 pixels from column 20 on: row 4 none, row 6 columns 20 and 21. Column 22
    // of that row lies on the diagonal and stays dark.
    Draw(PrimitiveType::TriangleList, { { 20, 4, 0, red, 0, 0 }, { 24, 8, 0, red, 0, 0 }, { 20, 8, 0, red, 0, 0 } });
    std::vector<uint32_t> pixels = ReadTarget();
    auto at = [&](int x, int y) { return pixels[size_t(y * kWidth + x)]; };
    // Compares "is red" with "should be red", so a missing pixel and a surplus one are both found.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(at(x, y) == red, x >= 4 && x < 8 && y >= 4 && y < 8) << x << "," << y;
        for (int x = 16; x < 28; ++x)
            EXPECT_EQ(at(x, y) == red, y < 8 && x >= 20 && x - 20 < y - 4) << x << "," << y;
    }
}

TEST_F(SoftDeviceFixture, ClampedAddressingRepeatsTheEdgeTexels)
{
    auto texture = MakeTexture(2, 1, [](int x, int) { return x == 0 ? Argb(255, 255, 0, 0) : Argb(255, 0, 0, 255); });
    m_Device->SetTexture(0, texture);
    UseStageSetup(1);
    // Point sampling keeps the two colours apart, so each pixel must be exactly one of them.
    m_Device->SetSamplerState(0, SamplerState::MinFilter, TextureFilter::Point);
    m_Device->SetSamplerState(0, SamplerState::MagFilter, TextureFilter::Point);
    // u from -1 to 2 over 12 pixels: 4 pixels per texture width.
    DrawQuad(0, 0, 12, 1, 0xFFFFFFFF, -1, 0, 2, 1);
    // Pixel x samples u = -1 + (x + 0.5) / 4. Pixel 5 gives 0.375 and still takes the red texel,
    // pixel 6 gives 0.625 and takes the blue one; everything below 0 and above 1 stays at the
    // nearest end.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(Pixel(x, 0), x < 6 ? Argb(255, 255, 0, 0) : Argb(255, 0, 0, 255)) << "clamp, pixel " << x;
    m_Device->SetSamplerState(0, SamplerState::AddressU, TextureAddress::Wrap);
    DrawQuad(0, 0, 12, 1, 0xFFFFFFFF, -1, 0, 2, 1);
    // Wrapped, each texel is two pixels wide and the pair repeats every four: pixel 0 has u =
    // -0.875, which wraps to 0.125 and is red, pixel 2 wraps to 0.625 and is blue.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(Pixel(x, 0), (x / 2) % 2 == 0 ? Argb(255, 255, 0, 0) : Argb(255, 0, 0, 255)) << "wrap, pixel " << x;
}

TEST_F(SoftDeviceFixture, LinearFilteringBlendsNeighbouringTexels)
{
    auto texture = MakeTexture(2, 1, [](int x, int) { return x == 0 ? Argb(255, 0, 0, 0) : Argb(255, 255, 255, 255); });
    m_Device->SetTexture(0, texture);
    UseStageSetup(1);
    // Four pixels per texel, so pixel x lies at (x + 0.5) / 4 - 0.5 between the two texel centres.
    // That is 0.125, 0.375 and 0.625 for pixels 2 to 4, or 32, 96 and 159 of 255.
    DrawQuad(0, 0, 8, 1, 0xFFFFFFFF);
    // Texel centres fall on pixels 1.5 and 5.5; clamped outside them.
    EXPECT_EQ(Pixel(0, 0), Argb(255, 0, 0, 0));
    EXPECT_EQ(Pixel(1, 0), Argb(255, 0, 0, 0));
    EXPECT_TRUE(NearPixel(Pixel(2, 0), Argb(255, 32, 32, 32)));
    EXPECT_TRUE(NearPixel(Pixel(3, 0), Argb(255, 96, 96, 96)));
    EXPECT_TRUE(NearPixel(Pixel(4, 0), Argb(255, 159, 159, 159)));
    EXPECT_EQ(Pixel(6, 0), Argb(255, 255, 255, 255));
    EXPECT_EQ(Pixel(7, 0), Argb(255, 255, 255, 255));
}

TEST_F(SoftDeviceFixture, OpaqueFormatTexturesReadAsOpaque)
{
    auto texture = MakeTexture(
        2, 2, [](int, int) { return 0x00336699u; }, Format::X8R8G8B8);
    // The texels were stored with a top byte of 0, but in X8R8G8B8 that byte is no alpha. It has
    // to count as 255, as the expected pixel shows.
    m_Device->SetTexture(0, texture);
    UseStageSetup(1);
    ClearTarget(Argb(255, 0, 0, 0));
    DrawQuad(0, 0, 2, 2, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(0, 0), 0xFF336699u);
}

TEST_F(SoftDeviceFixture, GouraudShadingInterpolatesVertexColours)
{
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    Draw(PrimitiveType::TriangleList,
        { { 0, 0, 0, Argb(255, 255, 0, 0), 0, 0 }, { 60, 0, 0, Argb(255, 0, 255, 0), 0, 0 },
            { 0, 40, 0, Argb(255, 0, 0, 255), 0, 0 } });
    // The vertices sit on pixel centres, so the weights follow from whole coordinates without a
    // half pixel: green 20 / 60, blue 10 / 40 and red the rest, about 106, 85 and 64. Pixel 30,0
    // lies on the top edge, which counts as inside, halfway between red and green.
    EXPECT_TRUE(NearPixel(Pixel(20, 10), FromUnits(1, 1 - 20 / 60.0 - 10 / 40.0, 20 / 60.0, 10 / 40.0)));
    EXPECT_TRUE(NearPixel(Pixel(30, 0), FromUnits(1, 0.5, 0.5, 0)));
}

TEST_F(SoftDeviceFixture, LinesCoverFromTheirStartUpToTheirEnd)
{
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    const uint32_t green = Argb(255, 0, 255, 0);
    Draw(PrimitiveType::LineList,
        { { 2, 5, 0, green, 0, 0 }, { 10, 5, 0, green, 0, 0 }, { 30, 2, 0, green, 0, 0 }, { 30, 9, 0, green, 0, 0 } });
    // The strip's corner at 45,15 is the excluded end of the first segment and the start of the
    // second, so it is lit by exactly one of them.
    Draw(PrimitiveType::LineStrip,
        { { 40, 10, 0, green, 0, 0 }, { 45, 15, 0, green, 0, 0 }, { 50, 15, 0, green, 0, 0 } });
    std::vector<uint32_t> pixels = ReadTarget();
    auto lit = [&](int x, int y) { return pixels[size_t(y * kWidth + x)] == green; };
    for (int x = 0; x < 14; ++x)
        EXPECT_EQ(lit(x, 5), x >= 2 && x < 10) << "horizontal " << x;
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(lit(30, y), y >= 2 && y < 9) << "vertical " << y;
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(lit(40 + k, 10 + k)) << "diagonal " << k;
    for (int x = 45; x < 50; ++x)
        EXPECT_TRUE(lit(x, 15)) << "strip " << x;
    EXPECT_FALSE(lit(50, 15));
    int count = int(std::count(pixels.begin(), pixels.end(), green));
    // Eight horizontal, seven vertical and twice five strip pixels. The total also catches green
    // pixels in places the loops above never look at.
    EXPECT_EQ(count, 8 + 7 + 5 + 5);

    // A line reaching far outside the target still lights just its row in it.
    Draw(PrimitiveType::LineList, { { -1e9f, 20, 0, green, 0, 0 }, { 1e9f, 20, 0, green, 0, 0 } });
    // Row 20 holds none of the earlier lines, so the count grows by the full width. The line is
    // two billion pixels long and has to be cut to the target before it is walked pixel by pixel.
    pixels = ReadTarget();
    EXPECT_EQ(int(std::count(pixels.begin(), pixels.end(), green)), 8 + 7 + 5 + 5 + kWidth);
}

TEST_F(SoftDeviceFixture, ScissorAndViewportClipDrawing)
{
    m_Device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    m_Device->SetScissorRect(Rect { 10, 12, 20, 30 });
    m_Device->SetRenderState(RenderState::ScissorTestEnable, 1u);
    const uint32_t blue = Argb(255, 0, 0, 255);
    // Reaches past the target on all sides, so the scissor rectangle alone decides which pixels
    // turn blue. Its right and bottom edges are left out.
    DrawQuad(-100, -100, 200, 200, blue);
    std::vector<uint32_t> pixels = ReadTarget();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(pixels[size_t(y * kWidth + x)] == blue, x >= 10 && x < 20 && y >= 12 && y < 30) << x << "," << y;
    }
    // Turned off before the clear, so that it cannot limit the clear or the viewport check that
    // follows.
    m_Device->SetRenderState(RenderState::ScissorTestEnable, 0u);
    ClearTarget(0xFF000000);
    EXPECT_EQ(m_Device->SetViewport(Viewport { 0, 0, 32, 24 }), Result::Ok);
    // The projection matches the viewport, so one unit stays one pixel. As the quad ends exactly
    // at the viewport's edge, its last pixel 31,23 also checks the mapping, not just the clipping.
    UseProjection(32, 24);
    DrawQuad(0, 0, 32, 24, blue);
    EXPECT_EQ(Pixel(31, 23), blue);
    EXPECT_EQ(Pixel(32, 23), 0xFF000000u);
    EXPECT_EQ(Pixel(31, 24), 0xFF000000u);
}

TEST_F(SoftDeviceFixture, PretransformedQuadOfTheHardwareCheckCoversTheTarget)
{
    std::shared_ptr<SoftTexture> target;
    ASSERT_EQ(
        m_Device->CreateTexture(16, 16, 0, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, target), Result::Ok);
    std::shared_ptr<SoftSurface> surface;
    ASSERT_EQ(target->GetSurfaceLevel(0, surface), Result::Ok);
    ASSERT_EQ(m_Device->SetRenderTarget(0, surface), Result::Ok);
    ClearTarget(Argb(255, 0, 0, 0));
    auto white = MakeTexture(16, 16, [](int, int) { return 0xFFFFFFFFu; });
    m_Device->SetTexture(0, white);
    UseStageSetup(1);
    // The member order must match the vertex format given below: position with rhw, then colour,
    // then one pair of texture coordinates. The copy and the stride of 28 bytes both rely on it.
    struct Transformed {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    // These positions are already in target pixels, so no projection is set for the small target.
    // Running from -0.5 to 15.5 they enclose the centres 0 to 15. The zigzag order makes two
    // triangles out of a strip of four.
    Transformed quad[4] = { { -0.5f, -0.5f, 0, 1, 0xAAFFFFFF, 0, 0 }, { 15.5f, -0.5f, 0, 1, 0xAAFFFFFF, 1, 0 },
        { -0.5f, 15.5f, 0, 1, 0xAAFFFFFF, 0, 1 }, { 15.5f, 15.5f, 0, 1, 0xAAFFFFFF, 1, 1 } };
    std::shared_ptr<SoftVertexBuffer> buffer;
    ASSERT_EQ(m_Device->CreateVertexBuffer(sizeof quad, Usage::Dynamic | Usage::WriteOnly,
                  VertexFormat::XyzRhw | VertexFormat::Diffuse | VertexFormat::Tex1, Pool::Default, buffer),
        Result::Ok);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, data, 0), Result::Ok);
    std::memcpy(data, quad, sizeof quad);
    buffer->Unlock();
    ASSERT_EQ(m_Device->SetFVF(VertexFormat::XyzRhw | VertexFormat::Diffuse | VertexFormat::Tex1), Result::Ok);
    m_Device->SetStreamSource(0, buffer, 0, sizeof(Transformed));
    ASSERT_EQ(m_Device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), Result::Ok);
    const uint32_t expected = ExpectedBlend(0, 0xAAFFFFFF, Argb(255, 0, 0, 0));
    // Every pixel must hold exactly one blend, a grey of 170 with alpha 198. A gap along the
    // strip's diagonal would stay black, and a double blend would be brighter.
    for (uint32_t pixel : ReadTarget())
        ASSERT_TRUE(NearPixel(pixel, expected));
}

TEST_F(SoftDeviceFixture, RenderTargetTextureIsDrawnIntoAndThenDrawnWith)
{
    std::shared_ptr<SoftTexture> picture;
    ASSERT_EQ(
        m_Device->CreateTexture(8, 8, 1, Usage::RenderTarget, Format::A8R8G8B8, Pool::Default, picture), Result::Ok);
    std::shared_ptr<SoftSurface> surface, backBuffer;
    picture->GetSurfaceLevel(0, surface);
    // Fetched before the switch, because afterwards the call would return the texture's surface
    // and the way back would be lost.
    m_Device->GetRenderTarget(0, backBuffer);
    ASSERT_EQ(m_Device->SetRenderTarget(0, surface), Result::Ok);
    UseProjection(8, 8);
    // Clears to alpha 0, so the right half that no quad covers stays transparent and lets the blue
    // through when the picture is drawn later.
    ClearTarget(0);
    DrawQuad(0, 0, 4, 8, Argb(255, 255, 0, 0));
    EXPECT_EQ(Pixel(3, 7), Argb(255, 255, 0, 0));
    EXPECT_EQ(Pixel(4, 7), 0u);

    // The texture stops being the target before it is used as a source, and the projection has to
    // return to the size of the back buffer along with it.
    ASSERT_EQ(m_Device->SetRenderTarget(0, backBuffer), Result::Ok);
    UseProjection(kWidth, kHeight);
    ClearTarget(Argb(255, 0, 0, 255));
    m_Device->SetTexture(0, picture);
    UseStageSetup(1);
    DrawQuad(20, 20, 28, 28, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(20, 20), Argb(255, 255, 0, 0));
    EXPECT_EQ(Pixel(27, 27), Argb(255, 0, 0, 255));
}

} // namespace
} // namespace SoftDeviceTesting

namespace SoftDeviceTesting {
namespace {

// The 257 rows divide evenly by neither 3 nor 4, so the bands of several threads cannot all be
// equally high.
constexpr int kSceneWidth = 300;
constexpr int kSceneHeight = 257;

// A picture with every kind of draw: a magnified picture over the whole
// target, a fan of shaded, turned and blended triangles, a line and a clear
// of two rectangles. The preparation runs on the fresh device first.
std::vector<uint32_t> DrawMixedScene(int threads, const std::function<void(SoftDevice&)>& prepare = {})
{
    // Each call builds a device of its own, so neither state nor pixels pass from one picture to
    // the next. The number of threads is set before the first draw.
    SoftDirect direct({ MakeAdapter() });
    PresentParameters parameters;
    parameters.backBufferWidth = kSceneWidth;
    parameters.backBufferHeight = kSceneHeight;
    std::shared_ptr<SoftDevice> device;
    EXPECT_EQ(direct.CreateDevice(0, 0, 0, parameters, device), Result::Ok);
    device->SetDrawingThreads(threads);
    EXPECT_EQ(device->GetDrawingThreads(), threads);
    // Calling an empty std::function would throw, and the default argument is empty. What is set
    // here, such as a draw region, holds for the whole scene below.
    if (prepare)
        prepare(*device);
    std::shared_ptr<SoftTexture> texture;
    device->CreateTexture(16, 16, 1, 0, Format::A8R8G8B8, Pool::Managed, texture);
    for (int i = 0; i < 256; ++i)
        const_cast<uint32_t*>(texture->Level0().Pixels())[i]
            = Argb(uint32_t(i), uint32_t(i * 7), 90, uint32_t(255 - i));
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
    device->SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
    device->SetSamplerState(0, SamplerState::MagFilter, TextureFilter::Linear);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    device->SetRenderState(RenderState::SrcBlend, BlendFactor::SourceAlpha);
    device->SetRenderState(RenderState::DestBlend, BlendFactor::InvSourceAlpha);
    struct Transformed {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    // Vertices 0 to 3 are the background strip, which reaches past the target on all four sides, 4
    // to 7 the fan of two triangles, 8 and 9 the line. The first-vertex arguments of the draws
    // below rely on this order.
    std::vector<Transformed> vertices
        = { { -10.3f, -4.2f, 0, 1, 0xFFFFFFFF, 0, 0 }, { 310.7f, -4.2f, 0, 1, 0xFFFFFFFF, 1, 0 },
              { -10.3f, 270.1f, 0, 1, 0xFFFFFFFF, 0, 1 }, { 310.7f, 270.1f, 0, 1, 0xFFFFFFFF, 1, 1 },
              { 150, 3, 0, 1, 0x80FF0000, 0.2f, 0.1f }, { 290, 250, 0, 1, 0xFF00FF00, 0.9f, 0.5f },
              { 5, 200, 0, 1, 0x400000FF, 0.1f, 0.9f }, { 20.5f, 30.5f, 0, 1, 0xFFFFFFFF, 0.7f, 0.7f },
              { 12.2f, 240.6f, 0, 1, 0xFF20E0E0, 0, 0 }, { 283.9f, 17.1f, 0, 1, 0x8040FF40, 1, 1 } };
    std::shared_ptr<SoftVertexBuffer> buffer;
    device->CreateVertexBuffer(int(vertices.size() * sizeof(Transformed)), 0,
        VertexFormat::XyzRhw | VertexFormat::Diffuse | VertexFormat::Tex1, Pool::Default, buffer);
    void* data = nullptr;
    buffer->Lock(0, 0, data, 0);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Transformed));
    buffer->Unlock();
    device->SetFVF(VertexFormat::XyzRhw | VertexFormat::Diffuse | VertexFormat::Tex1);
    device->SetStreamSource(0, buffer, 0, sizeof(Transformed));
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), Result::Ok);
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleFan, 4, 2), Result::Ok);
    device->SetTexture(0, nullptr);
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::LineList, 8, 1), Result::Ok);
    // The second rectangle ends at 400 by 300 and must be cut to the target's 300 by 257.
    const Rect cleared[2] = { { 40, 60, 75, 90 }, { 250, 200, 400, 300 } };
    EXPECT_EQ(device->Clear(2, cleared, ClearFlags::Target, 0xFF123456, 1.0f, 0), Result::Ok);
    std::shared_ptr<SoftSurface> target;
    device->GetRenderTarget(0, target);
    // Copies the pixels out, as the device and its surface end with this function. The single
    // range relies on rows that follow each other without padding.
    return std::vector<uint32_t>(target->Pixels(), target->Pixels() + kSceneWidth * kSceneHeight);
}

// Large draws are shared out in bands of rows; the bands must join up into
// exactly the picture one thread draws.
TEST(SoftDrawingThreadsTest, BandsGiveThePictureOfASingleThread)
{
    // Compared for equality to the last bit: even a difference of one step at the border of a band
    // would count.
    std::vector<uint32_t> alone = DrawMixedScene(1);
    EXPECT_EQ(DrawMixedScene(4), alone);
    EXPECT_EQ(DrawMixedScene(3), alone);
}

// A frame drawn only where it changed must match the whole frame pixel for
// pixel, or the seams between redrawn and kept parts would show.
TEST(SoftDrawRegionTest, PartsJoinUpIntoTheWholePictureAndNothingOutsideIsTouched)
{
    // Differs from the colour the scene itself clears with, so an untouched pixel can be told from
    // a cleared one.
    constexpr uint32_t kKept = 0xFF0A0B0C;
    // The background is blended onto the target, so each picture has to start from the same
    // colour. It must run before SetDrawRegion, because the region limits Clear as well.
    auto fill = [](SoftDevice& device) { device.Clear(0, nullptr, ClearFlags::Target, kKept, 1.0f, 0); };
    const std::vector<uint32_t> whole = DrawMixedScene(1, fill);
    // Uneven cuts, some a pixel wide, the last ones past the target's edge.
    std::vector<Rect> cover;
    // Widths go 1, 2, 3 and start again, heights 1, 5, 9, 13, 4, 8 and so on. Each step adds the
    // old size before the next is worked out, so the rectangles touch without overlapping and
    // every target pixel lies in exactly one of them.
    for (int top = 0, height = 1; top < kSceneHeight; top += height, height = height % 13 + 4)
        for (int left = 0, width = 1; left < kSceneWidth; left += width, width = width % 3 + 1)
            cover.push_back(Rect { left, top, left + width, top + height });
    // With four threads the region is divided by the bands too, so both kinds of cut have to work
    // together.
    for (int threads : { 1, 4 }) {
        EXPECT_EQ(DrawMixedScene(threads,
                      [&](SoftDevice& device) {
                          fill(device);
                          device.SetDrawRegion(cover);
                      }),
            whole)
            << threads << " threads";
    }

    const Rect part { 30, 20, 190, 150 };
    // Inside the part the pixels must equal those of the whole picture, so limiting the region may
    // not shift texture samples or colours.
    const std::vector<uint32_t> limited = DrawMixedScene(1, [&](SoftDevice& device) {
        fill(device);
        device.SetDrawRegion({ part });
    });
    // An empty list means that nothing is drawn, not that the limit is lifted. Even the scene's
    // own Clear must leave the first fill as it is.
    const std::vector<uint32_t> nothing = DrawMixedScene(1, [&](SoftDevice& device) {
        fill(device);
        device.SetDrawRegion({});
    });
    for (int y = 0; y < kSceneHeight; ++y) {
        for (int x = 0; x < kSceneWidth; ++x) {
            const size_t at = size_t(y) * kSceneWidth + size_t(x);
            const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
            ASSERT_EQ(limited[at], inside ? whole[at] : kKept) << x << ", " << y;
            ASSERT_EQ(nothing[at], kKept) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace SoftDeviceTesting
