/*
 * Gives Lua scripts the product lookup getProduct and the Product class with its naming, work,
 * tray and balloon calls. A script fetches a product by name and then calls the methods on it.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Product.h"
#include "game/world/ObjectManager.h"

#include <luabind/luabind.hpp>

namespace {

// The first appliance's product of that name (base or full); nil for none.
CheckedRef<Product> GetProduct(const std::string& name)
{
    return MakeCheckedRef(g_ObjectManager ? g_ObjectManager->FindProduct(name) : nullptr);
}

} // namespace

// DirectButton has to be registered first, because luabind looks up the base class while
// registering this one.
void RegisterScriptProduct(lua_State* raw)
{
    // The name "queue" is bound twice on purpose: luabind picks by the arguments, so a call
    // without any reaches Queue and one with a boolean reaches QueueWithFlag.
    luabind::module(raw)[luabind::def("getProduct", &GetProduct),
        luabind::class_<Product, DirectButton>("Product")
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
