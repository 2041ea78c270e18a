#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The walk grid's size: 50 columns by 35 rows of 16-pixel cells over the
// 800 x 560 play area. A cell's index is row x 50 + column.
constexpr int32_t kGridColumns = 50;
constexpr int32_t kGridRows = 35;
constexpr int32_t kGridCellCount = kGridColumns * kGridRows;
constexpr int32_t kGridCellSize = 16;
// Each height level raises what stands on a cell by this many pixels.
constexpr int32_t kGridLevelHeight = 12;
// The distance of a cell the running search has not reached.
constexpr int32_t kUnreachedDistance = INT32_MAX;

// The search state of every cell in one flat array, and the wave-front
// search over it. Paths cost one per step plus one per change of direction;
// the start counts as entered moving down. Waves run until none improves a
// cell or none can change the target's route any more; within a wave cells
// are relaxed in the order they first improved, each looking up, right,
// down, left, and only a strictly lower cost replaces a reached cell, so
// among equal paths the first found stays.
//
// A cell's state is one word: the search's generation, its cost and the
// direction it was entered by, from the highest bits down, so a step reads
// one word. Each search (and each reset) takes the next lower generation, so
// every word an earlier search left is higher than any cost of this one and
// reads as unreached: nothing is cleared between searches. The array has a
// border of walls around the grid, and closed cells are walls too: a wall's
// word is lower than any cost, so the cost test alone keeps walkers out and
// no step needs a bounds test. A cell enters a wave's list once, however
// often it improves in the wave before, so the two lists are made once, as
// long as the grid has cells and one place more: a search allocates
// nothing.
class GridPathSearch {
public:
    GridPathSearch();

    // Closed cells (INACTIVE and BLOCKED) are never walked through; the
    // target of a search may be closed. The cell's last result is forgotten.
    void SetClosed(int32_t index, bool closed);

    // kUnreachedDistance for a cell the last search did not reach.
    int32_t GetDistance(int32_t index) const;
    // The index of the cell the search reached this one from, -1 when none.
    // The start's is the cell above it, even outside the grid.
    int32_t GetParent(int32_t index) const;
    void ResetCell(int32_t index);
    void ResetAll();

    // A search from one cell over a fresh state (every earlier result is
    // overwritten); true when it reached the target. Cells further away
    // than the target may be left unreached.
    bool Run(int32_t from, int32_t to);

    // The route of the last search, which reached to from from: calls
    // visit(index) for to and each cell before it, back to (not including)
    // from. The walk stays in the search's own array: the cells' objects
    // are not touched.
    template <typename Visit> void WalkBack(int32_t from, int32_t to, Visit&& visit) const;

private:
    static constexpr int32_t kStride = kGridColumns + 2;
    static constexpr int32_t kPaddedCount = kStride * (kGridRows + 2);
    enum Direction : int32_t { kUp, kRight, kDown, kLeft };
    // The steps up, right, down and left in the padded array, and in the
    // grid's own indices.
    static constexpr std::array<int32_t, 4> kPaddedStep { -kStride, 1, kStride, -1 };
    static constexpr std::array<int32_t, 4> kGridStep { -kGridColumns, 1, kGridColumns, -1 };
    static constexpr int32_t kUnreached = INT32_MAX;
    static constexpr int32_t kWall = INT32_MIN;
    // A word's bits: the generation above kGenerationShift, the cost, then
    // two bits of direction. A cost stays below twice the cell count plus a
    // turn (each step costs at most two, and a cell is first reached over
    // its fewest steps), so it never reaches the generation's bits.
    static constexpr int32_t kGenerationShift = 14;
    static_assert(2 * kGridCellCount + 2 < 1 << (kGenerationShift - 2), "a cost fits below the generation");
    // Unreached is the highest generation's highest word.
    static constexpr int32_t kFirstGeneration = (kUnreached >> kGenerationShift) - 1;

    static int32_t Padded(int32_t index) { return (index / kGridColumns + 1) * kStride + index % kGridColumns + 1; }
    static int32_t Unpadded(int32_t padded) { return (padded / kStride - 1) * kGridColumns + padded % kStride - 1; }
    int32_t Pack(int32_t cost, int32_t direction) const
    {
        return m_Generation << kGenerationShift | cost << 2 | direction;
    }
    bool IsReached(int32_t padded) const { return m_State[padded] >> kGenerationShift == m_Generation; }
    // Forgets every result: closes the ends the last search opened and
    // takes the next generation (once in many searches, the lowest is used
    // up and every word but the walls is set back to unreached).
    void NextGeneration();
    // A closed end of a search is opened while it runs: slot is 0 for the
    // target, 1 for the start.
    void OpenEnd(size_t slot, int32_t padded);
    // Starts filling the next wave's list.
    void NextWave() { ++m_Wave; }
    // Relaxes one cell of a wave, whose word is word: appends every improved
    // neighbour not yet queued for the next wave at next, and lowers lowest
    // to the lowest word given. Answers the new end.
    int32_t* Relax(int32_t cell, int32_t word, int32_t* next, int32_t& lowest);
    template <int32_t EnteredBy> int32_t* RelaxOnward(int32_t cell, int32_t word, int32_t* next, int32_t& lowest);
    int32_t* Offer(int32_t neighbour, int32_t word, int32_t* next, int32_t& lowest);

    std::array<int32_t, kPaddedCount> m_State;
    int32_t m_Generation = kFirstGeneration;
    // The wave each cell was last queued for, and the wave being queued.
    // The waves are counted from the generations' last new start, when the
    // marks are cleared: a search runs fewer waves than twice the cell
    // count plus a turn (each wave's lowest cost is above the last one's),
    // so the count never wraps in between.
    std::array<uint32_t, kPaddedCount> m_QueuedFor {};
    uint32_t m_Wave = 0;
    static_assert(uint64_t(kFirstGeneration + 1) * (2 * kGridCellCount + 3) < UINT32_MAX,
        "the waves of all generations are counted in 32 bits");
    // The closed ends of the last search, -1 where an end was open.
    std::array<int32_t, 2> m_OpenedEnds { -1, -1 };
    std::vector<int32_t> m_Frontier;
    std::vector<int32_t> m_Next;
};

template <typename Visit> void GridPathSearch::WalkBack(int32_t from, int32_t to, Visit&& visit) const
{
    const int32_t start = Padded(from);
    // Costs fall strictly along the parents, so the walk ends at from; the
    // bound only guards against a broken state.
    int32_t cell = Padded(to);
    int32_t index = to;
    for (int32_t guard = 0; guard < kGridCellCount && cell != start && IsReached(cell); ++guard) {
        visit(index);
        const size_t direction = static_cast<size_t>(m_State[cell] & 3);
        cell -= kPaddedStep[direction];
        index -= kGridStep[direction];
    }
}
