#pragma once
#include "engine/core/BaseObject.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/world/GridPathSearch.h"

#include <cstdint>

namespace Qor2 {
class PropertyNode;
}

// The kind of a walk-grid cell. Only INACTIVE and BLOCKED change the path
// search; the special kinds file a cell into the grid's lists when the
// layout is read. Scripts pass them as numbers ("setGridNodeType").
enum GridNodeType : int32_t {
    GRIDNODE_DEFAULT = 0,
    GRIDNODE_INACTIVE = 1,
    GRIDNODE_BLOCKED = 2,
    GRIDNODE_WORKER = 3,
    GRIDNODE_QUEUE = 4,
    GRIDNODE_ENTRYANDEXIT = 5,
    GRIDNODE_CLEANER = 6,
    GRIDNODE_ENTERTAIN = 7,
    GRIDNODE_ENTERTAINHOME = 8,
    GRIDNODE_STAIRS = 9,
    GRIDNODE_ENTRY = 10,
    GRIDNODE_EXIT = 11,
    GRIDNODE_TYPE_COUNT = 12,
};

// One cell of the walk grid: its place, height level and kind. Its search
// fields (distance and the cell it was reached from) live in the grid's
// flat search arrays and mean something only right after a search. Cells
// belong to their grid and live as long as it.
class GridNode : public Qor2::BaseObject, public virtual ScriptTracked {
public:
    GridNode(GridPathSearch& search, int16_t x, int16_t y);

    int32_t GetGridX() const { return m_X; }
    int32_t GetGridY() const { return m_Y; }
    int32_t GetGridZ() const { return m_Z; }
    void SetGridZ(int32_t z) { m_Z = static_cast<int16_t>(z); }
    int32_t GetIndex() const { return m_Y * kGridColumns + m_X; }

    float GetScreenStartX() const { return static_cast<float>(kGridCellSize * m_X); }
    float GetScreenStartY() const { return static_cast<float>(kGridCellSize * m_Y); }
    float GetScreenStartYZ() const { return static_cast<float>(kGridCellSize * m_Y - kGridLevelHeight * m_Z); }
    float GetScreenCenterX() const { return GetScreenStartX() + kGridCellSize / 2; }
    float GetScreenCenterY() const { return GetScreenStartY() + kGridCellSize / 2; }
    float GetScreenCenterYZ() const { return GetScreenStartYZ() + kGridCellSize / 2; }

    int32_t GetGridNodeType() const { return m_Type; }
    // The special lists of the grid are not touched.
    void SetGridNodeType(int32_t type);
    bool IsBlocked() const { return m_Type == GRIDNODE_INACTIVE || m_Type == GRIDNODE_BLOCKED; }
    bool IsStairs() const { return m_Type == GRIDNODE_STAIRS; }

    int32_t GetDistance() const { return m_Search->GetDistance(GetIndex()); }
    int32_t GetParentIndex() const { return m_Search->GetParent(GetIndex()); }
    // Unreached, no parent.
    void ResetSearchState() { m_Search->ResetCell(GetIndex()); }
    // Unreached, DEFAULT, flat: the cell as the grid's reset leaves it.
    void ResetCell();

    // A layout element of this cell: "gridnodetype" and "gridz" (0 when absent).
    void ReadProperties(const Qor2::PropertyNode& element);

private:
    GridPathSearch* m_Search;
    int16_t m_X;
    int16_t m_Y;
    int16_t m_Z = 0;
    int32_t m_Type = GRIDNODE_DEFAULT;
};
