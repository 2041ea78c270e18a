// The playing scene's frame, pauses, input and ways out of the day.
#include "game/scenes/SceneGame.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/MessageSender.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/SceneManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "game/scenes/GameHud.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DSound.h"
#include "game/scenes/QuitQuestion.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

#include <algorithm>

namespace {

constexpr int32_t kMinSnowStormFadeMs = 500;
constexpr int32_t kSkipFadeMs = 300;
// The skip button's tag once it was used in the running cut-scene.
constexpr int32_t kSkipUsed = 1;

void HideSkipButton(Qor2::Button& skip)
{
    skip.SetAlpha(0.0f);
    skip.SetClickable(false);
    skip.SetTag(0);
}

void SendPause(bool paused)
{
    if (g_ScriptHost)
        g_ScriptHost->OnPause(paused);
}

} // namespace

SceneGame::SceneGame(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
    , m_MainNode(new Qor2::GameNode("MAIN_NODE"))
{
    // Made before the definition's components, so the level is drawn under them.
    Qor2::GameNode::SetParent(m_MainNode, GetComponents());
    SetDayInPlayLookup([]() -> DayInPlay* { return GetCurrentGameScene(); });
}

SceneGame::~SceneGame()
{
    RemoveCheats();
    if (const boost::shared_ptr<Qor2::MessageSender> bus = Qor2::AppMessageSender())
        bus->RemoveListener(this);
    if (m_Level)
        m_Level->SetStopped(true);
    UnloadDay();
}

void SceneGame::CreateComponents()
{
    SceneBrunchley::CreateComponents();
    m_MenuButton = dynamic_cast<Qor2::Button*>(
        SetComponentHandler("BUTTON_MENU", static_cast<Qor2::GameNode*>(this), &SceneGame::OnMenuButton));
    m_SkipButton = dynamic_cast<Qor2::Button*>(
        SetComponentHandler("BUTTON_SKIP", static_cast<Qor2::GameNode*>(this), &SceneGame::OnSkip));
    if (!m_MenuButton)
        Qor2::DebugPrintf("Scene %s: no button BUTTON_MENU; the menu opens only on a lost focus.\n", GetName().c_str());
    if (m_SkipButton)
        HideSkipButton(*m_SkipButton);
    m_OverlayNode = new Qor2::GameNode("OVERLAY_NODE");
    Qor2::GameNode::SetParent(m_OverlayNode, GetComponents());
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const int32_t fadeTime = constants ? constants->GetInteger("1_SNOWSTORM_FADE_TIME") : 0;
    m_SnowStormFadeTime = std::max(kMinSnowStormFadeMs, fadeTime);
}

void SceneGame::Update(int32_t elapsedMs)
{
    SceneBrunchley::Update(elapsedMs);
    // During a cut-scene only a lost focus stands as a request, so a press
    // of the menu button is dropped and the focus opens the menu afterwards.
    if (m_PlayingMovie)
        m_MenuRequested = IsWindowInactive();
    else if (!m_MenuRequested && IsWindowInactive())
        m_MenuRequested = true;

    if (!m_Paused && m_QueuedDialog.empty())
        RunTaskQueue(elapsedMs);

    // A request made before the day plays waits until it does.
    if (m_StartingMovie || m_PlayingMovie || !m_Playing || !m_Level || IsLevelStanding())
        return;
    if (!m_MenuRequested && m_QueuedDialog.empty())
        return;
    if (!m_Paused)
        PauseForDialog();
    m_MenuRequested = false;
}

void SceneGame::PauseForDialog()
{
    m_Level->PauseSounds();
    SuspendDay(true);
    m_WasPlaying = m_Playing;
    m_Playing = false;
    SendPause(true);
    Qor2::Dialog* dialog = nullptr;
    if (!m_QueuedDialog.empty()) {
        dialog = OpenDialog(m_QueuedDialog, std::string());
        m_QueuedDialog.clear();
    } else if (m_MenuRequested) {
        dialog = OpenDialog(kMenuDialog, std::string());
    }
    if (dialog)
        AddAndActivate(dialog, this);
    if (m_MenuButton)
        m_MenuButton->SetEnabled(true);
    m_Paused = true;
}

bool SceneGame::IsLevelStanding() const
{
    if (!m_Level || m_Level->IsSuspended())
        return true;
    const Qor2::GameNode* world = m_Level->GetLayer(GAMELAYER_WORLD);
    return world && world->IsSuspended();
}

bool SceneGame::IsWindowInactive() const
{
    const boost::shared_ptr<Qor2::GameWindow> window = Qor2::AppGameWindow();
    return window && !window->IsActive();
}

bool SceneGame::OnMouseUp(const Qor2::MouseMessageData* data)
{
    Level* level = m_Level.Get();
    if (!data || !level || !level->GetInput()->IsInputActive())
        return false;
    return level->OnClick(data->x, data->y);
}

bool SceneGame::OnMouseMove(const Qor2::MouseMessageData* data)
{
    Level* level = m_Level.Get();
    if (!data || !level || !level->GetInput()->IsInputActive())
        return false;
    level->OnMouseMove(data->x, data->y);
    if (g_WorkerTray)
        g_WorkerTray->OnHover(data->x, data->y);
    return false;
}

void SceneGame::OnMessage(const Qor2::Message& message)
{
    if (message.GetId() != Qor2::MSG_FULLSCREEN_CHANGED || m_Paused || !m_MenuButton || !m_MenuButton->IsEnabled())
        return;
    if (!m_Level || !IsLevelStanding())
        m_MenuRequested = true;
}

bool SceneGame::OnCloseRequest()
{
    // Asked already: pausing again would lose the play the answer gives back.
    if (FindDialog(kQuitQuestionName))
        return true;
    if (!FindDialog(kMenuDialog)) {
        SuspendDay(true);
        m_MainNode->SetSuspended(true);
        if (m_OverlayNode)
            m_OverlayNode->SetSuspended(true);
        m_WasPlaying = m_Playing;
        m_Playing = false;
        m_Paused = true;
        m_QueuedDialog.clear();
        m_MenuRequested = false;
        SendPause(true);
    }
    AskToQuit(nullptr, nullptr);
    return true;
}

void SceneGame::AddMoney(int32_t, bool)
{
}

bool SceneGame::CountMoney(GameHud& hud, int32_t amount, bool isTip)
{
    if (!m_Level)
        return false;
    GameStatistics& statistics = m_Level->GetStatistics();
    const int32_t before = statistics.m_Score;
    statistics.m_Score = std::max(0, Qor2::AddSaturated(before, amount));
    hud.ShowMoney(before, statistics.m_Score, m_Level->GetMaximumScore());
    if (isTip)
        statistics.m_TipsEarned = Qor2::AddSaturated(statistics.m_TipsEarned, amount);
    return true;
}

void SceneGame::OpenRestaurant()
{
    if (!m_Level)
        return;
    SuspendDay(false);
    m_Level->GetInput()->SetInputActive(true);
    SetPlaying(true);
    PlayGameSound("SOUND_STORE_OPENS", "sound");
    CallOnDayBegin();
}

Level* SceneGame::CloseDay(GameHud& hud)
{
    Level* level = m_Level.Get();
    if (!level)
        return nullptr;
    if (hud.GetClockFrame())
        hud.GetClockFrame()->RemoveModifiers();
    StopDay();
    level->SetSuspended(true);
    return level;
}

void SceneGame::EndDay(bool)
{
}

void SceneGame::FinishGame()
{
    m_GameFinished = true;
}

void SceneGame::PauseGame()
{
    // A second hint must not take the first one's pause for the play.
    if (!IsLevelStanding())
        m_WasPlaying = m_Playing;
    SuspendDay(true);
    m_Playing = false;
    SendPause(true);
}

void SceneGame::OnHintClosed(Qor2::Dialog* dialog)
{
    if (dialog && !dialog->IsObsolete())
        CloseDialog(dialog);
    if (FindDialog(kHintDialog))
        return;
    SuspendDay(false);
    m_Playing = m_WasPlaying;
    if (m_Playing)
        SendPause(false);
}

void SceneGame::OnDialogClosed(Qor2::Dialog* dialog)
{
    if (dialog && !dialog->IsObsolete())
        CloseDialog(dialog);
    SuspendDay(false);
    if (m_Level)
        m_Level->ResumeSounds();
    m_MenuRequested = false;
    m_Playing = m_WasPlaying;
    m_Paused = false;
    if (m_Playing)
        SendPause(false);
}

void SceneGame::OnQuitCancelled()
{
    CloseDialog(FindDialog(kQuitQuestionName));
    SetClickableState(true);
    SetSuspended(false);
    // The open menu keeps the day paused; closing it resumes.
    if (FindDialog(kMenuDialog))
        return;
    SuspendDay(false);
    m_MainNode->SetSuspended(false);
    if (m_OverlayNode)
        m_OverlayNode->SetSuspended(false);
    m_Playing = m_WasPlaying;
    m_Paused = false;
    if (m_Playing)
        SendPause(false);
}

void SceneGame::OnMenuStop()
{
    SceneGame* current = GetCurrentGameScene();
    if (current && current->m_Level)
        current->m_Level->SetStopped(true);
    GoToSelection();
}

void SceneGame::GoToSelection()
{
    m_LayoutPath.clear();
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager())
        resources->LoadSection("sceneselection");
    if (const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager()) {
        scenes->SetTransition("TRANSITION_DEFAULT");
        ActivateSceneByName("SCENE_SELECTION", scenes.get());
    }
    SetEndedDay(0, 0);
}

void SceneGame::GoToInterstitial()
{
    m_LayoutPath.clear();
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager()) {
        for (const char* section : { "interstitial1", "interstitial2", "interstitial3", "interstitial4" })
            resources->UnloadSection(section);
    }
    // Left open, unseen: leaving the scene closes them.
    for (const char* name : { "TEXT_MENU_INTERSTITIAL", kHintDialog, kMenuDialog }) {
        if (Qor2::Dialog* dialog = FindDialog(name))
            dialog->SetAlpha(0.0f);
    }
    if (const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager()) {
        scenes->SetTransition("TRANSITION_ALPHA");
        ActivateSceneByName("SCENE_INTERSTITIAL", scenes.get());
    }
    SetEndedDay(0, 0);
}

bool SceneGame::IsReplayingDay() const
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return false;
    return player->m_LastDayIdx != player->GetCurrentDayIndex()
        || player->m_LastRestaurantIdx != player->GetCurrentRestaurantIndex();
}

SceneGame* SceneGame::FromTarget(void* target)
{
    if (!target || !Qor2::GameNode::IsLiveNode(target))
        return nullptr;
    return dynamic_cast<SceneGame*>(static_cast<Qor2::GameNode*>(target));
}

int32_t SceneGame::OnDialogClosed(void* scene, void* dialog)
{
    if (SceneGame* self = FromTarget(scene)) {
        Qor2::GameNode* node
            = dialog && Qor2::GameNode::IsLiveNode(dialog) ? static_cast<Qor2::GameNode*>(dialog) : nullptr;
        self->OnDialogClosed(dynamic_cast<Qor2::Dialog*>(node));
    }
    return 0;
}

int32_t SceneGame::OnQuitCancelled(void* scene, void*)
{
    if (SceneGame* self = FromTarget(scene))
        self->OnQuitCancelled();
    return 0;
}

int32_t SceneGame::OnMenuStop(void* scene, void*)
{
    if (SceneGame* self = FromTarget(scene))
        self->OnMenuStop();
    return 0;
}

int32_t SceneGame::OnGoToInterstitial(void* scene, void*)
{
    if (SceneGame* self = FromTarget(scene))
        self->GoToInterstitial();
    return 0;
}

int32_t SceneGame::OnMenuButton(void* scene, void*)
{
    if (SceneGame* self = FromTarget(scene))
        self->m_MenuRequested = true;
    return 0;
}

int32_t SceneGame::OnSkip(void* scene, void*)
{
    SceneGame* self = FromTarget(scene);
    if (!self || !self->m_SkipButton)
        return 0;
    Qor2::Button& skip = *self->m_SkipButton;
    if (skip.GetTag() == kSkipUsed || self->m_MovieSkipped || self->m_StartingMovie || !self->m_PlayingMovie)
        return 0;
    self->m_MovieSkipped = true;
    skip.SetTag(kSkipUsed);
    skip.RemoveModifiers();
    skip.AddModifier(new Qor2::ModifierAlpha(skip.GetAlpha(), 0.0f, kSkipFadeMs), true);
    return 0;
}

void SceneGame::SuspendDay(bool suspended)
{
    if (m_Level)
        m_Level->SetLevelSuspended(suspended);
    if (Qor2::GameNode* eventBar = FindChild(kEventBar, true))
        eventBar->SetSuspended(suspended);
}

void SceneGame::SetMenuButtonInput(bool on)
{
    if (m_MenuButton)
        m_MenuButton->SetClickable(on);
}

Qor2::GameNode* SceneGame::GetLevelOverlay() const
{
    const Level* level = GetLevel();
    return level ? level->GetLayer(GAMELAYER_OVERLAY) : nullptr;
}

void SceneGame::SetLevel(Level* level)
{
    m_Level = level;
}

void SceneGame::SetEndedDay(int32_t restaurant, int32_t day)
{
    m_RestaurantIndex = restaurant;
    m_DayIndex = day;
}

void SceneGame::AdvanceDayTime(int32_t elapsedMs)
{
    if (m_Playing && !m_PlayingMovie)
        m_DayTime += elapsedMs;
}
