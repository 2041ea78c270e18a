#pragma once
// The days of the sample campaign as test parameters: one suite per
// restaurant, a test per day named after it.
#include "game/shell/CareerKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace CampaignDayList {

// Restaurant and day.
using Day = std::pair<int32_t, int32_t>;

inline std::vector<Day> TenDaysOf(int32_t restaurant)
{
    std::vector<Day> list;
    for (int32_t day = 0; day < kNumDaysPerRestaurant; ++day)
        list.emplace_back(restaurant, day);
    return list;
}

inline std::string DayName(const ::testing::TestParamInfo<Day>& info)
{
    return "Day" + std::to_string(info.param.second);
}

} // namespace CampaignDayList
