/*
 * Exposes appliances to Lua as a class derived from B2Object, together with a global lookup by id.
 * Both lookups go through free functions that wrap the raw pointer in a CheckedRef before a script
 * gets it.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Appliance.h"
#include "game/service/Product.h"
#include "game/world/ObjectManager.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<Appliance> GetAppliance(const std::string& id)
{
    // Without an object manager the script gets a null reference.
    return MakeCheckedRef(g_ObjectManager ? g_ObjectManager->GetAppliance(id) : nullptr);
}

CheckedRef<Product> GetApplianceProduct(const Appliance& appliance, const std::string& name)
{
    return MakeCheckedRef(appliance.GetProduct(name));
}

} // namespace

void RegisterScriptAppliance(lua_State* raw)
{
    luabind::module(raw)[luabind::def("getAppliance", &GetAppliance),
        luabind::class_<Appliance, B2Object>("Appliance")
            .def("getProduct", &GetApplianceProduct)
            .def("hasSlots", &Appliance::HasSlots)
            .def("getNumSlots", &Appliance::GetNumSlots)];
}
