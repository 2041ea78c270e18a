/*
 * Lets scripts read and set a Timer's progress and choose its mode, bar image and circle image;
 * its base Qor2::Sprite must be registered with luabind first.
 */
#include "game/script/ScriptApi.h"
#include "game/service/Timer.h"

#include <luabind/luabind.hpp>

void RegisterScriptTimer(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<Timer, Qor2::Sprite>("Timer")
                             .def("getProgress", &Timer::GetProgress)
                             .def("setProgress", &Timer::SetProgress)
                             .def("setMode", &Timer::SetMode)
                             .def("setBarImage", &Timer::SetBarImage)
                             .def("setCircleImage", &Timer::SetCircleImage)];
}
