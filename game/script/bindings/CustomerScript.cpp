/*
 * Adds to the script form of B2Person a way from one customer to its group, nil when the group
 * pointer is null.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<CustomerGroup> GetCustomerGroup(const Customer& self)
{
    return MakeCheckedRef(self.GetCustomerGroup());
}

} // namespace

void RegisterScriptCustomer(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Customer, B2Person>("Customer").def("getCustomerGroup", &GetCustomerGroup)];
}
