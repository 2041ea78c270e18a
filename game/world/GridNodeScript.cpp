/*
 * Lets Lua read a cell's column, row and height level; this binding offers no constructor and no
 * setter.
 */
#include "game/script/ScriptApi.h"
#include "game/world/GridNode.h"

#include <luabind/luabind.hpp>

void RegisterScriptGridNode(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<GridNode>("GridNode")
                             .def("getGridX", &GridNode::GetGridX)
                             .def("getGridY", &GridNode::GetGridY)
                             .def("getGridZ", &GridNode::GetGridZ)];
}
