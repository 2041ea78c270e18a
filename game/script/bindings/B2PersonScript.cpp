/*
 * Exposes B2Person to scripts, both as an object to command and as a base for script classes. Each
 * hook is bound as a pair: the ordinary operation, which an override can answer, and a default
 * that runs the game's own code. A script class's override is reached through B2PersonWrapper and
 * can call the default by the class name. The remaining helpers adapt arguments and results: they
 * stop nil where a reference is needed, check direction numbers and return cells and tables as
 * CheckedRef.
 */
#include "game/script/ScriptApi.h"
#include "game/script/ScriptWrapper.h"
#include "game/service/Appliance.h"
#include "game/script/bindings/B2PersonWrapper.h"
#include "game/service/Product.h"
#include "game/service/Table.h"
#include "game/world/ActorTask.h"
#include "game/world/GridNode.h"

#include <luabind/luabind.hpp>

namespace {

// The defaults of the hooks: the game's own operation of the class, called
// directly, so that a script override calling B2Person.onClick(self) never
// comes back to itself.
bool DefaultOnClick(B2Person& self)
{
    // The qualified name switches off virtual dispatch. A plain self.OnClick() would land in the
    // wrapper, which would look up the script's onClick and call it again, without end. The other
    // defaults below depend on the same qualification.
    return self.B2Person::OnClick();
}
std::string DefaultCalcImageName(B2Person& self, const std::string& name)
{
    // An override can build on this result, for example by adding a suffix to the name it returns.
    return self.B2Person::CalcImageName(name);
}
void DefaultOnCreate(B2Person& self)
{
    self.B2Person::OnCreate();
}
void DefaultOnPlace(B2Person& self)
{
    self.B2Person::OnPlace();
}
void DefaultOnSit(B2Person& self)
{
    self.B2Person::OnSit();
}
void DefaultOnStand(B2Person& self)
{
    self.B2Person::OnStand();
}
void DefaultOnPay(B2Person& self)
{
    self.B2Person::OnPay();
}
void DefaultOnTick(B2Person& self, int32_t elapsedMs)
{
    self.B2Person::OnTick(elapsedMs);
}
std::string DefaultCalcLegsName(B2Person& self)
{
    return self.B2Person::CalcLegsName();
}
// Takes a const person because the game's operation is const.
bool DefaultAcceptTask(const B2Person& self, B2Task* task)
{
    return self.B2Person::AcceptTask(task);
}
// The boolean is handed back so that an override can do its own part and still end with the
// class's answer: return B2Person.onWorkStart(self, task).
bool DefaultOnWorkStart(B2Person& self, ActorTask* task)
{
    return self.B2Person::OnWorkStart(task);
}
bool DefaultOnWorkUpdate(B2Person& self, ActorTask* task, int32_t elapsedMs)
{
    return self.B2Person::OnWorkUpdate(task, elapsedMs);
}
void DefaultOnWorkComplete(B2Person& self, ActorTask* task)
{
    self.B2Person::OnWorkComplete(task);
}
bool DefaultOnWorkClick(B2Person& self, ActorTask* task)
{
    return self.B2Person::OnWorkClick(task);
}
// A separate function is needed for the result as well as for the qualified call: the game returns
// a raw GridNode pointer and the script receives a CheckedRef.
CheckedRef<GridNode> DefaultGetWorkNode(B2Person& self)
{
    return MakeCheckedRef(self.B2Person::GetWorkNode());
}
// The partner of DefaultGetWorkNode for ordinary calls. The name is unqualified here, so an
// override in a derived class gives the answer.
CheckedRef<GridNode> GetWorkNode(B2Person& self)
{
    return MakeCheckedRef(self.GetWorkNode());
}

// Nil targets, and targets without a cell to walk to, queue nothing.
void WalkToTarget(B2Person& self, ActorTarget* target)
{
    self.QWalkTo(target);
}
// The parameter type narrows what qWalkToAppliance accepts: luabind refuses an object that is no
// Appliance before this runs, while nil arrives as a null pointer.
void WalkToAppliance(B2Person& self, Appliance* appliance)
{
    self.QWalkTo(appliance);
}
void WalkToProduct(B2Person& self, Product* product)
{
    self.QWalkTo(product);
}
void WalkToLeftOf(B2Person& self, const B2Person* other)
{
    // QWalkToLeftOf takes a reference, so a nil from the script has to be stopped before the
    // pointer is dereferenced. The call then does nothing and raises no error.
    if (other)
        self.QWalkToLeftOf(*other);
}
void WalkToRightOf(B2Person& self, const B2Person* other)
{
    // Same null rule as for the left side.
    if (other)
        self.QWalkToRightOf(*other);
}

CheckedRef<GridNode> GetHomeNode(const B2Person& self)
{
    return MakeCheckedRef(self.GetHomeNode());
}
CheckedRef<Table> GetTable(const B2Person& self)
{
    return MakeCheckedRef(self.GetTable());
}
// Scripts see directions as plain numbers, and the value returned here can be given back to
// setDirection or qSetDirection.
int32_t GetDirection(const B2Person& self)
{
    return self.GetDirection();
}
void SetDirection(B2Person& self, int32_t direction)
{
    // Accepts DIRECTION_UP through DIRECTION_NONE, both included, and relies on these being the
    // lowest and highest enumerators. A number one below DIRECTION_UP is dropped and the person
    // keeps the old direction. A direction added outside this span would be ignored until the
    // bounds are changed.
    if (direction >= DIRECTION_UP && direction <= DIRECTION_NONE)
        self.SetDirection(static_cast<B2PersonDirection>(direction));
}
void QueueDirection(B2Person& self, int32_t direction)
{
    // The check happens when the script makes the call, not later when the queue reaches the step,
    // so a number out of range adds nothing to the queue. Keep the bounds equal to those in
    // SetDirection.
    if (direction >= DIRECTION_UP && direction <= DIRECTION_NONE)
        self.QSetDirection(static_cast<B2PersonDirection>(direction));
}

} // namespace

void RegisterScriptB2Person(lua_State* raw)
{
    luabind::class_<B2Person, GridElement, B2PersonWrapper> bound("B2Person");
    // The script initialiser takes one text after self, B2Person.__init(self, text), which is
    // passed to the constructor of B2PersonWrapper. The type list here must match that
    // constructor.
    DefScriptConstructor<B2PersonWrapper, const std::string&>(bound);
    // Where def gets two functions, the first serves calls on an object and the second goes into
    // the table of defaults, used for calls through the class name. So person:onTick(16) may run a
    // script's override, while B2Person.onTick(self, 16) inside it runs DefaultOnTick. A hook
    // without its second function would have no such way back to the game's code. Both functions
    // of a pair need the same script arguments.
    luabind::module(raw)[bound.def("acceptTask", &B2Person::AcceptTask, &DefaultAcceptTask)
                             .def("onTick", &B2Person::OnTick, &DefaultOnTick)
                             .def("onClick", &B2Person::OnClick, &DefaultOnClick)
                             .def("onCreate", &B2Person::OnCreate, &DefaultOnCreate)
                             .def("onPlace", &B2Person::OnPlace, &DefaultOnPlace)
                             .def("onSit", &B2Person::OnSit, &DefaultOnSit)
                             .def("onStand", &B2Person::OnStand, &DefaultOnStand)
                             .def("onPay", &B2Person::OnPay, &DefaultOnPay)
                             .def("onWorkStart", &B2Person::OnWorkStart, &DefaultOnWorkStart)
                             .def("onWorkUpdate", &B2Person::OnWorkUpdate, &DefaultOnWorkUpdate)
                             .def("onWorkComplete", &B2Person::OnWorkComplete, &DefaultOnWorkComplete)
                             .def("onWorkClick", &B2Person::OnWorkClick, &DefaultOnWorkClick)
                             .def("getWorkNode", &GetWorkNode, &DefaultGetWorkNode)
                             .def("calcImageName", &B2Person::CalcImageName, &DefaultCalcImageName)
                             .def("calcLegsName", &B2Person::CalcLegsName, &DefaultCalcLegsName)
                             .def("qWalkToXY", &B2Person::QWalkToXY)
                             .def("qWalkToNode", &B2Person::QWalkToNode)
                             .def("qWalkToCounter", &B2Person::QWalkToCounter)
                             .def("qWalkToRegister", &B2Person::QWalkToRegister)
                             .def("qWalkToTelephone", &B2Person::QWalkToTelephone)
                             .def("qWalkToAppliance", &WalkToAppliance)
                             .def("qWalkToProduct", &WalkToProduct)
                             .def("qWalkToLeftOf", &WalkToLeftOf)
                             .def("qWalkToRightOf", &WalkToRightOf)
                             .def("qWalkTo", &WalkToTarget)
                             .def("qWorkOnProduct", &B2Person::QWorkOnProduct)
                             .def("qWorkOnTable", &B2Person::QWorkOnTable)
                             .def("qWorkOn", &B2Person::QWorkOn)
                             .def("qAnswerPhone", &B2Person::QAnswerPhone)
                             .def("qReceivePay", &B2Person::QReceivePay)
                             .def("qSetAppearance", &B2Person::QSetAppearance)
                             .def("qSetReturnHome", &B2Person::QSetReturnHome)
                             .def("qSetPosition", &B2Person::QSetPosition)
                             .def("qSetDirection", &QueueDirection)
                             .def("qSetWalkTimePerNode", &B2Person::QSetWalkTimePerNode)
                             .def("qSit", &B2Person::QSit)
                             .def("qSitAt", &B2Person::QSitAt)
                             .def("qStand", &B2Person::QStand)
                             .def("qSetBaseName", &B2Person::QSetBaseName)
                             .def("setBaseName", &B2Person::SetBaseName)
                             .def("getBaseName", &B2Person::GetBaseName)
                             .def("getAppearance", &B2Person::GetAppearance)
                             .def("setAppearance", &B2Person::SetAppearance)
                             .def("isSelected", &B2Person::IsSelected)
                             .def("setSelected", &B2Person::SetSelected)
                             .def("isSitting", &B2Person::IsSitting)
                             .def("getWalkTimePerNode", &B2Person::GetWalkTimePerNode)
                             .def("setWalkTimePerNode", &B2Person::SetWalkTimePerNode)
                             .def("getDirection", &GetDirection)
                             .def("setDirection", &SetDirection)
                             .def("setReturnHomeTime", &B2Person::SetReturnHomeTime)
                             .def("getReturnHomeTime", &B2Person::GetReturnHomeTime)
                             .def("setReturnHome", &B2Person::SetReturnHome)
                             .def("isReturnHome", &B2Person::IsReturnHome)
                             .def("setButtX", &B2Person::SetButtX)
                             .def("getButtX", &B2Person::GetButtX)
                             .def("setButtY", &B2Person::SetButtY)
                             .def("getButtY", &B2Person::GetButtY)
                             .def("hasHomeNode", &B2Person::HasHomeNode)
                             .def("getHomeNode", &GetHomeNode)
                             .def("addHomeNode", &B2Person::AddHomeNode)
                             .def("getTable", &GetTable)];
}
