/*
 * Exposes the level input to scripts as both a Sprite and an Actor, with an immediate and a
 * q-prefixed activation setter.
 */
#include "game/script/ScriptApi.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

#include <luabind/luabind.hpp>

void RegisterScriptLevelInput(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<LevelInput, luabind::bases<Qor2::Sprite, Actor>>("LevelInput")
                             .def("setInputActive", &LevelInput::SetInputActive)
                             .def("qSetInputActive", &LevelInput::QSetInputActive)];
}
