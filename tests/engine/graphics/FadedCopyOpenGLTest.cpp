#include "engine/graphics/FadedCopyOpenGL.h"

#include <gtest/gtest.h>

namespace {

// A faded texel keeps its colour, and its alpha is the product over 255
// rounded to the nearest step: down just below a half, up just above.
TEST(FadedCopyOpenGL, AFadedTexelKeepsItsColourAndRoundsItsAlpha)
{
    struct Case {
        uint32_t texel;
        uint8_t fade;
        uint32_t faded;
    };
    const Case cases[] = {
        { 0xFF123456, 0x59, 0x59123456 }, { 0xFF123456, 0xFF, 0xFF123456 }, { 0x00FFFFFF, 0xFF, 0x00FFFFFF },
        { 0xC0ABCDEF, 0x00, 0x00ABCDEF }, { 0x80000000, 0x80, 0x40000000 }, // 64.25
        { 0x03102030, 0x80, 0x02102030 }, // 1.506
        { 0x01FFFFFF, 0x7F, 0x00FFFFFF }, // 0.498
        { 0xC8010203, 0x64, 0x4E010203 }, // 78.43
    };
    for (const Case& test : cases)
        EXPECT_EQ(Qor2::FadeTexel(test.texel, test.fade), test.faded)
            << std::hex << test.texel << " by " << int(test.fade);
}

} // namespace
