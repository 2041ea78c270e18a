#pragma once
#include <cstdint>
#include <vector>

// Choices by weight: a whole-number draw below the truncated total of the
// weights picks the first entry whose running sum exceeds it, so a weight
// of 0 never wins and a fraction left over at the end is never reached.
namespace WeightedChoice {

// The index for the draw; -1 when no running sum exceeds it.
int32_t IndexAtDraw(const std::vector<float>& weights, int32_t draw);

// A draw through the game's generator; -1 (no pick) when the truncated
// total is below 1.
int32_t Pick(const std::vector<float>& weights);

} // namespace WeightedChoice
