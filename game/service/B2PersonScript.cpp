/*
 * Registers B2Person with Lua as a subclass of GridElement and offers a few walk and service
 * commands, which queue work rather than do it at once. GridElement must be registered first, as
 * luabind derives from known classes.
 */
#include "game/script/ScriptApi.h"
#include "game/service/B2Person.h"

#include <luabind/luabind.hpp>

void RegisterScriptB2Person(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<B2Person, GridElement>("B2Person")
                             .def("qWalkToXY", &B2Person::QWalkToXY)
                             .def("qWalkToCounter", &B2Person::QWalkToCounter)
                             .def("qWalkToRegister", &B2Person::QWalkToRegister)
                             .def("qWalkToTelephone", &B2Person::QWalkToTelephone)
                             .def("qReceivePay", &B2Person::QReceivePay)
                             .def("qAnswerPhone", &B2Person::QAnswerPhone)];
}
