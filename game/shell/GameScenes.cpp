/*
 * Keeps one plain, non-owning pointer per scene role and looks the current scene up afresh on each
 * call.
 */
#include "game/shell/GameScenes.h"

#include "engine/core/Application.h"
#include "engine/gui/SceneManager.h"

Qor2::Scene* g_SceneLoad = nullptr;
Qor2::Scene* g_SceneSnowflake = nullptr;
Qor2::Scene* g_SceneSelection = nullptr;
Qor2::Scene* g_SceneInterstitial = nullptr;
Qor2::Scene* g_SceneGameIntro = nullptr;
Qor2::Scene* g_SceneShop = nullptr;
Qor2::Scene* g_SceneTrophy = nullptr;

void ForgetGameScenes()
{
    // Every role pointer needs its line here, or it would dangle once the scene is destroyed.
    g_SceneLoad = nullptr;
    g_SceneSnowflake = nullptr;
    g_SceneSelection = nullptr;
    g_SceneInterstitial = nullptr;
    g_SceneGameIntro = nullptr;
    g_SceneShop = nullptr;
    g_SceneTrophy = nullptr;
}

Qor2::Scene* GetCurrentScene()
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    return scenes ? scenes->GetCurrentScene() : nullptr;
}
