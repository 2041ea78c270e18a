/*
 * Gives scripts a customer group's state, mood, size and links to its table and order, and lets
 * them change the mood or move the ordering on. Table and order are handed out as checked
 * references rather than raw pointers.
 */
#include "game/script/ScriptApi.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/Table.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<Table> GetTable(const CustomerGroup& self)
{
    // A null table becomes nil, so scripts should test the result before calling methods on it;
    // the same goes for getOrder.
    return MakeCheckedRef(self.GetTable());
}

CheckedRef<Order> GetOrder(const CustomerGroup& self)
{
    return MakeCheckedRef(self.GetOrder());
}

} // namespace

void RegisterScriptCustomerGroup(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<CustomerGroup, Qor2::GameNode>("CustomerGroup")
                             .def("getState", &CustomerGroup::GetState)
                             .def("getMood", &CustomerGroup::GetMood)
                             .def("getNumber", &CustomerGroup::GetNumber)
                             .def("isTableGroup", &CustomerGroup::IsTableGroup)
                             .def("changeMood", &CustomerGroup::ChangeMood)
                             .def("getTable", &GetTable)
                             .def("incReorder", &CustomerGroup::IncReorder)
                             .def("getOrder", &GetOrder)
                             .def("createNextOrder", &CustomerGroup::CreateNextOrder)];
}
