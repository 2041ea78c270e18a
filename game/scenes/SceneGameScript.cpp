#include "game/scenes/SceneGame.h"
#include "game/script/ScriptApi.h"

#include <luabind/luabind.hpp>

// "startGame" and "finishGame" reach the career's and the introduction's own
// operations through the virtual call.
void RegisterScriptSceneGame(lua_State* raw)
{
    luabind::module(raw)[luabind::class_<SceneGame, Actor>("SceneGame")
                             .def("setDropMood", &SceneGame::SetDropMood)
                             .def("isDropMood", &SceneGame::IsDropMood)
                             .def("startGame", &SceneGame::StartGame)
                             .def("finishGame", &SceneGame::FinishGame)
                             .def("isClosed", &SceneGame::IsClosed)
                             .def("isPlaying", &SceneGame::IsPlaying)
                             .def("isStartingMovie", &SceneGame::IsStartingMovie)
                             .def("isPlayingMovie", &SceneGame::IsPlayingMovie)
                             .def("qStartGame", &SceneGame::QStartGame)
                             .def("qFinishGame", &SceneGame::QFinishGame)];
}
