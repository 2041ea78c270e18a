#include "game/app/BrunchleyHardwareMain.h"

#include "engine/core/Lua.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/app/ApplicationScriptGlue.h"
#include "game/app/GameFloors.h"
#include "game/shell/BrunchleyGameSettings.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameScenes.h"
#include "game/app/GameTypes.h"
#include "game/world/HintManager.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>

namespace {

// The engine scripts that run as the scenes are made: the load scene's and
// the five map moves.
const char* const kSceneScripts[] = { "script/sceneLoad.lua", "script/transitions/Restaurant0.lua",
    "script/transitions/Restaurant1.lua", "script/transitions/Restaurant2.lua", "script/transitions/Restaurant3.lua",
    "script/transitions/Restaurant4.lua" };

} // namespace

BrunchleyHardwareMain::BrunchleyHardwareMain(const std::string& propertiesPath)
    : Qor2::Application(propertiesPath)
{
    ConnectGameFloors();
}

BrunchleyHardwareMain::~BrunchleyHardwareMain()
{
    // The engine's own end releases the scenes after this.
    ForgetGameScenes();
}

bool BrunchleyHardwareMain::IsCommandEnabled(const Qor2::PropertyNode& element)
{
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
    ForgetReportedSceneData();
    InstallScenesTable(m_Lua);
    // A script that fails is reported by the runner; the scenes are made anyway.
    for (const char* script : kSceneScripts) {
        if (m_Lua)
            m_Lua->RunScriptFile(script);
    }
    // Only now, so the scripts can use it in their functions but not as they load.
    InstallParticleEffectFunction(m_Lua);

    // The first scene shown is the manifest's "activatescene".
    auto create = [this](const char* key) { return m_SceneManager->CreateScene(key, std::string()); };
    create("SCENE_SPLASH");
    g_SceneLoad = create("SCENE_LOAD");
    g_SceneSnowflake = create("SCENE_SNOWFLAKE");
    g_SceneSelection = create("SCENE_SELECTION");
    g_SceneInterstitial = create("SCENE_INTERSTITIAL");
    // The career scene publishes itself as g_SceneGameCareer.
    create("SCENE_GAME_CAREER");
    g_SceneGameIntro = create("SCENE_GAME_INTRO");
    g_SceneShop = create("SCENE_SHOP");
    g_SceneTrophy = create("SCENE_TROPHY");
}

void BrunchleyHardwareMain::StartGame()
{
    CreateHintManager();
    CreateFirstPlayer();
    // The device takes it up when it is next reset.
    if (m_Renderer)
        m_Renderer->SetVerticalSync(true);
    // The current player's trophy pop-ups tick from the first frame on.
    if (BrunchleyPlayer* player = GetCurrentPlayer(); player && player->m_TrophyManager)
        player->m_TrophyManager->StartPopupTask();
}

void BrunchleyHardwareMain::CreateFirstPlayer()
{
    if (!m_PlayerManager || m_PlayerManager->GetPlayerCount() > 0)
        return;
    m_PlayerManager->AddPlayer(boost::make_shared<BrunchleyPlayer>(kFirstPlayerName));
    m_PlayerManager->SetCurrentPlayer(kFirstPlayerName);
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        player->m_Difficulty = kFirstPlayerDifficulty;
    m_PlayerManager->SaveIndex();
}

void BrunchleyHardwareMain::Shutdown()
{
    ForgetGameScenes();
    UpgradeManager::ReleaseInstance();
    HintManager::ReleaseInstance();
    Qor2::Application::Shutdown();
}

Qor2::LuaRef BrunchleyHardwareMain::GetLuaGlobal(const char* name) const
{
    return GetGlobalRef(name, m_Lua);
}

void SetApplication(const boost::shared_ptr<Qor2::Application>& application)
{
    g_Application = application;
}

void ReleaseApplication()
{
    g_Application.reset();
}
