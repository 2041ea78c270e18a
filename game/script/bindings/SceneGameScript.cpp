/*
 * Exposes the game scene to Lua, with its overlays, bars, movies and the start and finish of play.
 * It also holds SceneGame::CreateB2Sprite, which asks the script manager for a sprite and ties it
 * to the scene before a script gets it as a checked reference. The three forms of qStartMovie all
 * end in QueueStartMovie, with the values a script leaves out filled in here.
 */
#include "game/scenes/SceneGame.h"
#include "game/script/ScriptApi.h"

#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptGlobals.h"
#include "game/script/ScriptManager.h"
#include "game/world/B2Sprite.h"

#include <luabind/luabind.hpp>

namespace {

// The cut-scene music a plain "qStartMovie" picks from the restaurant's list.
constexpr int32_t kDefaultMovieMusic = 3;

// Calls the member function defined further down; this free function of the same name is the one
// bound for scripts.
CheckedRef<B2Sprite> CreateB2Sprite(SceneGame& scene)
{
    return MakeCheckedRef(scene.CreateB2Sprite());
}

// The first true allows the skip button and the second shows the bars. So qStartMovie() queues a
// movie with both and music 3.
void QStartMovie(SceneGame& scene)
{
    scene.QueueStartMovie(true, true, kDefaultMovieMusic);
}

// Differs from the plain form only in the music: qStartMovie(5) queues (true, true, 5). The number
// is not checked here.
void QStartMovieWithMusic(SceneGame& scene, int32_t music)
{
    scene.QueueStartMovie(true, true, music);
}

// Without the skip button: the movie's bars as asked.
void QStartMovieWithBars(SceneGame& scene, bool bars, int32_t music)
{
    scene.QueueStartMovie(false, bars, music);
}

} // namespace

// Without a script manager there is no sprite and the result is null. KeepWithTheDay is called in
// that case too, so it has to accept null.
B2Sprite* SceneGame::CreateB2Sprite()
{
    B2Sprite* sprite = g_ScriptManager ? g_ScriptManager->CreateB2Sprite() : nullptr;
    KeepWithTheDay(sprite);
    return sprite;
}

void RegisterScriptSceneGame(lua_State* raw)
{
    // The scene has two bases, so they are listed in luabind::bases; a second class given without
    // it would be taken for something else. The qStartMovie overloads are told apart by their
    // arguments: none, a number, or a bool and a number. A new form must differ from these in
    // count or types.
    luabind::module(raw)[luabind::class_<SceneGame, luabind::bases<Qor2::Sprite, Actor>>("SceneGame")
                             .def("createB2Sprite", &CreateB2Sprite)
                             .def("showBlack", &SceneGame::ShowBlack)
                             .def("startSnowStormOverlay", &SceneGame::StartSnowStormOverlay)
                             .def("finishSnowStormOverlay", &SceneGame::FinishSnowStormOverlay)
                             .def("showDark", &SceneGame::ShowDark)
                             .def("showBars", &SceneGame::ShowBars)
                             .def("hideBlack", &SceneGame::HideBlack)
                             .def("hideBars", &SceneGame::HideBars)
                             .def("setDropMood", &SceneGame::SetDropMood)
                             .def("isDropMood", &SceneGame::IsDropMood)
                             .def("startGame", &SceneGame::StartGame)
                             .def("finishGame", &SceneGame::FinishGame)
                             .def("isClosed", &SceneGame::IsClosed)
                             .def("isPlaying", &SceneGame::IsPlaying)
                             .def("isStartingMovie", &SceneGame::IsStartingMovie)
                             .def("isPlayingMovie", &SceneGame::IsPlayingMovie)
                             .def("qStartGame", &SceneGame::QStartGame)
                             .def("qFinishGame", &SceneGame::QFinishGame)
                             .def("qStartMovie", &QStartMovie)
                             .def("qStartMovie", &QStartMovieWithMusic)
                             .def("qStartMovie", &QStartMovieWithBars)
                             .def("qFinishMovie", &SceneGame::QFinishMovie)
                             .def("qFadeToBlack", &SceneGame::QFadeToBlack)
                             .def("qFadeOutBlack", &SceneGame::QFadeOutBlack)
                             .def("qShowBars", &SceneGame::QShowBars)
                             .def("qHideBars", &SceneGame::QHideBars)
                             .def("qFadeToDark", &SceneGame::QFadeToDark)
                             .def("setShowBottomBar", &SceneGame::SetShowBottomBar)
                             .def("setShowTopBar", &SceneGame::SetShowTopBar)];
}
