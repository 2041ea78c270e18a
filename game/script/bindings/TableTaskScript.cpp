/*
 * Makes TableTask known to Lua as a TimedTask that can also tell whether it is a cleaning task.
 */
#include "game/script/ScriptApi.h"
#include "game/service/ServiceTasks.h"

#include <luabind/luabind.hpp>

void RegisterScriptTableTask(lua_State* raw)
{
    luabind::module(
        raw)[luabind::class_<TableTask, TimedTask>("TableTask").def("isCleaningTask", &TableTask::IsCleaningTask)];
}
