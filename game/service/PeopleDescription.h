#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A product a group may order, weighted by its chance.
struct ProductChance {
    std::string name;
    float chance = 0.0f;
};

// A customer type's entry of the global "people_descriptions": its named
// times, tips, the products it likes in one restaurant, where its members
// sit and show their moods, and how fast they walk. The times are names:
// "think_time" "slow" means the constant "think_time_slow".
struct PeopleDescription {
    std::string thinkTime;
    std::string eatTime;
    std::string patience;
    // At mood 2, 3 and 4, before multipliers.
    std::array<int32_t, 3> tips {};
    std::vector<ProductChance> products;
    float buttOffsetX = 0.0f;
    float buttOffsetY = 0.0f;
    float moodOffsetX = 0.0f;
    float moodOffsetY = 0.0f;
    float moodOffsetSitY = 0.0f;
    int32_t walkSpeed = 0;

    // The type's description with the products of the restaurant. A type
    // without a description, or one that lacks keys, reads 0 and empty
    // values (one log line per type and run); a restaurant without a
    // "preferred_food" item has no products. A nested "products" entry
    // shares its chance evenly among its products.
    static PeopleDescription Read(const std::string& type, int32_t restaurant);
};
