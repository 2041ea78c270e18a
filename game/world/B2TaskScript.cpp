#include "game/script/ScriptApi.h"
#include "game/world/B2Task.h"
#include "game/world/ServiceTasks.h"

#include <luabind/luabind.hpp>

void RegisterScriptTasks(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<B2Task>("B2Task").def("getType", &B2Task::GetType),
        luabind::class_<TimedTask, B2Task>("TimedTask")
            .def("getDuration", &TimedTask::GetDuration)
            .def("setDuration", &TimedTask::SetDuration),
        luabind::class_<TableTask, TimedTask>("TableTask").def("isCleaningTask", &TableTask::IsCleaningTask)];
}
