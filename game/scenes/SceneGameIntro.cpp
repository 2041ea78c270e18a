/*
 * Runs the introductory day on top of SceneGame, adding its own HUD and a menu button that stays
 * disabled. Activation reaches StartDay through the base class, which resets the HUD, builds the
 * day and then prepares the HUD from the finished level. The script's startGame opens the
 * restaurant, money goes to the HUD, and EndDay moves the player to the first career day and
 * switches scene.
 */
#include "game/scenes/SceneGameIntro.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/SceneManager.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/EventBar.h"
#include "game/world/Level.h"

SceneGameIntro::SceneGameIntro(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneGame(node, sceneManager)
{
}

SceneGameIntro::~SceneGameIntro() = default;

void SceneGameIntro::CreateComponents()
{
    SceneGame::CreateComponents();
    m_Hud.Create(*GetComponents());
}

void SceneGameIntro::Update(int32_t elapsedMs)
{
    SceneGame::Update(elapsedMs);
    // Repeated after each base update, because play or the end of a pause may have enabled the
    // button again.
    DisableMenuButton();
}

bool SceneGameIntro::Activate()
{
    const bool centred = SceneGame::Activate();
    DisableMenuButton();
    return centred;
}

void SceneGameIntro::Deactivate()
{
    GetComponents()->SetPosition(0.0f, 0.0f);
    for (const char* name : { "OUTRO_0", "OUTRO_1", "OUTRO_BACK" }) {
        if (Qor2::GameNode* node = FindChild(name, true))
            node->SetObsolete(true);
    }
    SceneGame::Deactivate();
    m_Hud.Clear();
}

void SceneGameIntro::StartDay()
{
    m_Hud.ResetForDay();
    SceneGame::StartDay();
    // No level means that the base could not build the day, and then there is nothing to prepare
    // the HUD from.
    if (GetLevel()) {
        if (const BrunchleyPlayer* player = GetCurrentPlayer())
            m_Hud.PrepareDay(*GetLevel(), player->GetCurrentDayIndex());
    }
    // The day's script shows the tray when it is needed.
    if (g_WorkerTray)
        g_WorkerTray->SetVisible(false);
}

void SceneGameIntro::StartGame()
{
    OpenRestaurant();
}

void SceneGameIntro::AddMoney(int32_t amount, bool isTip)
{
    CountMoney(m_Hud, amount, isTip);
}

void SceneGameIntro::EndDay(bool)
{
    // When CloseDay refuses, neither the player nor the scene changes.
    if (!CloseDay(m_Hud))
        return;
    if (BrunchleyPlayer* player = GetCurrentPlayer()) {
        // Both indexes are set before SaveIndex and before the career scene is activated, since
        // that scene starts whatever day the player stands at.
        player->SetCurrentDayIndex(0);
        player->SetCurrentRestaurantIndex(0);
    }
    if (const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager())
        players->SaveIndex();
    if (const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager()) {
        scenes->SetTransition("TRANSITION_DEFAULT");
        ActivateSceneByName("SCENE_GAME_CAREER", scenes.get());
    }
}

void SceneGameIntro::DisableMenuButton()
{
    if (GetMenuButton())
        GetMenuButton()->SetEnabled(false);
}

Qor2::BaseObject* SceneGameIntro::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneGameIntro(node, Qor2::GetApplicationSceneManager());
}
