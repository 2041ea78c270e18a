/*
 * Gives scripts the grid's special nodes, any node by its coordinates, and a path query. Nodes
 * leave as checked references to the grid's own cells, not as copies.
 */
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"
#include "game/world/Grid.h"

#include <luabind/luabind.hpp>

namespace {

// Each lookup hands its cell as a checked reference; nil for none.
template <GridNode* (Grid::*lookup)() const> CheckedRef<GridNode> Lookup(const Grid& grid)
{
    // The lookup is a template argument, so each one becomes a separate function to bind. It must
    // be const and take no arguments.
    return MakeCheckedRef((grid.*lookup)());
}

CheckedRef<GridNode> GetNode(const Grid& grid, int32_t x, int32_t y)
{
    // Needs its own function because of the coordinates.
    return MakeCheckedRef(grid.GetNode(x, y));
}

} // namespace

void RegisterScriptGrid(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Grid>("Grid")
                             .def("getEntryNode", &Lookup<&Grid::GetEntryNode>)
                             .def("getCleanerNode", &Lookup<&Grid::GetCleanerNode>)
                             .def("getEntertainerNode", &Lookup<&Grid::GetEntertainerNode>)
                             .def("getCounterNode", &Lookup<&Grid::GetCounterNode>)
                             .def("getRegisterNode", &Lookup<&Grid::GetRegisterNode>)
                             .def("getTelephoneNode", &Lookup<&Grid::GetTelephoneNode>)
                             .def("getNode", &GetNode)
                             .def("existsPath", &Grid::ExistsPath)];
}
