/*
 * Lets scripts inspect a task: its person, its work node and its type. The two pointers go out as
 * checked references, nil when null. No constructor or setter is bound, so scripts can't create or
 * change a task through this class.
 */
#include "game/script/ScriptApi.h"
#include "game/service/B2Person.h"
#include "game/world/B2Task.h"
#include "game/world/GridNode.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<B2Person> GetPerson(const B2Task& task)
{
    return MakeCheckedRef(task.GetPerson());
}

// The task's own kind decides where its work is.
CheckedRef<GridNode> GetWorkNode(const B2Task& task)
{
    return MakeCheckedRef(task.GetWorkNode());
}

} // namespace

void RegisterScriptB2Task(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<B2Task>("B2Task")
                             .def("getPerson", &GetPerson)
                             .def("getWorknode", &GetWorkNode)
                             .def("getType", &B2Task::GetType)];
}
