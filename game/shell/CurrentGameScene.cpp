/*
 * Recognises a playing scene by comparing the scene manager's current scene with the known career
 * and introductory scenes. The career pointer already has the playing type, while the introductory
 * one needs a checked cast.
 */
#include "game/shell/CurrentGameScene.h"

#include "engine/core/Application.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/shell/GameScenes.h"

Qor2::Scene* GetCurrentScene()
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    return scenes ? scenes->GetCurrentScene() : nullptr;
}

SceneGame* GetCurrentGameScene()
{
    Qor2::Scene* current = GetCurrentScene();
    if (!current)
        return nullptr;
    if (current == g_SceneGameCareer)
        return g_SceneGameCareer;
    // The introductory day plays only once its scene is a playing scene.
    if (current == g_SceneGameIntro)
        return dynamic_cast<SceneGame*>(current);
    return nullptr;
}
