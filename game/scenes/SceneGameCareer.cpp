#include "game/scenes/SceneGameCareer.h"

#include "game/world/Level.h"

#include <algorithm>

SceneGameCareer* g_SceneGameCareer = nullptr;

SceneGameCareer::SceneGameCareer(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneGame(node, sceneManager)
{
    g_SceneGameCareer = this;
}

SceneGameCareer::~SceneGameCareer()
{
    if (g_SceneGameCareer == this)
        g_SceneGameCareer = nullptr;
}

void SceneGameCareer::Update(int32_t elapsedMs)
{
    SceneGame::Update(elapsedMs);
    AdvanceDayTime(elapsedMs);
}

void SceneGameCareer::AddMoney(int32_t amount, bool isTip)
{
    if (!GetLevel())
        return;
    GameStatistics& statistics = GetLevel()->GetStatistics();
    statistics.m_Score = std::max(0, statistics.m_Score + amount);
    if (isTip)
        statistics.m_TipsEarned += amount;
}

Qor2::BaseObject* SceneGameCareer::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneGameCareer(node, Qor2::GetApplicationSceneManager());
}
