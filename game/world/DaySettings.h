#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class BrunchleyPlayer;

namespace Qor2 {
class PropertyNode;
}

// The kitchen rectangle in screen pixels: clicks inside send the idle
// heroine to the counter.
struct KitchenArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// What the restaurant and day descriptions set for one day, shifted by the
// player's difficulty (0 easy, 1 normal, 2 hard) through the per-difficulty
// constant vectors. The automatic difficulty (the profile's meta
// difficulty, 0 to 2) picks the spawn and mood factors. Read once per day,
// before the day starts.
struct DaySettings {
    static constexpr float kDefaultFactor = 1.05f;
    static constexpr int32_t kSmallestTray = 3;
    // The tray's picture has a place for each item and must fit the screen.
    static constexpr int32_t kLargestTray = 12;
    static constexpr int32_t kLargestStartMood = 4;

    // The career's spawn and mood factors for easy and normal, the shortest
    // time between two customers, the heating tip and the order of products
    // in orders; then one step of the automatic difficulty when the player's
    // streak reached its threshold. A missing factor of the career keeps
    // 1.05, with a log line.
    void ReadDifficultySettings(const Qor2::PropertyNode& restaurant, BrunchleyPlayer& player);
    // Tray size, targets, mood drop times, start mood, the customers' named
    // times and the day's own career factors. A time whose constant does not
    // exist stays unset, with a log line.
    void ReadDaySettings(const Qor2::PropertyNode& day, const BrunchleyPlayer& player);
    // "KITCHEN_AREA_*" of the restaurant description; a missing key counts
    // as 0, with a log line.
    void ReadKitchenArea(const Qor2::PropertyNode& restaurant);

    // The difficulty's "DIFFICULTY_MULTIPLIERS_SPAWNTIME" times the spawn
    // factor of the automatic difficulty. Never 0 or less: such a product
    // counts as 1.0 (logged), since the spawn times are divided by it.
    float GetSpawnTimeMultiplier(const BrunchleyPlayer& player) const;
    // The mood drop time scaled by the counter's patience upgrade, truncated.
    int32_t GetMoodDropTime(float counterPatienceMultiplier) const;

    int32_t targetScore = -1;
    int32_t expertScore = -1;
    int32_t maximumScore = -1;
    int32_t moodDropTimeQueue = -1;
    int32_t moodDropTime = -1;
    int32_t traySize = -1;
    int32_t spawnMinCustomerInterval = 0;
    int32_t heatingTip = 0;
    // -1: the customer types keep their own times.
    int32_t thinkTime = -1;
    int32_t eatTime = -1;
    float patience = -1.0f;
    int32_t startMood = -1;
    // By automatic difficulty; the third entries are never read from data.
    std::array<float, 3> spawnFactor { kDefaultFactor, kDefaultFactor, kDefaultFactor };
    std::array<float, 3> moodFactor { kDefaultFactor, kDefaultFactor, kDefaultFactor };
    KitchenArea kitchenArea;
    // Product types in the order orders list them.
    std::vector<std::string> productsArrangement;
};

// The current player's entry of a per-difficulty constant vector
// ("DIFFICULTY_MULTIPLIERS_*") as a factor; 1.0 without a player or entry.
float CurrentDifficultyFactor(const char* vectorName);
