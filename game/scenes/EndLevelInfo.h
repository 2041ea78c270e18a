#pragma once
#include "engine/core/BaseObject.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class BrunchleyPlayer;
class Level;

// The record of a career day that has ended, for the map screen between
// days. Its flags describe the profile as it stood when the day ended,
// before the day's result was written into it.
class EndLevelInfo : public Qor2::BaseObject {
public:
    // The furthest day so far, the last of a restaurant below the last one.
    bool m_OpensNextRestaurant = false;
    // The furthest day of the career so far (a replay is not).
    bool m_IsFurthestDay = false;
    // The day's money reached its target.
    bool m_Won = false;
    int32_t m_Money = 0;
    int32_t m_CreditsBefore = 0;
    int32_t m_Restaurant = 0;
    // The day's best score had already reached its stored expert target,
    // that target being 1 or more.
    bool m_ExpertReachedBefore = false;
    int32_t m_Day = 0;
    int32_t m_Target = 0;
    int32_t m_ExpertTarget = 0;
};

// The record of the player's current day, as the level ends it.
boost::shared_ptr<EndLevelInfo> MakeEndLevelInfo(Level& level, const BrunchleyPlayer& player);
