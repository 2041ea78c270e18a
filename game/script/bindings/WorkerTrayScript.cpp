/*
 * Lets scripts hand out, look up, take and clear the products on a worker's tray. Each call goes
 * straight to the WorkerTray method, and Qor2::Sprite, its base, must be registered with luabind
 * before this runs.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Order.h"
#include "game/service/WorkerTray.h"

#include <luabind/luabind.hpp>

void RegisterScriptWorkerTray(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<WorkerTray, Qor2::Sprite>("WorkerTray")
                             .def("distributeProducts", &WorkerTray::DistributeProducts)
                             .def("isFull", &WorkerTray::IsFull)
                             .def("isEmpty", &WorkerTray::IsEmpty)
                             .def("clear", &WorkerTray::Clear)
                             .def("clearInvisible", &WorkerTray::ClearInvisible)
                             .def("hasProduct", &WorkerTray::HasProduct)
                             .def("takeProduct", &WorkerTray::TakeProduct)];
}
