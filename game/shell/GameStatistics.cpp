/*
 * Moves a day's counters between memory and a property node, and merges one record into another.
 * Load and Save go through two small helpers and share the same seven keys, so a key renamed in
 * one must be renamed in the other. Add sums the counters but hands the score to a virtual method,
 * which lets a derived record decide what to keep.
 */
#include "game/shell/GameStatistics.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/ProfileNumbers.h"

namespace {

int32_t ReadCounter(const Qor2::PropertyNode& node, const char* key)
{
    // This 0 is what a missing key yields.
    int32_t counter = 0;
    ReadProfileNumber(node, key, counter);
    return counter;
}

void WriteCounter(Qor2::PropertyNode& node, const char* key, int32_t value)
{
    node.AddValue(new Qor2::PropertyValue(key, value, true));
}

} // namespace

void GameStatistics::Load(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    m_Playtime = ReadCounter(*node, "playtime");
    m_Score = ReadCounter(*node, "score");
    m_MoneyEarned = ReadCounter(*node, "moneyEarned");
    m_NumAngryCustomersLeft = ReadCounter(*node, "numAngryCustomersLeft");
    m_CustomersHappy = ReadCounter(*node, "customersHappy");
    m_TipsEarned = ReadCounter(*node, "tipsEarned");
    m_BurnedProducts = ReadCounter(*node, "burnedProducts");
}

void GameStatistics::Save(const boost::shared_ptr<Qor2::PropertyNode>& node) const
{
    WriteCounter(*node, "playtime", m_Playtime);
    WriteCounter(*node, "score", m_Score);
    WriteCounter(*node, "moneyEarned", m_MoneyEarned);
    WriteCounter(*node, "numAngryCustomersLeft", m_NumAngryCustomersLeft);
    WriteCounter(*node, "customersHappy", m_CustomersHappy);
    WriteCounter(*node, "tipsEarned", m_TipsEarned);
    WriteCounter(*node, "burnedProducts", m_BurnedProducts);
}

// Touches saved counters only; the score and the four day-only counters keep their values.
void GameStatistics::Reset()
{
    m_Playtime = 0;
    m_MoneyEarned = 0;
    m_TipsEarned = 0;
    m_BurnedProducts = 0;
    m_NumAngryCustomersLeft = 0;
    m_CustomersHappy = 0;
}

void GameStatistics::SetScore(int32_t score)
{
    m_Score = score;
}

void GameStatistics::Add(const GameStatistics& other)
{
    // Virtual on purpose: here a day score of 300 replaces the old score instead of being added to
    // it. The day-only counters are not merged at all.
    SetScore(other.m_Score);
    // A stored profile may already hold counts near the top of the range.
    m_MoneyEarned = Qor2::AddSaturated(m_MoneyEarned, other.m_MoneyEarned);
    m_Playtime = Qor2::AddSaturated(m_Playtime, other.m_Playtime);
    m_NumAngryCustomersLeft = Qor2::AddSaturated(m_NumAngryCustomersLeft, other.m_NumAngryCustomersLeft);
    m_CustomersHappy = Qor2::AddSaturated(m_CustomersHappy, other.m_CustomersHappy);
    m_TipsEarned = Qor2::AddSaturated(m_TipsEarned, other.m_TipsEarned);
    m_BurnedProducts = Qor2::AddSaturated(m_BurnedProducts, other.m_BurnedProducts);
}
