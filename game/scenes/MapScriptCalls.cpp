#include "game/scenes/MapScriptCalls.h"

#include "engine/core/Application.h"
#include "engine/core/Lua.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/shell/ApplicationScriptGlue.h"

#include <string>

bool CallMapScript(const char* function, bool argument)
{
    const boost::shared_ptr<Qor2::Lua> lua = Qor2::AppLua();
    const Qor2::LuaRef called = GetGlobalRef(function, lua);
    if (!called.IsFunction()) {
        ReportMissingSceneData(std::string("The map script function ") + function);
        return false;
    }
    called.Call(argument);
    return true;
}
