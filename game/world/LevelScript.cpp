#include "game/script/ScriptApi.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

#include <luabind/luabind.hpp>

void RegisterScriptLevel(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<LevelInput, Actor>("LevelInput")
                             .def("setInputActive", &LevelInput::SetInputActive)
                             .def("qSetInputActive", &LevelInput::QSetInputActive)];
    luabind::module(raw)[luabind::class_<Level, Actor>("Level")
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
