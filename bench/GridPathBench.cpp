// Path queries of the walk grid: the median time of one query over random
// pairs of cells, on an open grid and on the sample restaurant's grid as a
// running day has it (its layout's cells and those its furniture takes).
// Every query's result is first checked against the plain search; a
// difference fails the benchmark.
#include "SampleDay.h"
#include "tests/game/world/GridReferenceSearch.h"

#include "engine/core/RefCount.h"
#include "game/world/Grid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 2000;

using Pair = std::pair<GridReference::Cell, GridReference::Cell>;

// Random pairs of walkable cells (a closed cell may be the target).
std::vector<Pair> RandomPairs(const std::array<bool, GridReference::kCells>& closed)
{
    std::mt19937 random(20261213);
    std::vector<Pair> pairs;
    while (static_cast<int>(pairs.size()) < kPairs) {
        const GridReference::Cell from(random() % kGridColumns, random() % kGridRows);
        const GridReference::Cell to(random() % kGridColumns, random() % kGridRows);
        if (!closed[from.second * kGridColumns + from.first])
            pairs.emplace_back(from, to);
    }
    return pairs;
}

bool MatchesPlainSearch(Grid& grid, const std::array<bool, GridReference::kCells>& closed, const Pair& pair)
{
    std::vector<GridNode*> path;
    grid.FindPath(
        grid.GetNode(pair.first.first, pair.first.second), grid.GetNode(pair.second.first, pair.second.second), path);
    const GridReference::Result expected = GridReference::FindPath(closed, pair.first, pair.second);
    if (path.size() != expected.path.size())
        return false;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i]->GetGridX() != expected.path[i].first || path[i]->GetGridY() != expected.path[i].second)
            return false;
    }
    return true;
}

void RunQueries(benchmark::State& state, Grid& grid)
{
    std::array<bool, GridReference::kCells> closed {};
    for (int32_t index = 0; index < kGridCellCount; ++index)
        closed[index] = grid.GetNode(index % kGridColumns, index / kGridColumns)->IsBlocked();
    const std::vector<Pair> pairs = RandomPairs(closed);
    for (const Pair& pair : pairs) {
        if (!MatchesPlainSearch(grid, closed, pair)) {
            state.SkipWithError("a path differs from the plain search");
            return;
        }
    }
    std::vector<GridNode*> path;
    path.reserve(kGridCellCount);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    size_t next = 0;
    for (auto _ : state) {
        const Pair& pair = pairs[next++ % pairs.size()];
        path.clear();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(grid.FindPath(grid.GetNode(pair.first.first, pair.first.second),
            grid.GetNode(pair.second.first, pair.second.second), path));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_OpenGrid(benchmark::State& state)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    RunQueries(state, *grid);
}

// The grid of a running day, with the cells the restaurant's furniture
// takes: the game started at restaurant 0's first day.
void BM_SampleGrid(benchmark::State& state)
{
    const auto game = SampleDay::Start(SampleDay::Options(), "grid path");
    if (!game || !g_Grid) {
        state.SkipWithError("the sample day does not start");
        return;
    }
    RunQueries(state, *g_Grid);
    SampleDay::Stop(game);
}

} // namespace

BENCHMARK(BM_OpenGrid)->Iterations(20000);
BENCHMARK(BM_SampleGrid)->Iterations(20000);
BENCHMARK_MAIN();
