/*
 * Holds the restaurant floor as a fixed set of cells, finds paths between them and picks cells for
 * special purposes. The nodes are made once and live as long as the grid; Reset and ReadLayout
 * only change their contents, so node pointers stay good from one layout to the next. Reading a
 * layout also files cells by type into lists of plain pointers, from which the random getters
 * draw. Call Reset before reading another layout, since the lists are only added to.
 */
#include "game/world/Grid.h"

#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "game/shell/GameRandom.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// A negative index means nothing could be picked and becomes null, so callers must expect null
// when the layout has no cell of the wanted kind.
GridNode* PickRandom(const std::vector<GridNode*>& nodes)
{
    const int index = GameRandom::Pick(static_cast<int>(nodes.size()));
    return index < 0 ? nullptr : nodes[index];
}

bool Holds(const std::vector<GridNode*>& nodes, const GridNode* node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

} // namespace

Grid::Grid()
    : Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>())
{
    CreateNodes();
}

Grid::~Grid() = default;

// Row by row, so that cell (x, y) sits at y * kGridColumns + x. GetNode relies on this order, and
// FindPath uses the search's indices directly as positions in the same vector.
void Grid::CreateNodes()
{
    m_Nodes.reserve(kGridCellCount);
    for (int16_t row = 0; row < kGridRows; ++row) {
        for (int16_t column = 0; column < kGridColumns; ++column)
            m_Nodes.push_back(boost::make_shared<GridNode>(m_Search, column, row));
    }
}

void Grid::Reset()
{
    m_EntryNodes.clear();
    m_ExitNodes.clear();
    m_CleanerNodes.clear();
    m_EntertainerHomeNodes.clear();
    for (const boost::shared_ptr<GridNode>& node : m_Nodes)
        node->ResetCell();
}

void Grid::ReadLayout(const Qor2::PropertyNode& layout)
{
    const boost::shared_ptr<Qor2::PropertyVector> cells = layout.GetPropertyVector("grid");
    if (!cells)
        return;
    for (int32_t i = 0; i < cells->GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> element = cells->GetItemNode(i);
        if (!element)
            continue;
        const int32_t x = Qor2::StringToInt(element->GetPropertyString("gridx"));
        const int32_t y = Qor2::StringToInt(element->GetPropertyString("gridy"));
        GridNode* node = GetNode(x, y);
        if (!node) {
            Qor2::LogOutput("Grid",
                "layout cell (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the grid; skipped\n");
            continue;
        }
        // The properties come first because FileNode goes by the node's type. A type changed later
        // does not move the node to another list.
        node->ReadProperties(*element);
        FileNode(node);
    }
}

void Grid::FileNode(GridNode* node)
{
    switch (node->GetGridNodeType()) {
    case GRIDNODE_ENTRY:
        m_EntryNodes.push_back(node);
        break;
    case GRIDNODE_EXIT:
        m_ExitNodes.push_back(node);
        break;
    // Filed in both lists, so the cell can be drawn as an entry and as an exit.
    case GRIDNODE_ENTRYANDEXIT:
        m_EntryNodes.push_back(node);
        m_ExitNodes.push_back(node);
        break;
    case GRIDNODE_CLEANER:
        m_CleanerNodes.push_back(node);
        break;
    case GRIDNODE_ENTERTAINHOME:
        m_EntertainerHomeNodes.push_back(node);
        break;
    default:
        break;
    }
}

GridNode* Grid::GetNode(int32_t x, int32_t y) const
{
    // The cast covers negative values with one comparison: -1 becomes 4294967295, which is past
    // any column or row.
    if (static_cast<uint32_t>(x) >= kGridColumns || static_cast<uint32_t>(y) >= kGridRows)
        return nullptr;
    return m_Nodes[y * kGridColumns + x].get();
}

// The range test is written as a negation so that NaN, which fails every comparison, also gives
// null instead of reaching the integer conversion.
GridNode* Grid::GetNodeAt(float screenX, float screenY) const
{
    // Outside the int range a point is off the grid anyway.
    if (!(screenX > -1.0e9f && screenX < 1.0e9f && screenY > -1.0e9f && screenY < 1.0e9f))
        return nullptr;
    return GetNode(static_cast<int32_t>(screenX) / kGridCellSize, static_cast<int32_t>(screenY) / kGridCellSize);
}

// Appends the nodes to the path without clearing it and returns the last one added. Null means
// that no path was found or that an end is null or both are the same; the path is then left as it
// was.
GridNode* Grid::FindPath(GridNode* from, GridNode* to, std::vector<GridNode*>& path)
{
    if (!from || !to || from == to) {
        // No search runs, and none of the last one's state stays readable.
        m_Search.ResetAll();
        return nullptr;
    }
    if (!m_Search.Run(from->GetIndex(), to->GetIndex()))
        return nullptr;
    GridNode* step = nullptr;
    m_Search.WalkBack(from->GetIndex(), to->GetIndex(), [&](int32_t index) {
        step = m_Nodes[static_cast<size_t>(index)].get();
        path.push_back(step);
    });
    return step;
}

// Runs a full search, so it replaces the state left by the last FindPath. A node has no path to
// itself by this test. The scratch vector is a member so that its memory is used again.
bool Grid::ExistsPath(GridNode* from, GridNode* to)
{
    m_ScratchPath.clear();
    return FindPath(from, to, m_ScratchPath) != nullptr;
}

// A null node gives false, since FileNode never files one.
bool Grid::IsEntryOrExitNode(const GridNode* node) const
{
    return Holds(m_EntryNodes, node) || Holds(m_ExitNodes, node);
}

bool Grid::IsExitNode(const GridNode* node) const
{
    return Holds(m_ExitNodes, node);
}

// Each call draws anew, so two calls can give different cells; keep the result when the same entry
// is needed twice.
GridNode* Grid::GetEntryNode() const
{
    return PickRandom(m_EntryNodes);
}

GridNode* Grid::GetExitNode() const
{
    return PickRandom(m_ExitNodes);
}

GridNode* Grid::GetCleanerNode() const
{
    return PickRandom(m_CleanerNodes);
}

GridNode* Grid::GetEntertainerNode() const
{
    return PickRandom(m_EntertainerHomeNodes);
}
