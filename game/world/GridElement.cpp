/*
 * Ties an element to its cell and to that cell's drawing place on the screen.
 */
#include "game/world/GridElement.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "game/world/Grid.h"

GridElement::GridElement() = default;

void GridElement::SetPosition(GridNode* node)
{
    m_Node = node;
    MoveToNode();
}

void GridElement::MoveToNode()
{
    if (m_Node)
        SetPosition(m_Node->GetScreenCenterX(), m_Node->GetScreenCenterYZ());
}

void GridElement::ReadLayout(const Qor2::PropertyNode& node)
{
    const int32_t x = Qor2::StringToInt(node.GetPropertyString("gridx"));
    const int32_t y = Qor2::StringToInt(node.GetPropertyString("gridy"));
    // Without a grid the cell becomes null too, and a later MoveToNode then leaves the element
    // where it is.
    m_Node = g_Grid ? g_Grid->GetNode(x, y) : nullptr;
}
