/*
 * Turns the property descriptions of a restaurant and a day into the numbers a day is played with.
 * A key in the description wins over the named constant, and for tray, scores and start mood the
 * difficulty's offset is then added and the sum kept in range. ReadDifficultySettings has to run
 * before ReadDaySettings, because in career mode the day's factors overwrite the restaurant's. It
 * may also move the player's meta difficulty, which later selects the factor in
 * GetSpawnTimeMultiplier.
 */
#include "game/world/DaySettings.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// The expert target times this, truncated, when a day names no maximum: the
// single-precision 1.2 the data was tuned with.
constexpr double kMaximumFromExpert = static_cast<double>(1.2f);

// Callers add in 64 bits and narrow here, so a sum cannot wrap: 2000000000 + 500000000 becomes
// 2147483647.
int32_t ClampToInt(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncated toward zero, kept inside the int range; not a number gives 0.
int32_t TruncateToInt(double value)
{
    // Clamping would let a NaN through, and converting a NaN or an out-of-range double to int is
    // undefined, hence this test and the clamp before the cast. -2.7 gives -2.
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int32_t>::min()),
        static_cast<double>(std::numeric_limits<int32_t>::max())));
}

int32_t IntegerOf(const Qor2::PropertyNode& node, const char* key)
{
    // Parses the property's text. Callers here check HasProperty first, so a missing key does not
    // get this far.
    return Qor2::StringToInt(node.GetPropertyString(key));
}

float FloatOf(const Qor2::PropertyNode& node, const char* key)
{
    const boost::shared_ptr<Qor2::AbstractProperty> value = node.GetProperty(key);
    return value ? value->GetFloat() : 0.0f;
}

// The key of the description, else the named integer constant.
int32_t IntegerOr(const Qor2::PropertyNode& node, const char* key, const char* constant)
{
    // A key that is present wins even when its value is 0; the constant counts only when the key
    // is absent.
    return node.HasProperty(key) ? IntegerOf(node, key) : GetConstantInteger(constant);
}

// Entry difficulty of a per-difficulty constant vector; empty (logged) when
// the vector is missing or too short.
boost::shared_ptr<Qor2::AbstractProperty> DifficultyEntry(const char* vectorName, int32_t difficulty)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyVector> vector = constants ? constants->GetVector(vectorName) : nullptr;
    if (vector && difficulty >= 0 && difficulty < vector->GetCount())
        return vector->GetItem(difficulty);
    Qor2::DebugPrintf(
        "The constant \"%s\" has no entry for difficulty %d; it counts as none\n", vectorName, difficulty);
    return boost::shared_ptr<Qor2::AbstractProperty>();
}

int32_t DifficultyOffset(const char* vectorName, int32_t difficulty)
{
    const boost::shared_ptr<Qor2::AbstractProperty> entry = DifficultyEntry(vectorName, difficulty);
    // 0 is the neutral value for an offset, so a missing entry leaves the base value as it is.
    return entry ? entry->GetNumberValue() : 0;
}

// A factor the career must give; without it the default stays.
void ReadRequiredFactor(const Qor2::PropertyNode& node, const char* key, float& factor)
{
    if (node.HasProperty(key))
        factor = FloatOf(node, key);
    else
        Qor2::DebugPrintf("The restaurant description has no \"%s\"; it stays %.2f\n", key, factor);
}

void ReadOptionalFactor(const Qor2::PropertyNode& node, const char* key, float& factor)
{
    if (node.HasProperty(key))
        factor = FloatOf(node, key);
}

// A customer time named by the day ("short", "long", ...), looked up as the
// constant prefix + name. Unset when the day names none or the name has no
// constant.
template <class T>
void ReadNamedTime(const Qor2::PropertyNode& day, const char* key, const std::string& prefix, T& time)
{
    if (!day.HasProperty(key))
        return;
    // With the prefix "eat_time_", a day that says "short" gets the constant "eat_time_short".
    const std::string constant = prefix + day.GetPropertyString(key);
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    // The type of the field decides which kind of constant is looked up; one stored as the other
    // kind may count as missing and leave the field alone.
    if constexpr (std::is_same_v<T, float>) {
        if (constants && constants->HasFloat(constant)) {
            time = constants->GetFloat(constant);
            return;
        }
    } else {
        if (constants && constants->HasInteger(constant)) {
            time = constants->GetInteger(constant);
            return;
        }
    }
    Qor2::DebugPrintf(
        "The day's \"%s\" names the constant \"%s\", which does not exist; the customers keep their own\n", key,
        constant.c_str());
}

bool IsCareer(const BrunchleyPlayer& player)
{
    return player.GetCurrentGameMode() == kCareerGameMode;
}

size_t MetaIndex(const BrunchleyPlayer& player)
{
    // Clamped to 0 to 2 to serve as an index into the factor arrays. The descriptions fill entries
    // 0 (easy) and 1 (normal); neither read method sets entry 2.
    return static_cast<size_t>(std::clamp(player.m_MetaDifficulty, 0, 2));
}

} // namespace

void DaySettings::ReadDifficultySettings(const Qor2::PropertyNode& restaurant, BrunchleyPlayer& player)
{
    // Outside career mode the factors, the customer interval and the heating tip keep the values
    // they had.
    if (IsCareer(player)) {
        ReadRequiredFactor(restaurant, "spawn_multiplier_easy", spawnFactor[0]);
        ReadRequiredFactor(restaurant, "spawn_multiplier_normal", spawnFactor[1]);
        ReadRequiredFactor(restaurant, "mood_easy", moodFactor[0]);
        ReadRequiredFactor(restaurant, "mood_normal", moodFactor[1]);
        if (restaurant.HasProperty("spawn_min_customer_interval"))
            spawnMinCustomerInterval = IntegerOf(restaurant, "spawn_min_customer_interval");
        if (restaurant.HasProperty("heating_tip"))
            heatingTip = IntegerOf(restaurant, "heating_tip");
    }
    const boost::shared_ptr<Qor2::PropertyVector> arrangement = restaurant.GetPropertyVector("products_arrangement");
    if (player.GetCurrentRestaurantIndex() != kIntroRestaurantIdx && arrangement) {
        // Names are appended, so reading a second restaurant into the same object would add to the
        // first one's list. Entries that are not nodes are left out.
        for (int32_t i = 0; i < arrangement->GetCount(); ++i) {
            if (const boost::shared_ptr<Qor2::PropertyNode> product = arrangement->GetItemNode(i))
                productsArrangement.push_back(product->GetPropertyString("type"));
        }
    }
    // One step at most: a rise leaves the losing streak unread.
    const int32_t wonThreshold
        = IntegerOr(restaurant, "levels_won_for_higher_difficulty", "LEVELS_WON_FOR_HIGHER_DIFFICULTY");
    // Reaching the threshold is enough: with a threshold of 3, the third win in a row raises the
    // difficulty.
    if (player.m_Statistics.m_LevelsInARowWon >= wonThreshold) {
        player.IncreaseMetaDifficulty();
        return;
    }
    const int32_t lostThreshold
        = IntegerOr(restaurant, "levels_lost_for_lower_difficulty", "LEVELS_LOST_FOR_LOWER_DIFFICULTY");
    if (player.m_Statistics.m_LevelsInARowLost >= lostThreshold)
        player.DecreaseMetaDifficulty();
}

void DaySettings::ReadDaySettings(const Qor2::PropertyNode& day, const BrunchleyPlayer& player)
{
    const int32_t difficulty = player.m_Difficulty;
    // The offset is added before the limits apply, so a negative offset cannot take the tray below
    // kSmallestTray. Only the upper limit is logged.
    traySize = std::max(kSmallestTray,
        ClampToInt(static_cast<int64_t>(IntegerOr(day, "tray_size", "WORKERTRAY_STANDARD_TRAY_SIZE"))
            + DifficultyOffset("DIFFICULTY_OFFSET_TRAYSIZE", difficulty)));
    if (traySize > kLargestTray) {
        Qor2::DebugPrintf("A tray of %d places does not fit the screen; %d are used\n", traySize, kLargestTray);
        traySize = kLargestTray;
    }
    targetScore = ClampToInt(static_cast<int64_t>(IntegerOr(day, "money_target", "default_money_target"))
        + DifficultyOffset("DIFFICULTY_OFFSET_TARGETSCORE", difficulty));
    // Needs targetScore from the step above: the expert goal is never lower than the normal one. A
    // target of 500 with an expert value of 400 gives 500 for both.
    expertScore = std::max(targetScore,
        ClampToInt(static_cast<int64_t>(IntegerOr(day, "money_target_expert", "default_money_target_expert"))
            + DifficultyOffset("DIFFICULTY_OFFSET_EXPERTSCORE", difficulty)));
    // A maximum named by the day is used as it stands, with no difficulty offset and no comparison
    // with expertScore. Otherwise it follows the final expertScore: 501 gives about 601.2, cut to
    // 601.
    maximumScore = day.HasProperty("money_target_maximum")
        ? IntegerOf(day, "money_target_maximum")
        : TruncateToInt(static_cast<double>(expertScore) * kMaximumFromExpert);
    moodDropTimeQueue = IntegerOr(day, "mood_drop_time_queue", "default_mood_drop_time_queue");
    moodDropTime = IntegerOr(day, "mood_drop_time", "default_mood_drop_time");
    // The limits apply after the offset, so difficulty can push the mood to either end of the
    // range but not past it.
    startMood = std::clamp(ClampToInt(static_cast<int64_t>(IntegerOr(day, "start_mood", "default_start_mood"))
                               + DifficultyOffset("DIFFICULTY_OFFSET_STARTMOOD", difficulty)),
        0, kLargestStartMood);
    ReadNamedTime(day, "think_time", "think_time_", thinkTime);
    ReadNamedTime(day, "eat_time", "eat_time_", eatTime);
    ReadNamedTime(day, "patience", "patience_", patience);
    // A factor the day does not name keeps the restaurant's value, and nothing is logged, unlike
    // the restaurant's own required factors.
    if (IsCareer(player)) {
        ReadOptionalFactor(day, "spawn_multiplier_easy", spawnFactor[0]);
        ReadOptionalFactor(day, "spawn_multiplier_normal", spawnFactor[1]);
        ReadOptionalFactor(day, "mood_easy", moodFactor[0]);
        ReadOptionalFactor(day, "mood_normal", moodFactor[1]);
    }
}

void DaySettings::ReadKitchenArea(const Qor2::PropertyNode& restaurant)
{
    // Pairs each key with the field it fills, so all four are read the same way. A missing key
    // sets its field to 0 rather than keeping an earlier value.
    const std::pair<const char*, int32_t*> keys[]
        = { { "KITCHEN_AREA_X", &kitchenArea.x }, { "KITCHEN_AREA_Y", &kitchenArea.y },
              { "KITCHEN_AREA_WIDTH", &kitchenArea.width }, { "KITCHEN_AREA_HEIGHT", &kitchenArea.height } };
    for (const auto& [key, value] : keys) {
        if (restaurant.HasProperty(key)) {
            *value = IntegerOf(restaurant, key);
        } else {
            *value = 0;
            Qor2::DebugPrintf("The restaurant description has no \"%s\"; it counts as 0\n", key);
        }
    }
}

float DaySettings::GetSpawnTimeMultiplier(const BrunchleyPlayer& player) const
{
    const boost::shared_ptr<Qor2::AbstractProperty> entry
        = DifficultyEntry("DIFFICULTY_MULTIPLIERS_SPAWNTIME", player.m_Difficulty);
    // The entry for the chosen difficulty, 1.0 if missing, times the factor for the meta
    // difficulty: 0.5 and 1.5 give 0.75.
    const float multiplier = (entry ? entry->GetFloat() : 1.0f) * spawnFactor[MetaIndex(player)];
    // Written as a test for greater than zero so that a NaN fails it too and becomes 1.0, like
    // zero and negative products.
    if (multiplier > 0.0f)
        return multiplier;
    Qor2::DebugPrintf("The spawn-time multiplier is %g; it counts as 1.0\n", static_cast<double>(multiplier));
    return 1.0f;
}

int32_t DaySettings::GetMoodDropTime(float counterPatienceMultiplier) const
{
    // Scales moodDropTime only; moodDropTimeQueue is not involved. 5000 with a multiplier of 1.5
    // gives 7500, and fractions are cut off.
    return TruncateToInt(static_cast<double>(moodDropTime) * static_cast<double>(counterPatienceMultiplier));
}

float CurrentDifficultyFactor(const char* vectorName)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyVector> vector = constants ? constants->GetVector(vectorName) : nullptr;
    // A missing player, vector or entry gives the neutral factor 1.0 without a log line, unlike
    // DifficultyEntry. The range check must come before GetItem, whose result is used without a
    // null test.
    if (!player || !vector || player->m_Difficulty < 0 || player->m_Difficulty >= vector->GetCount())
        return 1.0f;
    return vector->GetItem(player->m_Difficulty)->GetFloat();
}
