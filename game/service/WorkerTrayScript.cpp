/*
 * Exposes the worker tray to Lua: getTray hands scripts a checked reference to the object in
 * g_WorkerTray, and the class binding names Qor2::Sprite as base, which luabind needs registered
 * before this runs.
 */
#include "game/script/ScriptApi.h"
#include "game/service/WorkerTray.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<WorkerTray> GetTray()
{
    return MakeCheckedRef(g_WorkerTray.Get());
}

} // namespace

void RegisterScriptWorkerTray(lua_State* raw)
{
    luabind::module(raw)[luabind::def("getTray", &GetTray),
        luabind::class_<WorkerTray, Qor2::Sprite>("WorkerTray")
            .def("clear", &WorkerTray::Clear)
            .def("clearInvisible", &WorkerTray::ClearInvisible)
            .def("isFull", &WorkerTray::IsFull)
            .def("isEmpty", &WorkerTray::IsEmpty)
            .def("hasProduct", &WorkerTray::HasProduct)];
}
