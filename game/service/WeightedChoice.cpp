/*
 * Picks an index at random in proportion to float weights: Pick sums them and draws a whole
 * number, and IndexAtDraw walks the running sum to find the entry that number falls in.
 */
#include "game/service/WeightedChoice.h"

#include "game/shell/GameRandom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WeightedChoice {

int32_t IndexAtDraw(const std::vector<float>& weights, int32_t draw)
{
    float sum = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > static_cast<float>(draw))
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Pick(const std::vector<float>& weights)
{
    float total = 0.0f;
    for (const float weight : weights)
        total += weight;
    // Weights 0.5, 2 and 1.2 total 3.7, so the span is 3: draw 0 gives index 0, draws 1 and 2 give
    // index 1. The upper limit keeps the cast to int32_t in range for huge totals.
    const double span
        = std::min(std::trunc(static_cast<double>(total)), static_cast<double>(std::numeric_limits<int32_t>::max()));
    // Written as a negation so that a NaN total also ends in no pick.
    if (!(span >= 1.0))
        return -1;
    return IndexAtDraw(weights, GameRandom::Below(static_cast<int32_t>(span)));
}

} // namespace WeightedChoice
