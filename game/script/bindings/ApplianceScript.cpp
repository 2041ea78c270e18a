/*
 * Lets scripts use appliances and derive their own classes from Appliance. ApplianceWrapper is the
 * C++ object behind such a script class and sends the game's hook calls to the script's functions.
 * The class description is filled in steps and handed to Lua at the end.
 */
#include "game/script/ScriptApi.h"
#include "game/script/ScriptWrapper.h"
#include "game/script/bindings/ApplianceWrapper.h"
#include "game/service/Product.h"
#include "game/service/Slot.h"
#include "game/world/B2ObjectScriptHooks.h"

#include <luabind/luabind.hpp>

namespace {

// The script gets a CheckedRef instead of the raw pointer. The index is passed on unchanged, so
// which values are valid is decided by Appliance::GetSlot.
CheckedRef<Slot> GetSlot(const Appliance& self, int32_t index)
{
    return MakeCheckedRef(self.GetSlot(index));
}

CheckedRef<Product> GetProduct(const Appliance& self, const std::string& name)
{
    return MakeCheckedRef(self.GetProduct(name));
}

} // namespace

void RegisterScriptAppliance(lua_State* raw)
{
    luabind::class_<Appliance, B2Object, ApplianceWrapper> bound("Appliance");
    // No argument types are listed, so the script initialiser takes only self, matching the
    // wrapper's default constructor.
    DefScriptConstructor<ApplianceWrapper>(bound);
    DefObjectHooks<Appliance>(bound);
    bound.def("getSlot", &GetSlot)
        .def("getProduct", &GetProduct)
        .def("hasSlots", &Appliance::HasSlots)
        .def("hasProductSlots", &Appliance::HasProductSlots)
        .def("hasSlotsOpen", &Appliance::HasSlotsOpen)
        .def("hasProductSlotsOpen", &Appliance::HasProductSlotsOpen)
        .def("getNumSlots", &Appliance::GetNumSlots)
        .def("getNumProductSlots", &Appliance::GetNumProductSlots)
        .def("getNumSlotsOpen", &Appliance::GetNumSlotsOpen)
        .def("getNumProductSlotsOpen", &Appliance::GetNumProductSlotsOpen)
        .def("getNumSlotsFilled", &Appliance::GetNumSlotsFilled)
        .def("getNumProductSlotsFilled", &Appliance::GetNumProductSlotsFilled);
    luabind::module(raw)[bound];
}
