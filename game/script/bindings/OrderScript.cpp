/*
 * Exposes Order to Lua as an ActorSprite. The methods are bound straight to the C++ members,
 * without adapters, so a change to a member's parameters or return type changes what scripts must
 * pass or receive.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Order.h"

#include <luabind/luabind.hpp>

// A luabind module without a name puts its classes among the Lua globals, where a later class of
// the same name replaces the earlier one. This must therefore run after the other "Order" is
// registered, or scripts would get the balloon's class.
void RegisterScriptOrder(lua_State* raw)
{
    // Takes the global "Order" over from the merging balloon's class.
    luabind::module(raw)[luabind::class_<Order, ActorSprite>("Order")
                             .def("getOriginalOrderSize", &Order::GetOriginalOrderSize)
                             .def("getTimedOrdered", &Order::GetTimedOrdered)
                             .def("getMaxSize", &Order::GetMaxSize)
                             .def("isCompleted", &Order::IsCompleted)
                             .def("isTableOrder", &Order::IsTableOrder)
                             .def("isMoneyOrder", &Order::IsMoneyOrder)
                             .def("setMoneyOrder", &Order::SetMoneyOrder)
                             .def("getMaxBalloonSize", &Order::GetMaxBalloonSize)
                             .def("setMaxBalloonSize", &Order::SetMaxBalloonSize)
                             .def("setMaxBalloonWidth", &Order::SetMaxBalloonWidth)
                             .def("isNotServedYet", &Order::IsNotServedYet)
                             .def("hasProduct", &Order::HasProduct)
                             .def("addProduct", &Order::AddProduct)
                             .def("clear", &Order::Clear)
                             .def("draw", &Order::Draw)
                             .def("pop", &Order::Pop)
                             .def("popIn", &Order::PopIn)
                             .def("popOut", &Order::PopOut)
                             .def("setMoodIndicator", &Order::SetMoodIndicator)];
}
