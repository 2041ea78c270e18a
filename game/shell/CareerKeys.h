#pragma once
#include <cstdint>
#include <string>

// The career's fixed vocabulary and the paths of the files that describe its
// restaurants and days.

constexpr int32_t kCareerGameMode = 0;
constexpr int32_t kNumRestaurants = 5;
constexpr int32_t kNumDaysPerRestaurant = 10;
constexpr int32_t kNumUpgradesPerRestaurant = 6;
// The introductory restaurant: it can be played, but it is no step of the career.
constexpr int32_t kIntroRestaurantIdx = 99;

// The key word of each game mode; only the career exists.
extern const std::string g_GameModeNames[1];
// The name words of restaurants 0 to 4: resource section, script stem and
// picture section of each.
extern const std::string g_RestaurantNames[kNumRestaurants];
extern const std::string g_IntroRestaurantName;

// The key word of a game mode; an unknown mode logs and answers the career's.
const std::string& GetGameModeName(int32_t mode);

// The name word of a restaurant: the introductory one for 99, else entry r
// of g_RestaurantNames. An index with no name logs and answers "restaurant_0",
// so a bad index never reaches past the table.
const std::string& GetRestaurantName(int32_t restaurant);

// "data/<K>/descriptions/<K><r>/restaurant.xml" with K the mode's key word.
// Numbers are written as they are, without clamping.
std::string MakeRestaurantDescriptionPath(int32_t mode, int32_t restaurant);
// "data/<K>/descriptions/<K><r>/day<d>.xml".
std::string MakeDayDescriptionPath(int32_t mode, int32_t day, int32_t restaurant);
// The career's days share one layout per restaurant,
// "data/<K>/layouts/restaurant_<r>.b2l"; other modes would keep one per
// restaurant folder, "data/<K>/layouts/<K><r>/day.b2l".
std::string MakeLayoutPath(int32_t mode, int32_t restaurant);

// The career's paths name the data folder itself as "data/"; the game runs
// from inside it, so a file of such a path is read without that first part.
// Any other path is answered as it is.
std::string CareerFileInDataFolder(const std::string& path);
