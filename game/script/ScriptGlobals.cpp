#include "engine/core/PlatformHelpers.h"
#include "game/scenes/SceneGame.h"
#include "game/script/ScriptApi.h"
#include "game/shell/CurrentGameScene.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Level.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<SceneGame> GetScene()
{
    return MakeCheckedRef(GetCurrentGameScene());
}

Level* FindLevel()
{
    SceneGame* scene = GetCurrentGameScene();
    return scene ? scene->GetLevel() : nullptr;
}

CheckedRef<Level> GetLevel()
{
    return MakeCheckedRef(FindLevel());
}

void Sequential()
{
    if (g_TaskManager)
        g_TaskManager->QueueSequential(true, FindLevel());
}

void Parallel()
{
    if (g_TaskManager)
        g_TaskManager->QueueSequential(false, FindLevel());
}

void Blocker()
{
    if (g_TaskManager)
        g_TaskManager->QueueBlocking(FindLevel());
}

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

// A script's remark; it changes nothing, the log keeps it.
void Warn(const std::string& text)
{
    Qor2::LogOutput("Script warning", text + "\n");
}

} // namespace

void RegisterScriptGlobals(lua_State* raw)
{
    luabind::module(raw)[luabind::def("getScene", &GetScene), luabind::def("getLevel", &GetLevel),
        luabind::def("sequential", &Sequential), luabind::def("parallel", &Parallel), luabind::def("blocker", &Blocker),
        luabind::def("insert", &Insert), luabind::def("append", &Append), luabind::def("warn", &Warn)];
}
