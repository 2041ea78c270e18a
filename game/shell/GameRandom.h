#pragma once

// Every random choice of the game draws from the engine's seeded generator
// through these functions, so a run with a fixed seed repeats exactly. An
// empty span draws nothing and answers its low end; without a generator
// every answer is the low end.
namespace GameRandom {

// A whole number from low up to high exclusive; low when high <= low.
int Range(int low, int high);

// A whole number from 0 up to count exclusive; 0 when count <= 0.
int Below(int count);

// An index into a list of count elements, or -1 (no pick) for an empty list.
int Pick(int count);

// A number from 0 up to 1 exclusive.
float Unit();

// A number from low up to high exclusive; low when high <= low.
float RangeF(float low, float high);

} // namespace GameRandom
