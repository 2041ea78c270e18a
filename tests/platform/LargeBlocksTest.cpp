#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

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

TEST(LargeBlocksTest, BlocksFromSixtyFourKilobytesOnGetLargePages)
{
    struct Case {
        size_t bytes;
        bool large;
    };
    const Case cases[] = {
        { 1, false },
        { 60 * 1024, false },
        { 64 * 1024, true },
        { 600 * 1024, true },
        { kMB, true },
        { 800 * 600 * 4, true },
        { 2 * kMB + 1, true },
        { 900 * 900 * 4, true },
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
            if (UsesLargePages(bytes) && bytes >= 2 * kMB) {
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (2 * kMB), 0u) << bytes;
            }
            std::memset(block, 0xA5, bytes);
            EXPECT_EQ(block[bytes - 1], 0xA5);
            FreeZeroedBlock(block, bytes);
        }
    }
    FreeZeroedBlock(nullptr, 4 * kMB);
}

// The system's count of resident pages of this process, in bytes.
size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A block written in its first part only (a wide picture in a square
// texture) comes zeroed and writable to its last byte, also where a block
// was written whole before, and holds no more memory than its written part
// until the rest is touched (on some systems a read is enough).
TEST(LargeBlocksTest, BlocksWrittenInTheirFirstPartOnlyHoldNoMemoryForTheRest)
{
    struct Case {
        size_t bytes;
        size_t written;
    };
    const Case cases[] = {
        { 300 * 300 * 4, 300 * 101 * 4 },
        { 300 * 300 * 4, 300 * 290 * 4 },
        { 800 * 800 * 4, 800 * 601 * 4 },
        { 1024 * 1024 * 4, 1024 * 401 * 4 },
        { 64 * kMB, 5 * kMB + 100 },
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            const size_t before = ResidentBytes();
            auto* block = static_cast<uint8_t*>(AllocateZeroedBlock(c.bytes, c.written));
            ASSERT_NE(block, nullptr) << c.bytes;
            std::memset(block, 0xA5, c.written);
            if (c.bytes >= 64 * kMB) {
                EXPECT_LT(ResidentBytes(), before + c.written + 8 * kMB) << "resident once the first part is written";
            }
            EXPECT_TRUE(AllZero(block + c.written, c.bytes - c.written)) << c.bytes << " bytes, round " << round;
            // Nothing stops a writer past the written part.
            std::memset(block + c.written, 0xC3, c.bytes - c.written);
            EXPECT_EQ(block[c.bytes - 1], 0xC3);
            FreeZeroedBlock(block, c.bytes, c.written);
        }
    }
    FreeZeroedBlock(nullptr, 4 * kMB, kMB);
}

// Blocks of many sizes side by side keep their own bytes while others come
// and go, and memory given back comes out zeroed again.
TEST(LargeBlocksTest, BlocksSideBySideNeverOverlapAndAreReusedZeroed)
{
    struct Block {
        uint8_t* bytes;
        size_t size;
        uint8_t mark;
    };
    std::vector<Block> blocks;
    auto add = [&blocks](size_t size) {
        const uint8_t mark = static_cast<uint8_t>(blocks.size() + 1);
        auto* bytes = static_cast<uint8_t*>(AllocateZeroedBlock(size));
        ASSERT_NE(bytes, nullptr);
        EXPECT_TRUE(AllZero(bytes, size)) << size << " bytes";
        std::memset(bytes, mark, size);
        blocks.push_back({ bytes, size, mark });
    };
    auto intact = [&blocks]() {
        for (const Block& block : blocks) {
            for (size_t i = 0; i < block.size; i += 997) {
                if (block.bytes[i] != block.mark || block.bytes[block.size - 1] != block.mark)
                    return false;
            }
        }
        return true;
    };
    for (int i = 0; i < 24; ++i)
        add(64 * 1024 + static_cast<size_t>(i) * 61 * 1024 + 3);
    EXPECT_TRUE(intact());
    // Every other block goes; their places take new blocks of other sizes.
    std::vector<Block> kept;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0)
            FreeZeroedBlock(blocks[i].bytes, blocks[i].size);
        else
            kept.push_back(blocks[i]);
    }
    blocks = kept;
    for (int i = 0; i < 12; ++i)
        add(kMB + 17 - static_cast<size_t>(i) * 80 * 1024);
    EXPECT_TRUE(intact());
    for (const Block& block : blocks)
        FreeZeroedBlock(block.bytes, block.size);
}

TEST(LargeBlocksTest, ThreadsTakeAndGiveBackBlocksAtOnce)
{
    auto work = [](uint8_t mark, bool& clean) {
        for (int i = 0; i < 200; ++i) {
            const size_t size = 64 * 1024 + static_cast<size_t>((i * 37 + mark) % 20) * 50 * 1024;
            auto* bytes = static_cast<uint8_t*>(AllocateZeroedBlock(size));
            if (!bytes || !AllZero(bytes, size)) {
                clean = false;
                return;
            }
            std::memset(bytes, mark, size);
            std::this_thread::yield();
            clean = clean && bytes[0] == mark && bytes[size / 2] == mark && bytes[size - 1] == mark;
            FreeZeroedBlock(bytes, size);
        }
    };
    bool firstClean = true;
    bool secondClean = true;
    std::thread first(work, uint8_t(1), std::ref(firstClean));
    std::thread second(work, uint8_t(2), std::ref(secondClean));
    first.join();
    second.join();
    EXPECT_TRUE(firstClean);
    EXPECT_TRUE(secondClean);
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

// Containers sized over the blocks are not filled by the allocator: their
// zeros come from the blocks, also where the memory was used before.
TEST(LargeBlocksTest, SizedContainersReadZeroAlsoOverReusedMemory)
{
    for (const size_t bytes : { size_t(1000), size_t(200 * 1024), size_t(3 << 20) }) {
        for (int round = 0; round < 3; ++round) {
            std::vector<uint8_t, LargeBlockAllocator<uint8_t>> pixels(bytes);
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<std::ptrdiff_t>(bytes))
                << bytes << " bytes, round " << round;
            std::fill(pixels.begin(), pixels.end(), uint8_t(0xA5));
        }
    }
}

} // namespace
