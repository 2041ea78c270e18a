// The end of a career day: its result in the profile, the save, the sound,
// and the way on to the map or, after the career's last day, the finale.
#include "engine/core/Application.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PlayerManager.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/MusicFade.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/GameScenes.h"
#include "game/world/Level.h"

namespace {

// Ends a career day in one of three ways. A normal end adds the day's statistics, makes the
// record, lets RecordDay write it to the profile, hands it to the map, saves and goes to the
// interstitial. The career's last day, won without a cheat, plays the finale instead. The finale
// ends the day once more, and that second call only shows the closing label.
constexpr int32_t kLastRestaurant = kNumRestaurants - 1;
constexpr int32_t kLastDay = kNumDaysPerRestaurant - 1;
constexpr int32_t kMusicOutMs = 500;

void HandToMap(const boost::shared_ptr<EndLevelInfo>& record)
{
    if (auto* map = dynamic_cast<SceneInterstitial*>(g_SceneInterstitial))
        map->SetEndLevelInfo(record);
}

void SavePlayers()
{
    if (const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager())
        players->SaveIndex();
}

} // namespace

void SceneGameCareer::EndDay(bool byCheat)
{
    Level* level = CloseDay(m_Hud);
    if (!level)
        return;
    const int32_t restaurant = GetEndedRestaurantIndex();
    const int32_t day = GetEndedDayIndex();
    // Returning here keeps the finale's second day end from adding the statistics and the score
    // twice.
    if (m_FinaleShown) {
        ShowContinued();
        return;
    }
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player)
        return;

    player->m_Statistics.Add(level->GetStatistics());
    // Made before RecordDay, which moves the player on to the next day.
    m_EndLevelInfo = MakeEndLevelInfo(*level, *player);
    const EndLevelInfo& record = *m_EndLevelInfo;
    RecordDay(record.m_Won, record.m_Money, record.m_Target, record.m_ExpertTarget);
    HandToMap(m_EndLevelInfo);
    Qor2::DebugPrintf("Day %d of restaurant %d is over: money %d, target %d, expert %d, %s\n", day, restaurant,
        record.m_Money, record.m_Target, record.m_ExpertTarget, record.m_Won ? "won" : "lost");

    if (record.m_Won && !byCheat && restaurant == kLastRestaurant && day == kLastDay) {
        // Takes back the record handed over above, as the finale does not lead to the map.
        HandToMap(nullptr);
        PlayFinale();
        // On disk before the finale's first frame.
        SavePlayers();
        return;
    }
    FadeCurrentMusic(kMusicOutMs, 0.0f);
    if (!record.m_Won)
        PlayGameSound("SOUND_LEVEL_FAILED", "sound");
    else if (day == kLastDay)
        PlayGameSound("SOUND_RESTAURANT_FINISHED", "sound");
    else
        PlayGameSound("SOUND_LEVEL_WON", "sound");
    SavePlayers();
    GoToInterstitial();
}

// Needs a current player, which EndDay has checked. A lost day changes only the two streaks.
void SceneGameCareer::RecordDay(bool won, int32_t money, int32_t target, int32_t expert)
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    PlayerStatistics& statistics = player->m_Statistics;
    if (!won) {
        ++statistics.m_LevelsInARowLost;
        statistics.m_LevelsInARowWon = 0;
        return;
    }
    const int32_t previous = player->RecordDayScore(money, expert);
    // Credits are given for first times only. With targets of 500 and 800, 900 after an earlier 0
    // earns two, 900 after 600 earns one, and 600 after 600 none. The first target has no money
    // test of its own; the win stands for it.
    const bool firstTarget = previous < target;
    const bool firstExpert = previous < expert && money >= expert;
    if (BrunchleyTrophyManager* trophies = player->GetTrophyManager())
        trophies->CheckAllDaysExpert();
    player->m_DecorationCredits += (firstTarget ? 1 : 0) + (firstExpert ? 1 : 0);
    // Has to follow RecordDayScore, which is given no day index.
    player->AdvanceDay();
    ++statistics.m_LevelsInARowWon;
    statistics.m_LevelsInARowLost = 0;
}
