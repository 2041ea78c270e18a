#pragma once
#include "engine/core/AbstractPlayer.h"
#include "engine/core/Factory.h"
#include "game/scriptkit/CheckedRef.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/PlayerStatistics.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class PropertyNode;
class PropertyVector;
} // namespace Qor2

class BrunchleyTrophyManager;
class Trophy;
template <class T> class TrophyManager;

// One shop upgrade of one restaurant.
struct PlayerUpgrade {
    // Bought in the shop.
    bool unlocked = false;
    // The bought upgrade has been revealed in the restaurant.
    bool animated = false;
    // Kept with the upgrade; nothing changes it.
    bool secret = false;
};

template <class V, size_t Days> using RestaurantTable = std::array<std::array<V, Days>, kNumRestaurants>;
using CareerScoreTable = RestaurantTable<int32_t, kNumDaysPerRestaurant>;
using UpgradeTable = RestaurantTable<PlayerUpgrade, kNumUpgradesPerRestaurant>;

// A player's profile: the career position, the best and expert scores of
// every career day, the shop's credits and upgrades, the hint flags, the
// difficulty, the trophies and the lifetime statistics. The whole profile
// lives in the player's element of the engine's player index; it keeps no
// file of its own.
class BrunchleyPlayer : public Qor2::AbstractPlayer, public virtual ScriptTracked {
public:
    // The name of the player a first run starts with.
    static constexpr const char* kFirstPlayerName = "StartName";

    // A new profile of that name at the start of the career.
    explicit BrunchleyPlayer(const std::string& name);
    // A profile read back from its element of the player index. Stored items
    // that have no place in the tables, and positions or difficulties out of
    // their range, are dropped with a log line.
    explicit BrunchleyPlayer(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~BrunchleyPlayer() override;

    BrunchleyPlayer(const BrunchleyPlayer&) = delete;
    BrunchleyPlayer& operator=(const BrunchleyPlayer&) = delete;

    // The player manager writes every profile into the index this way.
    void WriteIndexEntry(const boost::shared_ptr<Qor2::PropertyNode>& node) override;

    // The career starts anew; the name, trophies and statistics stay.
    void Reset();
    // The name balloon renames the player in place.
    void SetName(const std::string& name);

    int32_t GetCurrentGameMode() const { return m_CurGameMode; }
    int32_t GetCurrentRestaurantIndex() const { return m_CurRestaurantIdx[m_CurGameMode]; }
    int32_t GetCurrentDayIndex() const { return m_CurDayIdx[m_CurGameMode]; }
    // Moving the current position raises the furthest one when it goes past
    // it; the introductory restaurant (99) never counts as progress, and
    // restaurant 5 completes the career.
    void SetCurrentRestaurantIndex(int32_t restaurant);
    void SetCurrentDayIndex(int32_t day);
    // The career day after the current one.
    void AdvanceDay();
    // The furthest position as one number, restaurant x 10 + day (60 once the
    // career is complete); the map screen and its cheat speak in it.
    int32_t GetFurthestLevel() const { return m_LastRestaurantIdx * kNumDaysPerRestaurant + m_LastDayIdx; }

    // Records a won day at the current position: the expert score always,
    // the score when it beats the best. Returns the best score before the
    // call; outside the career's days nothing is recorded and 0 is returned.
    int32_t RecordDayScore(int32_t score, int32_t expertScore);
    // Career days not yet won at their expert score (0 to 50).
    int32_t CountDaysWithoutExpert() const;

    // False when the hint is in either list; m_ShowHints is the callers' test.
    bool ShouldShowHint(int32_t hintId) const;
    // The player dismissed the hint in the hint dialog (repeats are kept).
    void SetDontShowHint(int32_t hintId);
    // The hint has been shown once.
    void SetNeverShowHint(int32_t hintId);
    // Brings back the dismissed hints and switches hints off.
    void ClearDontShowHints();
    const std::vector<int32_t>& GetDontShowHints() const { return m_DontShowHints; }
    const std::vector<int32_t>& GetNeverShowHints() const { return m_NeverShowHints; }

    // One step of the automatic difficulty; both restart the streaks.
    void IncreaseMetaDifficulty();
    void DecreaseMetaDifficulty();

    // The resource section of the current restaurant.
    const std::string& GetCurrentResourceSection() const;
    // Unloads the restaurant section left behind and remembers the current
    // one; loading it is the caller's.
    void UpdateResourceSection();

    std::string GetRestaurantDescriptionPath() const;
    std::string GetDayDescriptionPath() const;
    std::string GetLayoutPath() const;

    // False for an upgrade outside the tables.
    bool HasUpgradeByIdx(int32_t restaurant, int32_t upgrade) const;
    void SetSeenIntro(bool seen) { m_SeenIntro = seen; }

    // The player's trophies: checks, counters and found hidden objects.
    BrunchleyTrophyManager* GetTrophyManager() const { return m_TrophyManager.get(); }
    // The trophy part of the stored form: the manager's counters, then the
    // flags of every trophy under its name. Reading skips names the manager
    // does not hold.
    static void LoadTrophies(TrophyManager<Trophy>& manager, const boost::shared_ptr<Qor2::PropertyNode>& node);
    static void SaveTrophies(TrophyManager<Trophy>& manager, const boost::shared_ptr<Qor2::PropertyNode>& node);

    // Read and written directly by the shop, the map screen, the level, the
    // dialogs and the trophy room.
    UpgradeTable m_Upgrades {};
    CareerScoreTable m_CareerScores {};
    // The expert score of the last win of each career day.
    CareerScoreTable m_CareerExpertScores {};
    // Stored and read back; nothing else uses them.
    std::array<bool, kNumRestaurants> m_PlayedRestaurantAnimations {};
    // The furthest day unlocked: (5, 10) once the career is complete.
    int32_t m_LastDayIdx = 0;
    int32_t m_LastRestaurantIdx = 0;
    int32_t m_DecorationCredits = 0;
    bool m_ShowHints = true;
    boost::shared_ptr<BrunchleyTrophyManager> m_TrophyManager;
    PlayerStatistics m_Statistics;
    // The automatic difficulty step, 0 to 2.
    int32_t m_MetaDifficulty = 2;
    // 0 easy, 1 normal, 2 hard.
    int32_t m_Difficulty = 1;
    bool m_SeenIntro = false;
    bool m_SeenShop = false;

    class _Factory : public Qor2::SharedFactory {
    public:
        boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void Read(const Qor2::PropertyNode& node);
    void ReadUpgrades(const Qor2::PropertyVector& restaurants);
    void CheckStoredRanges();
    // Applies the rule that switches hints off when the lists are long.
    void LimitHints();

    int32_t m_CurGameMode = kCareerGameMode;
    // The current position per game mode.
    std::array<int32_t, 1> m_CurRestaurantIdx {};
    std::array<int32_t, 1> m_CurDayIdx {};
    std::vector<int32_t> m_NeverShowHints;
    std::vector<int32_t> m_DontShowHints;
    // The restaurant section last switched to in this run; not stored.
    std::string m_ResourceSection;
};

// The player manager's current player; null when there is none.
BrunchleyPlayer* GetCurrentPlayer();
