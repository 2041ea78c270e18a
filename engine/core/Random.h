#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {

// The 48-bit linear congruential generator of drand48. Its sequence depends
// only on the seed, so a seeded run repeats exactly.
class Rand {
public:
    // The 48-bit seed is given as its low 32 bits and its high 16 bits.
    Rand(uint32_t seedLow, uint16_t seedHigh);
    virtual ~Rand() = default;

    // One generator step: bits 16 to 47 of the new state as a signed value.
    int32_t Step();

    // A value from low up to high exclusive (high below low: from high
    // exclusive up to low). Equal bounds draw once and return low.
    int32_t RandomInt(int32_t low, int32_t high);

    // Fills 256 bytes from 64 steps, each step's value lowest byte first.
    void FillBytes(uint8_t (&buffer)[256]);

private:
    uint64_t m_State;
    uint64_t m_Multiplier = 0x5DEECE66DULL;
    uint64_t m_Mask = 0xFFFFFFFFFFFFULL;
    uint64_t m_Addend = 11;
};

// The process-wide generator's class.
class Random : public Rand {
public:
    using Rand::Rand;
};

// Replaces g_Random by a generator made with the seed.
void SetRandomSeed(uint32_t seedLow, uint16_t seedHigh);

// A 32-bit seed widened to 48 bits with its sign, as the manifest's seed is.
void SetRandomSeedSigned(int32_t seed);

} // namespace Qor2

// Every random choice of the game draws from this generator; empty until the
// manifest's "random" command has run.
extern boost::shared_ptr<Qor2::Random> g_Random;
