#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {
class PropertyNode;
}

// The counters of one day. The level makes one for every day and the day's
// play adds to it; the profile's lifetime record (PlayerStatistics) derives
// from it and takes each career day's record at the day's end.
class GameStatistics {
public:
    GameStatistics() = default;
    virtual ~GameStatistics() = default;

    // The seven counters; a missing one reads as 0.
    virtual void Load(const boost::shared_ptr<Qor2::PropertyNode>& node);
    // Appends the seven counters as untyped values.
    virtual void Save(const boost::shared_ptr<Qor2::PropertyNode>& node) const;
    // Every counter but the score to 0.
    virtual void Reset();
    // A day record takes the score as it is.
    virtual void SetScore(int32_t score);
    // The other record's score through this record's SetScore, and its other
    // six counters added to these.
    void Add(const GameStatistics& other);

    // The money taken during the day (kept at 0 or more by the playing
    // scene); in the lifetime record, the best day.
    int32_t m_Score = 0;
    int32_t m_Playtime = 0;
    int32_t m_MoneyEarned = 0;
    int32_t m_TipsEarned = 0;
    int32_t m_BurnedProducts = 0;
    int32_t m_NumAngryCustomersLeft = 0;
    // Customers served at the counter.
    int32_t m_CustomersHappy = 0;
    // Groups that found no place; for the day only, never saved.
    int32_t m_GroupsLeftWithoutTable = 0;
    // Products thrown away from the tray; for the day only, never saved.
    int32_t m_ProductsThrownAway = 0;
    // Clicks on the entertainer and its finished performances; for the day
    // only, never saved.
    int32_t m_EntertainerClicks = 0;
    int32_t m_TablesEntertained = 0;
};
