/*
 * Lets scripts read and set the grid node an element stands on. The node comes back as a checked
 * reference, nil when null.
 */
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"
#include "game/world/GridElement.h"
#include "game/world/GridNode.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<GridNode> GetPosition(const GridElement& self)
{
    return MakeCheckedRef(self.GetGridNode());
}

} // namespace

void RegisterScriptGridElement(lua_State* raw)
{
    using PlaceOnNode = void (GridElement::*)(GridNode*);
    // SetPosition is overloaded; the cast selects the form that takes a node.
    luabind::module(raw)[luabind::class_<GridElement, ActorSprite>("GridElement")
                             .def("getPosition", &GetPosition)
                             .def("setPosition", static_cast<PlaceOnNode>(&GridElement::SetPosition))];
}
