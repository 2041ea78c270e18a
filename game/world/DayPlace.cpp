/*
 * Keeps one process-wide place that is copied in and out by value, so changing a returned DayPlace
 * has no effect until it is set again.
 */
#include "game/world/DayPlace.h"

namespace {

constexpr int kIntroductoryRestaurant = 99;

DayPlace& PlaceOfTheProfile()
{
    static DayPlace place;
    return place;
}

} // namespace

std::string DayPlace::GetRestaurantName() const
{
    if (restaurant == kIntroductoryRestaurant)
        return "restaurant_intro";
    return "restaurant_" + std::to_string(restaurant);
}

DayPlace GetCurrentDayPlace()
{
    return PlaceOfTheProfile();
}

void SetCurrentDayPlace(const DayPlace& place)
{
    PlaceOfTheProfile() = place;
}
