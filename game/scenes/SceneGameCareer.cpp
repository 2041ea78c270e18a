#include "game/scenes/SceneGameCareer.h"

#include "engine/core/PlatformHelpers.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/shell/BrunchleyPlayer.h"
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

void SceneGameCareer::StartGame()
{
    Level* level = GetLevel();
    if (!level)
        return;
    level->SetDayStarted();
    OnStoreOpens();
}

void SceneGameCareer::OnStoreOpens()
{
    Level* level = GetLevel();
    if (!level)
        return;
    level->SetLevelSuspended(false);
    SetPlaying(true);
    SetMenuButtonInput(true);
    CallOnDayBegin();
}

void SceneGameCareer::EndDay(bool)
{
    Level* level = GetLevel();
    if (!level)
        return;
    level->CleanUpDay();
    SetPlaying(false);
    // Until the map screen takes the day over, the level's own update stops.
    level->SetSuspended(true);
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;
    m_EndLevelInfo = MakeEndLevelInfo(*level, *player);
    Qor2::DebugPrintf("Day %d of restaurant %d is over: money %d, target %d, expert %d, %s\n", m_EndLevelInfo->m_Day,
        m_EndLevelInfo->m_Restaurant, m_EndLevelInfo->m_Money, m_EndLevelInfo->m_Target, m_EndLevelInfo->m_ExpertTarget,
        m_EndLevelInfo->m_Won ? "won" : "lost");
}

Qor2::BaseObject* SceneGameCareer::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneGameCareer(node, Qor2::GetApplicationSceneManager());
}
