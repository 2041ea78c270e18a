/*
 * Lets scripts create and fill in object descriptions as well as read those the game hands them. A
 * script starts with an empty-argument constructor and then sets the fields one by one, since no
 * constructor takes values.
 */
#include "game/script/ScriptApi.h"
#include "game/world/B2ObjectDesc.h"

#include <luabind/luabind.hpp>

void RegisterScriptB2ObjectDesc(lua_State* raw)
{
    // There is no wrapper class here, unlike for B2Object, so a script class that redefines one of
    // these methods changes only what Lua callers see; C++ code still runs the game's version.
    // Each setter is paired with a getter.
    luabind::module(raw)[luabind::class_<B2ObjectDesc>("B2ObjectDesc")
                             .def(luabind::constructor<>())
                             .def("getType", &B2ObjectDesc::GetType)
                             .def("setType", &B2ObjectDesc::SetType)
                             .def("getObjectId", &B2ObjectDesc::GetObjectId)
                             .def("setObjectId", &B2ObjectDesc::SetObjectId)
                             .def("getFilename", &B2ObjectDesc::GetFilename)
                             .def("setFilename", &B2ObjectDesc::SetFilename)
                             .def("getGridX", &B2ObjectDesc::GetGridX)
                             .def("setGridX", &B2ObjectDesc::SetGridX)
                             .def("getGridY", &B2ObjectDesc::GetGridY)
                             .def("setGridY", &B2ObjectDesc::SetGridY)
                             .def("getX", &B2ObjectDesc::GetX)
                             .def("setX", &B2ObjectDesc::SetX)
                             .def("getY", &B2ObjectDesc::GetY)
                             .def("setY", &B2ObjectDesc::SetY)
                             .def("isUnlockable", &B2ObjectDesc::IsUnlockable)
                             .def("setUnlockable", &B2ObjectDesc::SetUnlockable)
                             .def("isNewObject", &B2ObjectDesc::IsNewObject)
                             .def("setNewObject", &B2ObjectDesc::SetNewObject)];
}
