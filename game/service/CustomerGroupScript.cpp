/*
 * Exposes CustomerGroup to Lua as a GameNode, with queries and two calls that act on the group. No
 * constructor is registered, so scripts can only use groups handed to them.
 */
#include "game/script/ScriptApi.h"
#include "game/service/CustomerGroup.h"

#include <luabind/luabind.hpp>

void RegisterScriptCustomerGroup(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<CustomerGroup, Qor2::GameNode>("CustomerGroup")
                             .def("getState", &CustomerGroup::GetState)
                             .def("getMood", &CustomerGroup::GetMood)
                             .def("getNumber", &CustomerGroup::GetNumber)
                             .def("isTableGroup", &CustomerGroup::IsTableGroup)
                             .def("changeMood", &CustomerGroup::ChangeMood)
                             .def("createNextOrder", &CustomerGroup::CreateNextOrder)];
}
