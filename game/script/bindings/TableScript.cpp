/*
 * Exposes Table to Lua: its plates, reservation, seating and bucket, and the order, customer group
 * and nodes that belong to it. Those objects are returned as checked references, while most other
 * methods are bound directly to the table's members.
 */
#include "game/script/ScriptApi.h"
#include "game/service/B2Person.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/Table.h"

#include <luabind/luabind.hpp>

namespace {

// Plates go as their number; one the table does not know changes nothing.
void SetPlateState(Table& self, int32_t state)
{
    // Both limits are included, and the check comes before the cast. It relies on
    // TABLE_PLATES_FULL being the lowest and TABLE_PLATES_NONE the highest state, without gaps, so
    // a new state must lie between them.
    if (state >= TABLE_PLATES_FULL && state <= TABLE_PLATES_NONE)
        self.SetPlateState(static_cast<TablePlateState>(state));
}

CheckedRef<Order> GetOrder(const Table& self)
{
    return MakeCheckedRef(self.GetOrder());
}

// Asks the table on each call, so a script that calls again later sees the group the table has
// then.
CheckedRef<CustomerGroup> GetCustomerGroup(const Table& self)
{
    return MakeCheckedRef(self.GetCustomerGroup());
}

// The node is typed as a plain GameNode, as are the persons and floater nodes, so scripts get the
// general node methods on it.
CheckedRef<Qor2::GameNode> GetOnTableNode(const Table& self)
{
    return MakeCheckedRef(self.GetOnTableNode());
}

CheckedRef<Qor2::GameNode> GetPersonsNode(const Table& self)
{
    return MakeCheckedRef(self.GetPersonsNode());
}

CheckedRef<Qor2::GameNode> GetFloaterNode(const Table& self)
{
    return MakeCheckedRef(self.GetFloaterNode());
}

} // namespace

void RegisterScriptTable(lua_State* raw)
{
    // setPlateState is bound to the checking function above. Binding the member directly would let
    // numbers outside the enumeration through.
    luabind::module(raw)[luabind::class_<Table, B2Object>("Table")
                             .def("setPlateState", &SetPlateState)
                             .def("setTableTopImage", &Table::SetTableTopImage)
                             .def("hasEmptyPlates", &Table::HasEmptyPlates)
                             .def("setReserved", &Table::SetReserved)
                             .def("isReserved", &Table::IsReserved)
                             .def("isAvailable", &Table::IsAvailable)
                             .def("getNumChairs", &Table::GetNumChairs)
                             .def("sitDown", &Table::SitDown)
                             .def("standUp", &Table::StandUp)
                             .def("standAllUp", &Table::StandAllUp)
                             .def("updateLegs", &Table::UpdateLegs)
                             .def("setBucketFilled", &Table::SetBucketFilled)
                             .def("isBucketFilled", &Table::IsBucketFilled)
                             .def("getOrder", &GetOrder)
                             .def("getCustomerGroup", &GetCustomerGroup)
                             .def("getOnTableNode", &GetOnTableNode)
                             .def("getPersonsNode", &GetPersonsNode)
                             .def("getFloaterNode", &GetFloaterNode)];
}
