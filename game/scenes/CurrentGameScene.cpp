#include "game/scenes/CurrentGameScene.h"

#include "game/scenes/SceneGameCareer.h"
#include "game/shell/GameScenes.h"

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
