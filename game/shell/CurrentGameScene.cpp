#include "game/shell/CurrentGameScene.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/SceneGameCareer.h"

SceneGame* GetCurrentGameScene()
{
    if (!g_Application || !g_Application->GetSceneManager())
        return nullptr;
    // During a transition the manager answers the incoming scene.
    Qor2::Scene* current = g_Application->GetSceneManager()->GetCurrentScene();
    if (current && current == g_SceneGameCareer)
        return g_SceneGameCareer;
    return nullptr;
}
