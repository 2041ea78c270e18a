/*
 * Makes the level known to the scripts, which can then ask for the day's state, scores and tips
 * and set off a few of its events. No constructor is registered here, so a script works with a
 * level that the program hands it and cannot make one of its own.
 */
#include "game/script/ScriptApi.h"
#include "game/world/Level.h"

#include <luabind/luabind.hpp>

void RegisterScriptLevel(lua_State* raw)
{
    // Actor as well: the restaurant scripts name the level's actor type.
    luabind::module(raw)[luabind::class_<Level, luabind::bases<Qor2::GameNode, Actor>>("Level")
                             .def("isDayStarted", &Level::IsDayStarted)
                             .def("isDayEnded", &Level::IsDayEnded)
                             .def("isLastCustomerGone", &Level::IsLastCustomerGone)
                             .def("handleLastCustomerGone", &Level::HandleLastCustomerGone)
                             .def("shakeScreen", &Level::ShakeScreen)
                             .def("setLevelSuspended", &Level::SetLevelSuspended)
                             .def("getTargetScore", &Level::GetTargetScore)
                             .def("getExpertScore", &Level::GetExpertScore)
                             .def("getMoodDropTime", &Level::GetMoodDropTime)
                             .def("getHeatedTip", &Level::GetHeatedTip)];
}
