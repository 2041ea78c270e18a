/*
 * Steps a seeded 48-bit state and shapes its output into ranged integers or bytes; the seed
 * functions replace the shared generator, restarting its sequence.
 */
#include "engine/core/Random.h"

boost::shared_ptr<Qor2::Random> g_Random;

namespace Qor2 {

Rand::Rand(uint32_t seedLow, uint16_t seedHigh)
{
    const uint64_t seed = (static_cast<uint64_t>(seedHigh) << 32) | seedLow;
    m_State = (seed ^ m_Multiplier) & m_Mask;
}

int32_t Rand::Step()
{
    // The product may wrap at 64 bits, which leaves the low 48 bits kept by the mask correct.
    m_State = (m_State * m_Multiplier + m_Addend) & m_Mask;
    return static_cast<int32_t>(static_cast<uint32_t>(m_State >> 16));
}

int32_t Rand::RandomInt(int32_t low, int32_t high)
{
    const int64_t value = Step();
    // In 64 bits, so that even the span of the whole int range cannot overflow.
    const int64_t span = static_cast<int64_t>(high) - low;
    if (span == 0)
        return low;
    // The remainder takes the sign of the value, so it is moved to the span's side: for 5 to 8, a
    // step of -4 gives -1, then 2, and returns 7.
    int64_t remainder = value % span;
    if ((remainder < 0 && span > 0) || (remainder > 0 && span < 0))
        remainder += span;
    return static_cast<int32_t>(low + remainder);
}

void Rand::FillBytes(uint8_t (&buffer)[256])
{
    for (int group = 0; group < 256; group += 4) {
        const uint32_t value = static_cast<uint32_t>(Step());
        for (int byte = 0; byte < 4; ++byte)
            buffer[group + byte] = static_cast<uint8_t>(value >> (8 * byte));
    }
}

void SetRandomSeed(uint32_t seedLow, uint16_t seedHigh)
{
    g_Random.reset(new Random(seedLow, seedHigh));
}

void SetRandomSeedSigned(int32_t seed)
{
    SetRandomSeed(static_cast<uint32_t>(seed), seed < 0 ? 0xFFFF : 0);
}

} // namespace Qor2
