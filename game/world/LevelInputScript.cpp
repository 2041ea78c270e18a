/*
 * Lets scripts fetch the running level's input and switch it, either at once or as a queued task.
 */
#include "game/script/ScriptApi.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

#include <luabind/luabind.hpp>

namespace {

CheckedRef<LevelInput> GetInput()
{
    const Level* level = GetRunningLevel();
    // Without a running level the reference is made from null.
    return MakeCheckedRef(level ? level->GetInput() : nullptr);
}

} // namespace

void RegisterScriptLevelInput(lua_State* raw)
{
    luabind::module(raw)[luabind::def("getInput", &GetInput),
        luabind::class_<LevelInput, luabind::bases<Qor2::Sprite, Actor>>("LevelInput")
            .def("setInputActive", &LevelInput::SetInputActive)
            .def("qSetInputActive", &LevelInput::QSetInputActive)];
}
