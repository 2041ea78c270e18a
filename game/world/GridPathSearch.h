#pragma once
#include <array>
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

// The search state of every cell in flat arrays, and the wave-front search
// over them. Paths cost one per step plus one per change of direction; the
// start counts as entered moving down. Waves run until none improves a cell;
// within a wave cells are relaxed in the order they improved, each looking
// up, right, down, left, and only a strictly lower cost replaces a reached
// cell, so among equal paths the first found stays.
//
// The arrays have a border of closed cells around the grid, so a step never
// needs a bounds test. The frontier lists are kept and grow when a wave holds
// more entries than any before (a cell enters again on every improvement):
// once warm a search allocates nothing.
class GridPathSearch {
public:
    GridPathSearch();

    // Closed cells (INACTIVE and BLOCKED) are never walked through; the
    // target of a search may be closed.
    void SetClosed(int32_t index, bool closed);

    int32_t GetDistance(int32_t index) const { return m_Distance[Padded(index)]; }
    // The index of the cell the search reached this one from, -1 when none.
    // The start's is the cell above it, even outside the grid.
    int32_t GetParent(int32_t index) const;
    void ResetCell(int32_t index);
    void ResetAll();

    // A full search from one cell; true when it reached the target.
    bool Run(int32_t from, int32_t to);

private:
    static constexpr int32_t kStride = kGridColumns + 2;
    static constexpr int32_t kPaddedCount = kStride * (kGridRows + 2);
    // The direction a cell was entered by; kNone until it is reached.
    enum Direction : uint8_t { kUp, kRight, kDown, kLeft, kNone };
    enum Closed : uint8_t { kOpen, kClosedCell, kOutside };

    static int32_t Padded(int32_t index) { return (index / kGridColumns + 1) * kStride + index % kGridColumns + 1; }
    void Relax(int32_t cell, std::vector<int32_t>& next);

    std::array<int32_t, kPaddedCount> m_Distance;
    std::array<uint8_t, kPaddedCount> m_EnteredBy;
    std::array<uint8_t, kPaddedCount> m_Closed;
    std::vector<int32_t> m_Frontier;
    std::vector<int32_t> m_Next;
};
