#include "game/script/ScriptApi.h"
#include "game/service/Product.h"

#include <luabind/luabind.hpp>

void RegisterScriptProduct(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Product, DirectButton>("Product")
                             .def("getName", &Product::GetName)
                             .def("setWorkTime", &Product::SetWorkTime)
                             .def("setWorkAnimation", &Product::SetWorkAnimation)
                             .def("isIngredient", &Product::IsIngredient)
                             .def("queue", &Product::Queue)
                             .def("queue", &Product::QueueWithFlag)
                             .def("unQueue", &Product::UnQueue)
                             .def("isQueuedFirst", &Product::IsQueuedFirst)
                             .def("isQueuedLast", &Product::IsQueuedLast)
                             .def("isQueuedOnTray", &Product::IsQueuedOnTray)
                             .def("isQueuableToTray", &Product::IsQueuableToTray)
                             .def("moveToTray", &Product::MoveToTray)
                             .def("isMovableToBubble", &Product::IsMovableToBubble)
                             .def("moveToBubble", &Product::MoveToBubble)
                             .def("setBubbleX", &Product::SetBubbleX)
                             .def("setBubbleY", &Product::SetBubbleY)];
}
