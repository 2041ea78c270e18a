/*
 * Turns game mode, restaurant and day numbers into key words and data file paths. The two name
 * lookups check their index and fall back to a fixed entry with a log line, and the path builders
 * get their folder word through the mode lookup; restaurant and day numbers go into paths
 * unchecked.
 */
#include "game/shell/CareerKeys.h"

#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"

const std::string g_GameModeNames[1] = { "career" };
const std::string g_RestaurantNames[kNumRestaurants]
    = { "restaurant_0", "restaurant_1", "restaurant_2", "restaurant_3", "restaurant_4" };
const std::string g_IntroRestaurantName = "restaurant_intro";

const std::string& GetGameModeName(int32_t mode)
{
    if (mode != kCareerGameMode)
        Qor2::DebugPrintf("Game mode %d has no key word; the career's is used\n", mode);
    return g_GameModeNames[kCareerGameMode];
}

const std::string& GetRestaurantName(int32_t restaurant)
{
    // Tested before the range check, since 99 lies outside 0 to 4 and would otherwise fall back to
    // restaurant_0.
    if (restaurant == kIntroRestaurantIdx)
        return g_IntroRestaurantName;
    if (restaurant < 0 || restaurant >= kNumRestaurants) {
        Qor2::DebugPrintf("Restaurant %d has no name; \"%s\" is used\n", restaurant, g_RestaurantNames[0].c_str());
        return g_RestaurantNames[0];
    }
    return g_RestaurantNames[restaurant];
}

namespace {

std::string DescriptionFolder(int32_t mode, int32_t restaurant)
{
    const std::string& key = GetGameModeName(mode);
    // Mode 0 and restaurant 2 give "data/career/descriptions/career2".
    return "data/" + key + "/descriptions/" + key + Qor2::IntToString(restaurant);
}

} // namespace

std::string MakeRestaurantDescriptionPath(int32_t mode, int32_t restaurant)
{
    return DescriptionFolder(mode, restaurant) + "/restaurant.xml";
}

std::string MakeDayDescriptionPath(int32_t mode, int32_t day, int32_t restaurant)
{
    return DescriptionFolder(mode, restaurant) + "/day" + Qor2::IntToString(day) + ".xml";
}

std::string MakeLayoutPath(int32_t mode, int32_t restaurant)
{
    const std::string& key = GetGameModeName(mode);
    if (mode == kCareerGameMode)
        return "data/" + key + "/layouts/restaurant_" + Qor2::IntToString(restaurant) + ".b2l";
    return "data/" + key + "/layouts/" + key + Qor2::IntToString(restaurant) + "/day.b2l";
}

std::string CareerFileInDataFolder(const std::string& path)
{
    static const std::string kDataFolder = "data/";
    // A path shorter than the prefix compares unequal and comes back whole; "data/career/a.xml"
    // becomes "career/a.xml".
    return path.compare(0, kDataFolder.size(), kDataFolder) == 0 ? path.substr(kDataFolder.size()) : path;
}
