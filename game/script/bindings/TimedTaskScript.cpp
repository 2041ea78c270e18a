/*
 * Gives Lua scripts the timed task class with its duration to read and set; luabind needs B2Task
 * registered first.
 */
#include "game/script/ScriptApi.h"
#include "game/world/B2Task.h"

#include <luabind/luabind.hpp>

void RegisterScriptTimedTask(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<TimedTask, B2Task>("TimedTask")
                             .def("getDuration", &TimedTask::GetDuration)
                             .def("setDuration", &TimedTask::SetDuration)];
}
