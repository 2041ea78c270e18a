#include "game/script/ScriptApi.h"
#include "game/service/Appliance.h"
#include "game/service/Product.h"
#include "game/service/WorkerTray.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<Product> GetApplianceProduct(const Appliance& appliance, const std::string& name)
{
    return MakeCheckedRef(appliance.GetProduct(name));
}

} // namespace

void RegisterScriptProducts(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Product, Actor>("Product")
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
                             .def("setBubbleY", &Product::SetBubbleY),
        luabind::class_<WorkerTray>("WorkerTray")
            .def("clear", &WorkerTray::Clear)
            .def("clearInvisible", &WorkerTray::ClearInvisible)
            .def("isFull", &WorkerTray::IsFull)
            .def("isEmpty", &WorkerTray::IsEmpty)
            .def("hasProduct", &WorkerTray::HasProduct),
        luabind::class_<Appliance, Actor>("Appliance")
            .def("getProduct", &GetApplianceProduct)
            .def("hasSlots", &Appliance::HasSlots)
            .def("getNumSlots", &Appliance::GetNumSlots)];
}
