#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The walk grid's path search written the plain way, as a yardstick for the
// grid's own: per-cell parent indices, direction changes found by comparing
// index differences, fresh lists for every wave. Cells are (column, row)
// pairs on 50 x 35; closed cells are never walked through but may be the
// target.
namespace GridReference {

constexpr int32_t kColumns = 50;
constexpr int32_t kRows = 35;
constexpr int32_t kCells = kColumns * kRows;
constexpr int32_t kUnreached = INT32_MAX;

using Cell = std::pair<int32_t, int32_t>;

struct Result {
    // Target first, first step last; empty without a path.
    std::vector<Cell> path;
    int32_t targetDistance = kUnreached;
};

inline Result FindPath(const std::array<bool, kCells>& closed, Cell from, Cell to)
{
    std::array<int32_t, kCells> distance;
    std::array<int32_t, kCells> parent;
    distance.fill(kUnreached);
    parent.fill(-1);
    const int32_t start = from.second * kColumns + from.first;
    const int32_t target = to.second * kColumns + to.first;
    Result result;
    if (start == target)
        return result;
    parent[start] = start - kColumns;
    distance[start] = 0;
    auto relax = [&](int32_t n, std::vector<int32_t>& next) {
        const int32_t x = n % kColumns;
        const int32_t y = n / kColumns;
        const int32_t steps[4][2] = { { 0, -1 }, { 1, 0 }, { 0, 1 }, { -1, 0 } };
        for (const auto& step : steps) {
            const int32_t mx = x + step[0];
            const int32_t my = y + step[1];
            if (mx < 0 || mx >= kColumns || my < 0 || my >= kRows)
                continue;
            const int32_t m = my * kColumns + mx;
            if (closed[m] && m != target)
                continue;
            const int32_t cost = distance[n] + 1 + (m - n == n - parent[n] ? 0 : 1);
            if (cost < distance[m]) {
                distance[m] = cost;
                parent[m] = n;
                next.push_back(m);
            }
        }
    };
    std::vector<int32_t> frontier;
    relax(start, frontier);
    while (!frontier.empty()) {
        std::vector<int32_t> next;
        for (const int32_t n : frontier)
            relax(n, next);
        frontier = next;
    }
    if (parent[target] == -1)
        return result;
    result.targetDistance = distance[target];
    for (int32_t n = target;; n = parent[n]) {
        result.path.emplace_back(n % kColumns, n / kColumns);
        if (parent[n] == start)
            break;
    }
    return result;
}

} // namespace GridReference
