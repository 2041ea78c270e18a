/*
 * Gives scripts a grid cell's place in the grid and on the screen, and whether it is stairs or
 * blocked.
 */
#include "game/script/ScriptApi.h"
#include "game/world/GridNode.h"

#include <luabind/luabind.hpp>

void RegisterScriptGridNode(lua_State* raw)
{
    // Besides the getters and queries, setGridNodeType is the one bound method that changes a
    // cell, and it acts on the node itself, so other holders of the same node see the change.
    // Scripts get nodes from the grid or from elements, as no constructor is bound.
    luabind::module(raw)[luabind::class_<GridNode>("GridNode")
                             .def("getGridX", &GridNode::GetGridX)
                             .def("getGridY", &GridNode::GetGridY)
                             .def("getGridZ", &GridNode::GetGridZ)
                             .def("getScreenStartX", &GridNode::GetScreenStartX)
                             .def("getScreenStartY", &GridNode::GetScreenStartY)
                             .def("getScreenStartYZ", &GridNode::GetScreenStartYZ)
                             .def("getScreenCenterX", &GridNode::GetScreenCenterX)
                             .def("getScreenCenterY", &GridNode::GetScreenCenterY)
                             .def("getScreenCenterYZ", &GridNode::GetScreenCenterYZ)
                             .def("isStairs", &GridNode::IsStairs)
                             .def("isBlocked", &GridNode::IsBlocked)
                             .def("setGridNodeType", &GridNode::SetGridNodeType)];
}
