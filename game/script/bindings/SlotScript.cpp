/*
 * Lets Lua scripts ask a slot whether it is open or filled and which product it has. The product
 * comes as a checked reference, not a raw pointer.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Product.h"
#include "game/service/Slot.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<Product> GetProduct(const Slot& self)
{
    return MakeCheckedRef(self.GetProduct());
}

} // namespace

void RegisterScriptSlot(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Slot, Qor2::Sprite>("Slot")
                             .def("getProduct", &GetProduct)
                             .def("isOpen", &Slot::IsOpen)
                             .def("isFilled", &Slot::IsFilled)];
}
