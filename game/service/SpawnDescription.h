#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where a scheduled arrival goes; a notification only tells the day's script.
enum eSpawnPlace : int32_t {
    SPAWN_PLACE_COUNTER = 0,
    SPAWN_PLACE_TABLE = 1,
    SPAWN_PLACE_NOTIFICATION = 2,
};

// One scheduled arrival of the day, read from the day's "spawn_description".
// The time is on the unscaled schedule: the sum of the intervals up to this
// entry. A group keeps its own copy and counts its further orders down in it.
struct SpawnDescription {
    int32_t place = SPAWN_PLACE_COUNTER;
    std::string type;
    std::string notification;
    int32_t time = 0;
    int32_t male = 0;
    int32_t female = 0;
    int32_t reorder = 0;
    // Kept from the data; nothing depends on it.
    int32_t group = 0;
    bool announced = false;
    // Products the group orders, or never orders.
    std::vector<std::string> order;
    std::vector<std::string> noOrder;

    int32_t GetMemberCount() const { return male + female; }
};

// A customer type the schedule draws when an entry names none.
struct RandomCustomerType {
    std::string type;
    int32_t chance = 0;
    // Kept from the data; nothing uses it.
    int32_t color = 0;
};
