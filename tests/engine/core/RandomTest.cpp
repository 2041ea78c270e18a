/*
 * Pins the exact output of the random generator and the way the helpers draw from it. The raw
 * draws are compared with jrand48 and with fixed numbers. The helper tests run a second generator
 * with the same seed beside the first, so they also notice when a helper uses more or fewer draws
 * than expected.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

TEST(Rand, DrawsMatchTheDrand48Generator)
{
    // jrand48 steps the same 48-bit generator and returns the same bits; only
    // the seeding differs, so its state is set to what the seed leads to.
    const uint64_t seed = 0x1234ABCD5678ULL;
    const uint64_t state = (seed ^ 0x5DEECE66DULL) & 0xFFFFFFFFFFFFULL;
    // jrand48 takes its state as three 16-bit words, the lowest first.
    unsigned short xsubi[3] = { static_cast<unsigned short>(state), static_cast<unsigned short>(state >> 16),
        static_cast<unsigned short>(state >> 32) };
    // The seed is passed as its low 32 bits and then its high part, which together make
    // 0x1234ABCD5678.
    Qor2::Rand generator(0xABCD5678, 0x1234);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(generator.Step(), static_cast<int32_t>(jrand48(xsubi))) << "draw " << i;
}

TEST(Rand, KnownAnswerForSeedZero)
{
    Qor2::Rand generator(0, 0);
    // java.util.Random gives the same first five nextInt values for seed 0.
    const int32_t expected[] = { -1155484576, -723955400, 1033096058, -1690734402, -1557280266 };
    for (int32_t value : expected)
        EXPECT_EQ(generator.Step(), value);
}

TEST(Rand, SeedBitsAbove47DoNotMatter)
{
    Qor2::Rand a(77, 0);
    Qor2::Rand b(77, 0);
    Qor2::Rand c(78, 0);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const int32_t value = a.Step();
        EXPECT_EQ(value, b.Step());
        differs = differs || value != c.Step();
    }
    EXPECT_TRUE(differs);
}

struct RangeCase {
    int32_t low;
    int32_t high;
    int32_t min; // inclusive bounds the results must stay within
    int32_t max;
};

TEST(Rand, RandomIntStaysInItsRange)
{
    // The second bound is excluded, so 5..6 can only give 5. The INT_MIN to INT_MAX row spans more
    // than an int32_t can hold, which catches overflow in the range arithmetic.
    const RangeCase cases[] = {
        { 0, INT_MAX, 0, INT_MAX - 1 },
        { 5, 6, 5, 5 },
        { -3, 3, -3, 2 },
        { 10, 0, 1, 10 }, // reversed bounds: from high exclusive up to low
        { INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1 },
        { -1000, -990, -1000, -991 },
    };
    for (const RangeCase& c : cases) {
        Qor2::Rand generator(12345, 0);
        int32_t seenMin = INT_MAX;
        int32_t seenMax = INT_MIN;
        for (int i = 0; i < 5000; ++i) {
            const int32_t value = generator.RandomInt(c.low, c.high);
            ASSERT_GE(value, c.min) << c.low << ".." << c.high;
            ASSERT_LE(value, c.max) << c.low << ".." << c.high;
            seenMin = std::min(seenMin, value);
            seenMax = std::max(seenMax, value);
        }
        // Only narrow ranges can be expected to hit both ends in 5000 draws. The subtraction is
        // done in 64 bits because the widest row would overflow an int.
        if (static_cast<int64_t>(c.max) - c.min < 100) {
            EXPECT_EQ(seenMin, c.min) << c.low << ".." << c.high;
            EXPECT_EQ(seenMax, c.max) << c.low << ".." << c.high;
        }
    }
}

TEST(Rand, EqualBoundsDrawOnceAndReturnTheBound)
{
    Qor2::Rand generator(9, 0);
    Qor2::Rand reference(9, 0);
    EXPECT_EQ(generator.RandomInt(42, 42), 42);
    // Equal bounds still use up one draw, so the reference steps once to stay level.
    reference.Step();
    EXPECT_EQ(generator.Step(), reference.Step());
}

TEST(Rand, FillBytesTakesEachDrawLowestByteFirst)
{
    Qor2::Rand generator(31, 0);
    Qor2::Rand reference(31, 0);
    uint8_t buffer[256];
    generator.FillBytes(buffer);
    for (int group = 0; group < 64; ++group) {
        const uint32_t value = static_cast<uint32_t>(reference.Step());
        for (int byte = 0; byte < 4; ++byte)
            ASSERT_EQ(buffer[group * 4 + byte], static_cast<uint8_t>(value >> (8 * byte))) << group;
    }
    // The next draws agree only if 256 bytes took exactly 64 draws.
    EXPECT_EQ(generator.Step(), reference.Step());
}

TEST(SetRandomSeed, ReplacesTheProcessGenerator)
{
    Qor2::SetRandomSeedSigned(-2);
    ASSERT_TRUE(g_Random);
    // Sign extension turns -2 into a low word of 0xFFFFFFFE and ones above it, of which the 48-bit
    // state keeps 16.
    Qor2::Rand reference(0xFFFFFFFE, 0xFFFF);
    EXPECT_EQ(g_Random->Step(), reference.Step());
    Qor2::SetRandomSeed(5, 0);
    Qor2::Rand five(5, 0);
    EXPECT_EQ(g_Random->Step(), five.Step());
    // The generator is shared by the whole process, so it is cleared for the tests that follow.
    g_Random.reset();
}

} // namespace
