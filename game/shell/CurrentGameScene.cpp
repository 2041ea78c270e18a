#include "game/shell/CurrentGameScene.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/shell/GameScenes.h"

SceneGame* GetCurrentGameScene()
{
    if (!g_Application || !g_Application->GetSceneManager())
        return nullptr;
    // During a transition the manager answers the incoming scene.
    Qor2::Scene* current = g_Application->GetSceneManager()->GetCurrentScene();
    if (!current)
        return nullptr;
    if (current == g_SceneGameCareer)
        return g_SceneGameCareer;
    // The introductory day plays only once its scene is a playing scene.
    if (current == g_SceneGameIntro)
        return dynamic_cast<SceneGame*>(current);
    return nullptr;
}
