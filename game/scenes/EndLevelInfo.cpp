/*
 * Gathers a finished career day's scores, targets and standing from the level and the player's
 * profile into one new record, which the caller then owns.
 */
#include "game/scenes/EndLevelInfo.h"

#include "game/shell/BrunchleyPlayer.h"
#include "game/world/Level.h"

#include <boost/make_shared.hpp>

boost::shared_ptr<EndLevelInfo> MakeEndLevelInfo(Level& level, const BrunchleyPlayer& player)
{
    auto info = boost::make_shared<EndLevelInfo>();
    const int32_t restaurant = player.GetCurrentRestaurantIndex();
    const int32_t day = player.GetCurrentDayIndex();
    info->m_Restaurant = restaurant;
    info->m_Day = day;
    info->m_Money = level.GetStatistics().m_Score;
    info->m_Target = level.GetTargetScore();
    info->m_ExpertTarget = level.GetExpertScore();
    info->m_Won = info->m_Money >= info->m_Target;
    info->m_CreditsBefore = player.m_DecorationCredits;
    info->m_IsFurthestDay = restaurant == player.m_LastRestaurantIdx && day == player.m_LastDayIdx;
    // Day and restaurant indexes start at 0, so the last day is kNumDaysPerRestaurant - 1. A lost
    // day can set this flag too; readers must check m_Won as well.
    info->m_OpensNextRestaurant
        = info->m_IsFurthestDay && day == kNumDaysPerRestaurant - 1 && restaurant < kNumRestaurants - 1;
    if (restaurant >= 0 && restaurant < kNumRestaurants && day >= 0 && day < kNumDaysPerRestaurant) {
        const int32_t best = player.m_CareerScores[static_cast<size_t>(restaurant)][static_cast<size_t>(day)];
        const int32_t expert = player.m_CareerExpertScores[static_cast<size_t>(restaurant)][static_cast<size_t>(day)];
        // Without the test for 1 or more, an expert score of 0 would count as reached by a best
        // score of 0.
        info->m_ExpertReachedBefore = expert >= 1 && best >= expert;
    }
    return info;
}
