/*
 * Exposes Product to Lua as a class that scripts can use and also derive from. A product made by a
 * script class is a ProductWrapper, whose overrides lead the game's hook calls to the script. When
 * the script wants the built-in behaviour, its call comes back through Defaults, which goes
 * directly to Product and so does not reach the script's hook again. Functions returning game
 * objects wrap them in checked references, and the plain properties are bound directly to
 * Product's members.
 */
#include "game/script/ScriptApi.h"
#include "game/script/ScriptWrapper.h"
#include "game/service/Appliance.h"
#include "game/script/bindings/ProductWrapper.h"
#include "game/service/Slot.h"
#include "game/service/Timer.h"
#include "game/world/ActorTask.h"
#include "game/world/GridNode.h"

#include <luabind/luabind.hpp>

namespace {

// The defaults of the hooks: the game's own operation of the product,
// called directly (see B2PersonScript.cpp).
struct Defaults {
    // Naming Product:: switches virtual dispatch off. With a plain self.OnClick(), a script hook
    // that calls the built-in version would come back to itself through the wrapper without end.
    // The same holds for every function in this struct.
    static bool OnClick(Product& self) { return self.Product::OnClick(); }
    static void OnTick(Product& self, int32_t elapsedMs) { self.Product::OnTick(elapsedMs); }
    static void OnCreate(Product& self) { self.Product::OnCreate(); }
    // Takes the plain pointer that Product expects, although ProductWrapper hands the script a
    // checked reference. A script passing its slot on relies on luabind to convert it back.
    static void OnSlotEnter(Product& self, Slot* slot) { self.Product::OnSlotEnter(slot); }
    static void OnSlotLeave(Product& self, Slot* slot) { self.Product::OnSlotLeave(slot); }
    static void OnReceive(Product& self) { self.Product::OnReceive(); }
    static void OnReceiveComplete(Product& self) { self.Product::OnReceiveComplete(); }
    static void OnStateEnter(Product& self, const std::string& state) { self.Product::OnStateEnter(state); }
    static void OnStateLeave(Product& self, const std::string& state) { self.Product::OnStateLeave(state); }
    static void OnBubbleCancel(Product& self) { self.Product::OnBubbleCancel(); }
    static void OnBubbleMerged(Product& self) { self.Product::OnBubbleMerged(); }
    // The bool goes back to the caller, so a script hook that calls the built-in version can
    // return the same answer. The other hooks with a bool result work alike.
    static bool OnWorkStart(Product& self, ActorTask* task) { return self.Product::OnWorkStart(task); }
    static bool OnWorkUpdate(Product& self, ActorTask* task, int32_t elapsedMs)
    {
        return self.Product::OnWorkUpdate(task, elapsedMs);
    }
    static void OnWorkComplete(Product& self, ActorTask* task) { self.Product::OnWorkComplete(task); }
    static bool OnWorkClick(Product& self, ActorTask* task) { return self.Product::OnWorkClick(task); }
    // Unlike the other defaults, this one returns a game object, so the node is wrapped just as in
    // the free GetWorkNode below. Both must return the same type for scripts to see no difference.
    static CheckedRef<GridNode> GetWorkNode(Product& self) { return MakeCheckedRef(self.Product::GetWorkNode()); }
};

// The call is unqualified, so an override of the object's own class is respected.
// Defaults::GetWorkNode is the counterpart that insists on Product's version.
CheckedRef<GridNode> GetWorkNode(Product& self)
{
    return MakeCheckedRef(self.GetWorkNode());
}

// The appliance is wrapped on each call, so a script that asks again gets the product's present
// appliance, not a remembered one.
CheckedRef<Appliance> GetAppliance(const Product& self)
{
    return MakeCheckedRef(self.GetAppliance());
}

CheckedRef<Timer> GetTimer(const Product& self)
{
    return MakeCheckedRef(self.GetTimer());
}

CheckedRef<Qor2::Sprite> GetStockCounter(const Product& self)
{
    return MakeCheckedRef(self.GetStockCounter());
}

// Luabind turns nil into a null pointer for a pointer parameter, and that null goes on to Product
// unchanged. Nothing is returned to the script.
void MoveToAppliance(Product& self, Appliance* appliance)
{
    self.MoveToAppliance(appliance);
}

// Product::IsSlottable is static, so the answer does not depend on the product. The unnamed first
// parameter is there because luabind passes the object when a script writes
// product:isSlottable(appliance).
bool IsSlottable(const Product&, const Appliance* appliance)
{
    return Product::IsSlottable(appliance);
}

// Declared void, so a script cannot learn from this call whether the product moved.
void MoveToTray(Product& self)
{
    self.MoveToTray();
}

// The listener's flag, which takes the product's clicks; the highlight is
// left as it is.
bool IsClickable(const Product& self)
{
    return self.Qor2::iInputListener::IsClickable();
}

// Writes the same listener flag that IsClickable reads. Both must keep the qualified name: if only
// one of them went through Product's own version, a script could set one thing and read back
// another.
void SetClickable(Product& self, bool clickable)
{
    self.Qor2::iInputListener::SetClickable(clickable);
}

} // namespace

// The two aliases spell out the stock methods' signatures. The casts below fail to compile if a
// method no longer has that shape, instead of quietly changing what scripts must pass.
void RegisterScriptProduct(lua_State* raw)
{
    using Unlimited = void (Product::*)();
    using Counted = void (Product::*)(int32_t);
    // The second argument is the base whose bound methods scripts inherit, and the third is the
    // wrapper built for script classes. The class is kept in a variable so that the constructors
    // can be added before the chain of methods.
    luabind::class_<Product, DirectButton, ProductWrapper> bound("Product");
    // A script product can start from a product name or, with the next line, from an existing
    // product. Each form needs a matching constructor in ProductWrapper, and both must be added
    // before module takes the class over below.
    DefScriptConstructor<ProductWrapper, const std::string&>(bound);
    DefScriptConstructor<ProductWrapper, const Product&>(bound);
    // Hooks are given two functions: the first is the normal virtual call, the second the default
    // for script classes. A new overridable hook needs both, plus an override on the wrapper's
    // side that calls the script. Names bound twice are overloads chosen by their arguments:
    // incStock() reaches IncStock, while incStock(3) reaches IncStockBy with 3. The same goes for
    // decStock and queue.
    luabind::module(raw)[bound.def("onTick", &Product::OnTick, &Defaults::OnTick)
                             .def("onClick", &Product::OnClick, &Defaults::OnClick)
                             .def("onCreate", &Product::OnCreate, &Defaults::OnCreate)
                             .def("onSlotEnter", &Product::OnSlotEnter, &Defaults::OnSlotEnter)
                             .def("onSlotLeave", &Product::OnSlotLeave, &Defaults::OnSlotLeave)
                             .def("onReceive", &Product::OnReceive, &Defaults::OnReceive)
                             .def("onReceiveComplete", &Product::OnReceiveComplete, &Defaults::OnReceiveComplete)
                             .def("onStateEnter", &Product::OnStateEnter, &Defaults::OnStateEnter)
                             .def("onStateLeave", &Product::OnStateLeave, &Defaults::OnStateLeave)
                             .def("onBubbleCancel", &Product::OnBubbleCancel, &Defaults::OnBubbleCancel)
                             .def("onBubbleMerged", &Product::OnBubbleMerged, &Defaults::OnBubbleMerged)
                             .def("onWorkStart", &Product::OnWorkStart, &Defaults::OnWorkStart)
                             .def("onWorkUpdate", &Product::OnWorkUpdate, &Defaults::OnWorkUpdate)
                             .def("onWorkComplete", &Product::OnWorkComplete, &Defaults::OnWorkComplete)
                             .def("onWorkClick", &Product::OnWorkClick, &Defaults::OnWorkClick)
                             .def("getWorkNode", &GetWorkNode, &Defaults::GetWorkNode)
                             .def("getBubbleX", &Product::GetBubbleX)
                             .def("setBubbleX", &Product::SetBubbleX)
                             .def("getBubbleY", &Product::GetBubbleY)
                             .def("setBubbleY", &Product::SetBubbleY)
                             .def("isBubbleSmall", &Product::IsBubbleSmall)
                             .def("setBubbleSmall", &Product::SetBubbleSmall)
                             .def("getBubbleTarget", &Product::GetBubbleTarget)
                             .def("setBubbleTarget", &Product::SetBubbleTarget)
                             .def("getWorkOffsetX", &Product::GetWorkOffsetX)
                             .def("setWorkOffsetX", &Product::SetWorkOffsetX)
                             .def("getWorkOffsetY", &Product::GetWorkOffsetY)
                             .def("setWorkOffsetY", &Product::SetWorkOffsetY)
                             .def("setWorkAnimation", &Product::SetWorkAnimation)
                             .def("getWorkAnimation", &Product::GetWorkAnimation)
                             .def("setWorkTime", &Product::SetWorkTime)
                             .def("getWorkTime", &Product::GetWorkTime)
                             .def("setWorkSound", &Product::SetWorkSound)
                             .def("getWorkSound", &Product::GetWorkSound)
                             .def("setWorkSoundLooping", &Product::SetWorkSoundLooping)
                             .def("isWorkSoundLooping", &Product::IsWorkSoundLooping)
                             .def("queue", &Product::Queue)
                             .def("queue", &Product::QueueWithFlag)
                             .def("unQueue", &Product::UnQueue)
                             .def("isQueuedFirst", &Product::IsQueuedFirst)
                             .def("isQueuedLast", &Product::IsQueuedLast)
                             .def("isQueuedOnTray", &Product::IsQueuedOnTray)
                             .def("isQueuableToTray", &Product::IsQueuableToTray)
                             .def("isMovableToBubble", &Product::IsMovableToBubble)
                             .def("isSlottable", &IsSlottable)
                             .def("isIngredient", &Product::IsIngredient)
                             .def("isCompound", &Product::IsCompound)
                             .def("moveToTray", &MoveToTray)
                             .def("moveToBubble", &Product::MoveToBubble)
                             .def("moveToAppliance", &MoveToAppliance)
                             .def("isSelected", &Product::IsSelected)
                             .def("setSelected", &Product::SetSelected)
                             .def("isDestroyed", &Product::IsDestroyed)
                             .def("setDestroyed", &Product::SetDestroyed)
                             .def("isVisibleOnTray", &Product::IsVisibleOnTray)
                             .def("setVisibleOnTray", &Product::SetVisibleOnTray)
                             .def("isClickable", &IsClickable)
                             .def("setClickable", &SetClickable)
                             .def("setState", &Product::SetState)
                             .def("getState", &Product::GetState)
                             .def("getStatePrev", &Product::GetStatePrev)
                             .def("incStock", static_cast<Unlimited>(&Product::IncStock))
                             .def("incStock", static_cast<Counted>(&Product::IncStockBy))
                             .def("decStock", static_cast<Unlimited>(&Product::DecStock))
                             .def("decStock", static_cast<Counted>(&Product::DecStockBy))
                             .def("setStock", &Product::SetStock)
                             .def("getStock", &Product::GetStock)
                             .def("getStockCounterX", &Product::GetStockCounterX)
                             .def("getStockCounterY", &Product::GetStockCounterY)
                             .def("setStockCounterX", &Product::SetStockCounterX)
                             .def("setStockCounterY", &Product::SetStockCounterY)
                             .def("getMaxStock", &Product::GetMaxStock)
                             .def("setMaxStock", &Product::SetMaxStock)
                             .def("isStockProduct", &Product::IsStockProduct)
                             .def("hasStockLeft", &Product::HasStockLeft)
                             .def("getAppliance", &GetAppliance)
                             .def("getTimer", &GetTimer)
                             .def("getStockCounter", &GetStockCounter)
                             .def("getBase", &Product::GetBase)
                             .def("getName", &Product::GetName)
                             .def("setShowX", &Product::SetShowX)];
}
