#include "platform/SoftSampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Qor2::Platform;
using Qor2::Platform::Raster::PixelSetup;
using Qor2::Platform::Raster::Sampler;

struct SpanCase {
    std::string name;
    bool linear;
    TextureAddress address;
    Format format;
};

void PrintTo(const SpanCase& row, std::ostream* out)
{
    *out << row.name;
}

class SoftSamplerSpan : public ::testing::TestWithParam<SpanCase> { };

// The span sampler gives every pixel the colour the one-pixel sampler gives,
// to the last bit, over coordinates inside, outside and on texel edges.
TEST_P(SoftSamplerSpan, MatchesThePixelByPixelSampler)
{
    const SpanCase& c = GetParam();
    SoftSurface texture(SurfaceDescription { c.format, Pool::Managed, 0, 13, 7 }, std::make_shared<SoftDeviceStatus>());
    std::mt19937 random(5);
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x)
            texture.Row(y)[x] = static_cast<uint32_t>(random());
    }
    PixelSetup setup;
    setup.addressU = c.address;
    setup.addressV = c.address;
    const Sampler sampler(texture, setup);

    std::uniform_real_distribution<float> anywhere(-2.5f, 3.5f);
    std::vector<float> u, v;
    for (int i = 0; i < 61; ++i) {
        // Every third coordinate sits on a texel edge or centre.
        const bool exact = i % 3 == 0;
        u.push_back(exact ? static_cast<float>(i % 29 - 8) / 26.0f : anywhere(random));
        v.push_back(exact ? static_cast<float>(i % 17 - 5) / 14.0f : anywhere(random));
    }
    std::vector<uint32_t> span(u.size());
    sampler.FetchSpan(span.data(), u.data(), v.data(), static_cast<int>(u.size()), c.linear);
    for (size_t i = 0; i < u.size(); ++i) {
        const uint32_t one = sampler.Fetch(sampler.TapU(u[i], c.linear), sampler.TapV(v[i], c.linear), c.linear);
        EXPECT_EQ(span[i], one) << "pixel " << i << " at (" << u[i] << ", " << v[i] << ")";
    }
}

// Rectangles take the taps of whole columns and rows at once; each must be
// the tap of its coordinate alone, across and down.
TEST_P(SoftSamplerSpan, TapsOfASpanMatchTheTapsOneByOne)
{
    const SpanCase& c = GetParam();
    SoftSurface texture(SurfaceDescription { c.format, Pool::Managed, 0, 13, 7 }, std::make_shared<SoftDeviceStatus>());
    PixelSetup setup;
    setup.addressU = c.address;
    setup.addressV = c.address;
    const Sampler sampler(texture, setup);
    // Far outside the texture the texel is held to a million before it is
    // clamped or wrapped; a weight that rounds up to a whole texel moves on
    // to the next one, across (13 texels) and down (7).
    std::vector<float> coordinates { 3e9f, -3e9f, 1e5f, -1e5f, 3.4995f / 13.0f, 3.4995f / 7.0f };
    for (int i = -40; i <= 40; ++i)
        coordinates.push_back(static_cast<float>(i) / 17.0f + (i % 2 ? 0.013f : 0.0f));
    const int count = static_cast<int>(coordinates.size());
    std::vector<int> first(coordinates.size()), second(coordinates.size());
    std::vector<uint32_t> weight(coordinates.size());
    for (bool across : { true, false }) {
        if (across)
            sampler.TapSpanU(first.data(), second.data(), weight.data(), coordinates.data(), count, c.linear);
        else
            sampler.TapSpanV(first.data(), second.data(), weight.data(), coordinates.data(), count, c.linear);
        for (size_t i = 0; i < coordinates.size(); ++i) {
            const Raster::Tap one
                = across ? sampler.TapU(coordinates[i], c.linear) : sampler.TapV(coordinates[i], c.linear);
            EXPECT_EQ(first[i], one.first) << (across ? "across" : "down") << " at " << coordinates[i];
            EXPECT_EQ(second[i], one.second) << (across ? "across" : "down") << " at " << coordinates[i];
            EXPECT_EQ(weight[i], one.weight) << (across ? "across" : "down") << " at " << coordinates[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SoftSamplerSpan,
    ::testing::Values(SpanCase { "LinearClamp", true, TextureAddress::Clamp, Format::A8R8G8B8 },
        SpanCase { "LinearWrap", true, TextureAddress::Wrap, Format::A8R8G8B8 },
        SpanCase { "PointClamp", false, TextureAddress::Clamp, Format::A8R8G8B8 },
        SpanCase { "PointWrapOpaqueFormat", false, TextureAddress::Wrap, Format::X8R8G8B8 },
        SpanCase { "LinearClampOpaqueFormat", true, TextureAddress::Clamp, Format::X8R8G8B8 }),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return info.param.name; });

TEST(SoftSamplerRows, VectorMixesEqualTheOnePixelMix)
{
    std::mt19937 random(9);
    std::vector<uint32_t> a(23), b(23), mixed(23);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<uint32_t>(random());
        b[i] = static_cast<uint32_t>(random());
    }
    for (uint32_t weight : { 0u, 1u, 128u, 255u }) {
        Raster::LerpRows(mixed.data(), a.data(), b.data(), static_cast<int>(a.size()), weight);
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(mixed[i], Raster::Lerp(a[i], b[i], weight)) << "weight " << weight << ", pixel " << i;
    }
}

// Rectangles mix each row's texel columns through a layout made once per
// rectangle; every pixel must get the one-pixel mix, where the two texels
// are neighbours (in runs of groups of four that may be mixed eight at a
// time, one of them left over) and where a clamped edge makes them the same
// texel.
TEST(SoftSamplerRows, ColumnMixesEqualTheOnePixelMix)
{
    std::mt19937 random(11);
    std::vector<uint32_t> row(24);
    for (uint32_t& texel : row)
        texel = static_cast<uint32_t>(random());
    const int count = 31;
    std::vector<int> first(count), second(count);
    std::vector<uint32_t> weight(count);
    for (int i = 0; i < count; ++i) {
        first[i] = std::min(i * 2 / 3, 22);
        second[i] = i < 4 || i > 23 ? first[i] : first[i] + 1;
        weight[i] = static_cast<uint32_t>(i * 37 % 257);
    }
    std::vector<uint16_t> spread(4 * count);
    std::vector<uint8_t> neighbours(count / 4);
    const Raster::ColumnMix columns { first.data(), second.data(), spread.data(), neighbours.data(), count };
    Raster::PrepareColumnMix(columns, weight.data());
    for (uint32_t opaque : { 0u, 0xFF000000u }) {
        std::vector<uint32_t> mixed(count);
        Raster::LerpColumns(mixed.data(), row.data(), columns, opaque);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(mixed[i], Raster::Lerp(row[first[i]], row[second[i]], weight[i]) | opaque) << "pixel " << i;
    }
}

} // namespace
