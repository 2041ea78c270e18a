/*
 * Turns the engine generator's whole numbers into indices and fractions; every draw passes through
 * Range, which checks the span and the generator.
 */
#include "game/shell/GameRandom.h"

#include "engine/core/Random.h"

namespace GameRandom {

namespace {
// A float holds whole numbers up to 2^24 exactly, so the largest draw, 2^24 - 1, still gives a
// quotient below 1.
constexpr int kUnitSteps = 1 << 24;
}

int Range(int low, int high)
{
    if (high <= low || !g_Random)
        return low;
    return g_Random->RandomInt(low, high);
}

int Below(int count)
{
    return Range(0, count);
}

int Pick(int count)
{
    return count > 0 ? Range(0, count) : -1;
}

float Unit()
{
    return static_cast<float>(Range(0, kUnitSteps)) / static_cast<float>(kUnitSteps);
}

float RangeF(float low, float high)
{
    if (!(high > low))
        return low;
    return low + (high - low) * Unit();
}

} // namespace GameRandom
