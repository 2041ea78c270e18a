#include "game/scenes/SceneGame.h"

#include "engine/graphics/WindowMessages.h"
#include "game/script/ScriptManager.h"
#include "game/service/WorkerTray.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

namespace {

constexpr const char* kEventBar = "EVENT_BAR";
constexpr const char* kHintDialog = "DIALOG_HINT";

} // namespace

SceneGame::SceneGame(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
    , m_MainNode(new Qor2::GameNode("MAIN_NODE"))
{
    // Made before the definition's components, so the level is drawn under them.
    Qor2::GameNode::SetParent(m_MainNode, GetComponents());
}

SceneGame::~SceneGame() = default;

void SceneGame::Update(int32_t elapsedMs)
{
    SceneBrunchley::Update(elapsedMs);
    RunTaskQueue(elapsedMs);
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

void SceneGame::AddMoney(int32_t, bool)
{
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
    SuspendDay(true);
    m_WasPlaying = m_Playing;
    m_Playing = false;
    if (g_ScriptManager)
        g_ScriptManager->OnPause(true);
}

void SceneGame::OnHintClosed(Qor2::Dialog* dialog)
{
    if (dialog && !dialog->IsObsolete())
        CloseDialog(dialog);
    if (FindDialog(kHintDialog))
        return;
    SuspendDay(false);
    m_Playing = m_WasPlaying;
    if (m_Playing && g_ScriptManager)
        g_ScriptManager->OnPause(false);
}

void SceneGame::SuspendDay(bool suspended)
{
    if (m_Level)
        m_Level->SetLevelSuspended(suspended);
    if (Qor2::GameNode* eventBar = FindChild(kEventBar, true))
        eventBar->SetSuspended(suspended);
}

void SceneGame::SetLevel(Level* level)
{
    m_Level = level;
}

void SceneGame::AdvanceDayTime(int32_t elapsedMs)
{
    if (m_Playing && !m_PlayingMovie)
        m_DayTime += elapsedMs;
}
