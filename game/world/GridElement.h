#pragma once
#include "game/world/ActorSprite.h"

class GridNode;

namespace Qor2 {
class PropertyNode;
}

// A sprite that stands on one cell of the walk grid: the base of restaurant
// objects and persons. It is drawn at the cell's centre, raised by the cell's
// height level.
class GridElement : public ActorSprite {
public:
    GridElement();

    // The cell (script "getPosition"): the node's own GetPosition is its
    // point on the screen.
    GridNode* GetGridNode() const { return m_Node; }
    using Qor2::GameNode::SetPosition;
    // Stands on the cell and moves there (script "setPosition").
    virtual void SetPosition(GridNode* node);
    // To the drawing place of the cell, through the node's x and y setters,
    // so the element keeps its place among y-sorted siblings; nothing
    // without a cell.
    void MoveToNode();
    // "gridx", "gridy": the cell, or none outside the grid; the element is
    // not moved.
    void ReadLayout(const Qor2::PropertyNode& node);

protected:
    GridNode* m_Node = nullptr;
};
