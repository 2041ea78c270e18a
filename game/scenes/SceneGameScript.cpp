/*
 * Makes the playing scene known to Lua through luabind, so that the day's scripts can ask for its
 * state and start or finish the game.
 */
#include "game/scenes/SceneGame.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

// Sprite and Actor must be registered before this, as luabind needs the bases first. Overridden
// methods run in the derived scene's version.
void RegisterScriptSceneGame(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<SceneGame, luabind::bases<Qor2::Sprite, Actor>>("SceneGame")
                             .def("isPlaying", &SceneGame::IsPlaying)
                             .def("isPlayingMovie", &SceneGame::IsPlayingMovie)
                             .def("isStartingMovie", &SceneGame::IsStartingMovie)
                             .def("isDropMood", &SceneGame::IsDropMood)
                             .def("setDropMood", &SceneGame::SetDropMood)
                             .def("startGame", &SceneGame::StartGame)
                             .def("finishGame", &SceneGame::FinishGame)];
}
