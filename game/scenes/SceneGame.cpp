#include "game/scenes/SceneGame.h"

#include "game/world/Level.h"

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

void SceneGame::SetLevel(Level* level)
{
    m_Level = level;
}

void SceneGame::AdvanceDayTime(int32_t elapsedMs)
{
    if (m_Playing && !m_PlayingMovie)
        m_DayTime += elapsedMs;
}
