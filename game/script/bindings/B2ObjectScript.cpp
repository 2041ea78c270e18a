/*
 * Lets scripts use B2Object and derive classes from it, with B2ObjectWrapper carrying the game's
 * hook calls to the script. Constructor, hooks and plain methods are gathered in one description
 * before it is registered.
 */
#include "game/script/ScriptApi.h"
#include "game/script/ScriptWrapper.h"
#include "game/world/B2ObjectScriptHooks.h"
#include "game/script/bindings/B2ObjectWrapper.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<GridNode> GetEntertainNode(B2Object& self)
{
    return MakeCheckedRef(self.GetEntertainNode());
}

} // namespace

void RegisterScriptB2Object(lua_State* raw)
{
    luabind::class_<B2Object, GridElement, B2ObjectWrapper> bound("B2Object");
    DefScriptConstructor<B2ObjectWrapper>(bound);
    DefObjectHooks<B2Object>(bound);
    // The script name anchorY is bound to SetAnchorY, so it sets a value and is no getter.
    bound.def("getBaseName", &B2Object::GetBaseName)
        .def("getObjectIdName", &B2Object::GetObjectIdName)
        .def("setObjectIdName", &B2Object::SetObjectIdName)
        .def("isSelected", &B2Object::IsSelected)
        .def("setSelected", &B2Object::SetSelected)
        .def("getEntertainNode", &GetEntertainNode)
        .def("anchorY", &B2Object::SetAnchorY);
    // This comes last because indexing the module registers what the description holds at that
    // moment.
    luabind::module(raw)[bound];
}
