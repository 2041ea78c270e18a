#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Qor2::Platform::AllocateZeroedBlock;
using Qor2::Platform::FreeZeroedBlock;
using Qor2::Platform::LargeBlockAllocator;
using Qor2::Platform::LargePagesOffered;
using Qor2::Platform::UsesLargePages;

constexpr size_t kMB = size_t(1) << 20;

bool AllZero(const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

TEST(LargeBlocksTest, OnlyBlocksThatFillMostOfALargePageGetLargePages)
{
    struct Case {
        size_t bytes;
        bool large;
    };
    const Case cases[] = {
        { 1, false },
        { 600 * 1024, false },
        { kMB, false }, // half of a large page would lie unused
        { kMB * 7 / 5, false },
        { kMB * 3 / 2, true }, // a large page three quarters used
        { 800 * 600 * 4, true },
        { 2 * kMB, true },
        { 2 * kMB + 1, true }, // one large page and a small one
        { 900 * 900 * 4, true },
        { 1024 * 1024 * 4, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsesLargePages(c.bytes), c.large && LargePagesOffered()) << c.bytes << " bytes";
}

// Every size comes zeroed, writable to its last byte, and again zeroed
// after a block of the same size was written and given back; large blocks
// start on a large page.
TEST(LargeBlocksTest, BlocksComeZeroedAndWritableAlsoAfterReuse)
{
    for (const size_t bytes :
        { size_t(1), size_t(4096), 600 * size_t(1024), kMB * 8 / 5, 2 * kMB, 900 * 900 * size_t(4) }) {
        for (int round = 0; round < 2; ++round) {
            auto* block = static_cast<uint8_t*>(AllocateZeroedBlock(bytes));
            ASSERT_NE(block, nullptr) << bytes;
            EXPECT_TRUE(AllZero(block, bytes)) << bytes << " bytes, round " << round;
            if (UsesLargePages(bytes)) {
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (2 * kMB), 0u) << bytes;
            }
            std::memset(block, 0xA5, bytes);
            EXPECT_EQ(block[bytes - 1], 0xA5);
            FreeZeroedBlock(block, bytes);
        }
    }
    FreeZeroedBlock(nullptr, 4 * kMB);
}

TEST(LargeBlocksTest, ContainersKeepTheirPixelsWhenTheyGrowAndCopy)
{
    std::vector<uint32_t, LargeBlockAllocator<uint32_t>> pixels(1024 * 1024, 0u);
    for (size_t i = 0; i < pixels.size(); i += 4099)
        pixels[i] = static_cast<uint32_t>(i);
    pixels.resize(1024 * 1024 + 7, 5u);
    const std::vector<uint32_t, LargeBlockAllocator<uint32_t>> copy = pixels;
    EXPECT_EQ(copy[4099 * 3], 4099u * 3);
    EXPECT_EQ(copy[1], 0u);
    EXPECT_EQ(copy.back(), 5u);
    EXPECT_EQ(copy, pixels);
}

} // namespace
