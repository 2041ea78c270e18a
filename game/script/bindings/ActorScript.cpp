/*
 * Gives scripts the task queue and state operations of Actor, bound straight to its member
 * functions so that a script call runs the game's own code. Registration happens when the module
 * expression in the single function is evaluated on the given Lua state.
 */
#include "game/script/ScriptApi.h"
#include "game/world/Actor.h"

#include <luabind/luabind.hpp>

void RegisterScriptActor(lua_State* raw)
{
    using DestroyNamed = void (Actor::*)(const std::string&);
    using DestroyPlain = void (Actor::*)();
    // QDestroy is overloaded, so its bare address has no single type and each cast picks one form.
    // Both share a script name, and luabind chooses by arguments: qDestroy("x") takes the string
    // form, qDestroy() the plain one.
    luabind::module(raw)[luabind::class_<Actor>("Actor")
                             .def("qWait", &Actor::QWait)
                             .def("qNotify", &Actor::QNotify)
                             .def("qDestroy", static_cast<DestroyNamed>(&Actor::QDestroy))
                             .def("qDestroy", static_cast<DestroyPlain>(&Actor::QDestroy))
                             .def("qCallback", &Actor::QCallback)
                             .def("qBlockingTask", &Actor::QBlockingTask)
                             .def("isIdle", &Actor::IsIdle)
                             .def("isBusy", &Actor::IsBusy)
                             .def("isAcceptingTasks", &Actor::IsAcceptingTasks)
                             .def("setAcceptingTasks", &Actor::SetAcceptingTasks)
                             .def("hasTasksToDo", &Actor::HasTasksToDo)
                             .def("getType", &Actor::GetType)
                             .def("setType", &Actor::SetType)
                             .def("finishTask", &Actor::FinishTask)];
}
