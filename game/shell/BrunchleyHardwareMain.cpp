/*
 * Adapts the engine's application to the game by overriding its start-up and shutdown steps. The
 * overrides supply the game's settings, object types and scenes, start the trophy pop-ups and
 * release the upgrade manager at the end. Where the engine has its own version of a step, the
 * order of the two calls matters.
 */
#include "game/shell/BrunchleyHardwareMain.h"

#include "engine/core/PropertyTree.h"
#include "engine/scene/SceneManager.h"
#include "game/service/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyGameSettings.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameTypes.h"
#include "game/world/UpgradeManager.h"

BrunchleyHardwareMain::BrunchleyHardwareMain(const std::string& propertiesPath)
    : Qor2::Application(propertiesPath)
{
}

BrunchleyHardwareMain::~BrunchleyHardwareMain() = default;

bool BrunchleyHardwareMain::IsCommandEnabled(const Qor2::PropertyNode& element)
{
    // Either mark refuses the element outright; the engine's own conditions are asked only for the
    // remaining ones.
    if (element.GetPropertyBool("onlydebug") || element.GetPropertyBool("onlydev"))
        return false;
    return Qor2::Application::IsCommandEnabled(element);
}

std::unique_ptr<Qor2::GameSettings> BrunchleyHardwareMain::CreateGameSettings()
{
    return std::make_unique<BrunchleyGameSettings>();
}

void BrunchleyHardwareMain::RegisterFactories()
{
    Qor2::Application::RegisterFactories();
    RegisterGameTypes(*m_ObjectFactory);
}

void BrunchleyHardwareMain::CreateScenes()
{
    // The first scene shown is the manifest's "activatescene".
    static const char* const kSceneKeys[] = { "SCENE_SPLASH", "SCENE_LOAD", "SCENE_SNOWFLAKE", "SCENE_SELECTION",
        "SCENE_INTERSTITIAL", "SCENE_GAME_CAREER", "SCENE_GAME_INTRO", "SCENE_SHOP", "SCENE_TROPHY" };
    for (const char* key : kSceneKeys)
        m_SceneManager->CreateScene(key, std::string());
}

void BrunchleyHardwareMain::StartGame()
{
    // The current player's trophy pop-ups tick from the first frame on.
    if (BrunchleyPlayer* player = GetCurrentPlayer(); player && player->m_TrophyManager)
        player->m_TrophyManager->StartPopupTask();
}

void BrunchleyHardwareMain::Shutdown()
{
    // This has to come first, while the engine's services still exist for anything the upgrade
    // manager lets go of.
    UpgradeManager::ReleaseInstance();
    Qor2::Application::Shutdown();
}

void StopApplication()
{
    // Without an application object the request does nothing.
    if (g_Application)
        g_Application->StopRunning();
}
