#include "game/world/GridNode.h"

#include "engine/core/PropertyTree.h"
#include "engine/core/NumberText.h"

GridNode::GridNode(GridPathSearch& search, int16_t x, int16_t y)
    : m_Search(&search)
    , m_X(x)
    , m_Y(y)
{
}

void GridNode::SetGridNodeType(int32_t type)
{
    m_Type = type;
    m_Search->SetClosed(GetIndex(), IsBlocked());
}

void GridNode::ResetCell()
{
    ResetSearchState();
    SetGridNodeType(GRIDNODE_DEFAULT);
    m_Z = 0;
}

void GridNode::ReadProperties(const Qor2::PropertyNode& element)
{
    // The element's "gridx" and "gridy" are this cell's own: the grid looked it up by them.
    SetGridNodeType(Qor2::StringToInt(element.GetPropertyString("gridnodetype")));
    m_Z = element.HasProperty("gridz") ? static_cast<int16_t>(Qor2::StringToInt(element.GetPropertyString("gridz")))
                                       : 0;
}
