/*
 * Checks the conversion of a row of RGBA bytes into ARGB words, together with the bit per visible
 * pixel and the combined alpha that the converter returns. Convert runs one converter into fresh
 * buffers, so two forms can be compared field by field. The plain form is held to hand-written
 * words and then serves as the reference for the AVX2 form.
 */
#include "engine/resources/RgbaRows.h"
#include "platform/SoftAvx2.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ConvertedRow {
    uint32_t alphaOfAll = 0;
    std::vector<uint32_t> words;
    std::vector<uint64_t> visible;
};

using Converter = uint32_t (*)(const uint8_t*, int32_t, uint32_t*, uint64_t*);

// The visible bits start dirty, as a reused spread window's would.
ConvertedRow Convert(Converter converter, const std::vector<uint8_t>& rgba, int32_t width)
{
    ConvertedRow row;
    row.words.assign(static_cast<size_t>(width), 0);
    // Rounded up to whole 64-bit words: width 64 takes 1 word, 65 takes 2. A converter must also
    // clear the bits past the width, or three pixels would not give exactly 0b110.
    row.visible.assign(static_cast<size_t>((width + 63) / 64), ~uint64_t { 0 });
    row.alphaOfAll = converter(rgba.data(), width, row.words.data(), row.visible.data());
    return row;
}

// Alpha 0 and 255 in runs and alone, at both ends of steps and words.
std::vector<uint8_t> RgbaPixels(int32_t width, uint8_t alphaElsewhere)
{
    std::vector<uint8_t> rgba;
    for (int32_t x = 0; x < width; ++x) {
        // The zero rule wins: x = 18 meets both x % 17 < 2 and x % 13 == 5 and gets 0, while x = 5
        // gets 128.
        const uint8_t alpha = x % 11 == 3 || x % 17 < 2 ? 0 : (x % 13 == 5 ? 128 : alphaElsewhere);
        rgba.insert(
            rgba.end(), { static_cast<uint8_t>(x), static_cast<uint8_t>(x * 7), static_cast<uint8_t>(x * 31), alpha });
    }
    return rgba;
}

TEST(RgbaRows, PlainFormSwapsRedAndBlueAndFindsVisiblePixels)
{
    const std::vector<uint8_t> rgba = { 0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0xFF, 0x77, 0x88, 0x99, 0x80 };
    const ConvertedRow row = Convert(Qor2::ConvertRgbaRowPlain, rgba, 3);
    EXPECT_EQ(row.words, (std::vector<uint32_t> { 0x00112233u, 0xFF445566u, 0x80778899u }));
    // Bit x stands for pixel x: alpha 0 leaves it clear, 0xFF and 0x80 both set it.
    EXPECT_EQ(row.visible, (std::vector<uint64_t> { 0b110 }));
    EXPECT_EQ(row.alphaOfAll, 0u);
}

TEST(RgbaRows, Avx2FormAgreesWithThePlainOne)
{
    if (!Qor2::Platform::Raster::HasAvx2())
        GTEST_SKIP() << "no AVX2 on this processor";
    // The widths lie around 8 pixels, one 256-bit register, and around 64, one visible word.
    for (const int32_t width : { 1, 7, 8, 9, 63, 64, 65, 130, 257 }) {
        for (const uint8_t alpha : { uint8_t { 255 }, uint8_t { 200 } }) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", alpha " << int { alpha });
            const std::vector<uint8_t> rgba = RgbaPixels(width, alpha);
            const ConvertedRow plain = Convert(Qor2::ConvertRgbaRowPlain, rgba, width);
            const ConvertedRow fast = Convert(Qor2::ConvertRgbaRowAvx2, rgba, width);
            EXPECT_EQ(fast.words, plain.words);
            EXPECT_EQ(fast.visible, plain.visible);
            EXPECT_EQ(fast.alphaOfAll, plain.alphaOfAll);
            // Without bits, the words alone.
            std::vector<uint32_t> words(static_cast<size_t>(width));
            EXPECT_EQ(Qor2::ConvertRgbaRowAvx2(rgba.data(), width, words.data(), nullptr), plain.alphaOfAll);
            EXPECT_EQ(words, plain.words);
        }
    }
}

TEST(RgbaRows, OpaqueRowAnswersFullAlpha)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(70) * 4, 0xFF);
    EXPECT_EQ(Convert(Qor2::ConvertRgbaRowPlain, rgba, 70).alphaOfAll, 0xFFu);
    EXPECT_EQ(Convert(Qor2::ConvertRgbaRow, rgba, 70).alphaOfAll, 0xFFu);
}

} // namespace
