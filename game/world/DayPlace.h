#pragma once
#include <string>

// The restaurant and the day that the running day plays.
struct DayPlace {
    int restaurant = 0;
    int day = 0;

    // The name of the restaurant's scripts and resource section:
    // "restaurant_0" to "restaurant_4", "restaurant_intro" for 99.
    std::string GetRestaurantName() const;
};

// The current player's place.
DayPlace GetCurrentDayPlace();
// Until the profile keeps the place, the playing scene and tests set it here.
void SetCurrentDayPlace(const DayPlace& place);
