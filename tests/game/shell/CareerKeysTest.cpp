/*
 * Checks how career file paths and restaurant names are made from plain indices, without a player.
 * The path functions write an index as it is given, while the name lookup treats 99 as the
 * introduction and answers an index without a name with the first restaurant's.
 */
#include "game/shell/CareerKeys.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    int32_t restaurant;
    int32_t day;
    const char* restaurantPath;
    const char* dayPath;
    const char* layoutPath;
};

class CareerPaths : public ::testing::TestWithParam<PathCase> { };

TEST_P(CareerPaths, AreBuiltFromTheCareerKeyWordAndTheIndicesAsGiven)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(c.restaurantPath, MakeRestaurantDescriptionPath(kCareerGameMode, c.restaurant));
    // The day comes before the restaurant here, and swapped arguments would still compile.
    EXPECT_EQ(c.dayPath, MakeDayDescriptionPath(kCareerGameMode, c.day, c.restaurant));
    EXPECT_EQ(c.layoutPath, MakeLayoutPath(kCareerGameMode, c.restaurant));
}

// The day appears only in the day file's name. Indices -1 and 10 come out as "career-1" and
// "day10", so keeping them in range is the caller's task.
INSTANTIATE_TEST_SUITE_P(Career, CareerPaths,
    ::testing::Values(PathCase { "Restaurant2Day7", 2, 7, "data/career/descriptions/career2/restaurant.xml",
                          "data/career/descriptions/career2/day7.xml", "data/career/layouts/restaurant_2.b2l" },
        PathCase { "Introduction", 99, 0, "data/career/descriptions/career99/restaurant.xml",
            "data/career/descriptions/career99/day0.xml", "data/career/layouts/restaurant_99.b2l" },
        PathCase { "UnclampedIndices", -1, 10, "data/career/descriptions/career-1/restaurant.xml",
            "data/career/descriptions/career-1/day10.xml", "data/career/layouts/restaurant_-1.b2l" }),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(RestaurantNames, IntroductionHasItsOwnAndAnIndexWithoutANameFallsBackToTheFirstWithALogLine)
{
    std::string log;
    // The sink writes into the local string by reference, so the previous sink has to be back
    // before the test ends.
    const auto previous = Qor2::Platform::SetLogSink([&log](const std::string& text) { log += text; });
    EXPECT_EQ("restaurant_intro", GetRestaurantName(kIntroRestaurantIdx));
    EXPECT_EQ("restaurant_3", GetRestaurantName(3));
    EXPECT_TRUE(log.empty()) << log;
    EXPECT_EQ("restaurant_0", GetRestaurantName(42));
    EXPECT_EQ("restaurant_0", GetRestaurantName(-1));
    Qor2::Platform::SetLogSink(previous);
    EXPECT_NE(std::string::npos, log.find("Restaurant 42 has no name")) << log;
}

} // namespace
