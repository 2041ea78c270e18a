/*
 * Exposes the entertainer to scripts as a B2Person, adding a setter and a query for its auto
 * activation.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Entertainer.h"

#include <luabind/luabind.hpp>

void RegisterScriptEntertainer(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Entertainer, B2Person>("Entertainer")
                             .def("setAutoActivation", &Entertainer::SetAutoActivation)
                             .def("hasAutoActivation", &Entertainer::HasAutoActivation)];
}
