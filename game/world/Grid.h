#pragma once
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "engine/scene/Sprite.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/world/GridNode.h"
#include "game/world/GridPathSearch.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class Graphics;
class Label;
class PropertyNode;
} // namespace Qor2

// The day's walk grid: 50 x 35 cells of 16 pixels over the play area, the
// lists of special cells (entries, exits, cleaner posts, entertainer homes,
// in layout order) and the path search. A sprite, so that it can show the
// developer picture of every cell's kind. One per level (g_Grid).
class Grid : public Qor2::Sprite, public Qor2::iInstance<Grid>, public virtual ScriptTracked {
public:
    Grid();
    ~Grid() override;

    // Empty lists; every cell DEFAULT, flat and unreached.
    void Reset();
    // The layout's list "grid": each element types one cell and files it
    // into its special list. Elements outside the grid are skipped (logged).
    void ReadLayout(const Qor2::PropertyNode& layout);

    // Null outside 0..49 x 0..34.
    GridNode* GetNode(int32_t x, int32_t y) const;
    // The cell under a screen point; the coordinates are truncated toward
    // zero, so up to 16 pixels left of or above the grid still fall in.
    GridNode* GetNodeAt(float screenX, float screenY) const;

    // The walk from one cell to another: appends the target, then each cell
    // back to (not including) from, so walkers take it from the back. Answers
    // the first step (the path's last element), or null without a path, for
    // from equal to to or a missing end; the path is then untouched.
    GridNode* FindPath(GridNode* from, GridNode* to, std::vector<GridNode*>& path);
    bool ExistsPath(GridNode* from, GridNode* to);

    bool IsEntryOrExitNode(const GridNode* node) const;
    bool IsExitNode(const GridNode* node) const;
    // One cell of the list, at random; null for an empty list.
    GridNode* GetEntryNode() const;
    GridNode* GetExitNode() const;
    GridNode* GetCleanerNode() const;
    GridNode* GetEntertainerNode() const;
    const std::vector<GridNode*>& GetEntryNodes() const { return m_EntryNodes; }
    const std::vector<GridNode*>& GetExitNodes() const { return m_ExitNodes; }
    const std::vector<GridNode*>& GetCleanerNodes() const { return m_CleanerNodes; }
    const std::vector<GridNode*>& GetEntertainerHomeNodes() const { return m_EntertainerHomeNodes; }
    // The work cell of the level's counter, register or telephone; null
    // without that object or its cell. The service, which files those
    // objects, answers these (for itself and the floors above it).
    GridNode* GetCounterNode() const;
    GridNode* GetRegisterNode() const;
    GridNode* GetTelephoneNode() const;

    // The developer views. The picture: an empty 800 x 560 image "Visual
    // Grid" becomes the grid's own (once); drawing paints each cell's marker
    // "GRIDNODE_<kind>" of section "sceneeditor" once, so later changes of
    // kind do not show.
    void ShowVisualGrid();
    void DrawVisualGrid();
    // The grid's picture; while the running level's debug view is on and no
    // transition runs, the coordinates of the cell under the mouse on a grey
    // box beside it.
    void Render(Qor2::Graphics& graphics) override;
    // "X = <column>, Y = <row>"; empty outside the grid.
    std::string GetDebugText(float screenX, float screenY) const;

private:
    void CreateNodes();
    void FileNode(GridNode* node);
    void RenderDebugTooltip(Qor2::Graphics& graphics);

    GridPathSearch m_Search;
    std::vector<boost::shared_ptr<GridNode>> m_Nodes;
    std::vector<GridNode*> m_EntryNodes;
    std::vector<GridNode*> m_ExitNodes;
    std::vector<GridNode*> m_CleanerNodes;
    std::vector<GridNode*> m_EntertainerHomeNodes;
    std::vector<GridNode*> m_ScratchPath;
    Qor2::SmartPtr<Qor2::Label> m_DebugLabel;
};

inline constexpr Qor2::InstanceHandle<Grid> g_Grid {};
