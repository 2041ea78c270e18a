#include "game/script/ScriptGlobals.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Level.h"

#include <luabind/luabind.hpp>

namespace {

// The level queues the scripts' control tasks as their owner; without a
// running level nothing is queued.
void Sequential()
{
    Level* level = GetRunningLevel();
    if (g_TaskManager && level)
        g_TaskManager->QueueSequential(true, level);
}

void Parallel()
{
    Level* level = GetRunningLevel();
    if (g_TaskManager && level)
        g_TaskManager->QueueSequential(false, level);
}

void Blocker()
{
    Level* level = GetRunningLevel();
    if (g_TaskManager && level)
        g_TaskManager->QueueBlocking(level);
}

// A second "insert" keeps the run of inserted tasks going.
void Insert()
{
    if (g_TaskManager)
        g_TaskManager->SetInsertMode(true);
}

void Append()
{
    if (g_TaskManager)
        g_TaskManager->SetInsertMode(false);
}

} // namespace

luabind::scope ScriptTaskGlobals()
{
    return luabind::def("sequential", &Sequential), luabind::def("parallel", &Parallel),
           luabind::def("blocker", &Blocker), luabind::def("insert", &Insert), luabind::def("append", &Append);
}
