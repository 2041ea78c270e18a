/*
 * Moves a player's lifetime counters and recorded choices between memory and a property node, and
 * holds the rules for changing them. Load and Save let the base class handle its own data first
 * and then use the same keys, so a key renamed in one must be renamed in the other. Loading is
 * tolerant: a missing or malformed counter keeps its present value, and an incomplete choice is
 * skipped.
 */
#include "game/shell/PlayerStatistics.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/ProfileNumbers.h"

#include <algorithm>

namespace {

void WriteCounter(Qor2::PropertyNode& node, const char* key, int32_t value)
{
    node.AddValue(new Qor2::PropertyValue(key, value, true));
}

} // namespace

void PlayerStatistics::Load(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    GameStatistics::Load(node);
    ReadProfileNumber(*node, "moneySpent", m_MoneySpent);
    ReadProfileNumber(*node, "levelsInARowLost", m_LevelsInARowLost);
    ReadProfileNumber(*node, "levelsInARowWon", m_LevelsInARowWon);
    ReadProfileNumber(*node, "numHelp", m_NumHelp);
    const boost::shared_ptr<Qor2::PropertyVector> choices = node->GetPropertyVector("choices");
    // Without the vector the answers in memory survive; a vector that is present but empty gets
    // past this check and clears them.
    if (!choices)
        return;
    m_Choices.clear();
    for (int32_t i = 0; i < choices->GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> choice = choices->GetItemNode(i);
        if (!choice || !choice->HasProperty("question") || !choice->HasProperty("answer")) {
            Qor2::DebugPrintf("Choice %d of the statistics has no question or no answer and is skipped\n", i);
            continue;
        }
        // Assignment lets the later of two entries for one question win, whereas SetChoice keeps
        // the earlier.
        m_Choices[choice->GetPropertyString("question")] = choice->GetPropertyString("answer");
    }
}

void PlayerStatistics::Save(const boost::shared_ptr<Qor2::PropertyNode>& node) const
{
    GameStatistics::Save(node);
    WriteCounter(*node, "moneySpent", m_MoneySpent);
    WriteCounter(*node, "levelsInARowLost", m_LevelsInARowLost);
    WriteCounter(*node, "levelsInARowWon", m_LevelsInARowWon);
    WriteCounter(*node, "numHelp", m_NumHelp);
    const boost::shared_ptr<Qor2::PropertyVector> choices = node->AddVector("choices");
    for (const auto& entry : m_Choices) {
        const boost::shared_ptr<Qor2::PropertyNode> choice = choices->AddNode(std::string(), "Choice");
        choice->AddValue(new Qor2::PropertyValue("question", entry.first, true));
        choice->AddValue(new Qor2::PropertyValue("answer", entry.second, true));
    }
}

void PlayerStatistics::Reset()
{
    GameStatistics::Reset();
    m_MoneySpent = 0;
    m_LevelsInARowWon = 0;
    m_LevelsInARowLost = 0;
    m_NumHelp = 0;
}

void PlayerStatistics::SetScore(int32_t score)
{
    // With 500 kept, a score of 300 changes nothing and 700 replaces it.
    m_Score = std::max(m_Score, score);
}

void PlayerStatistics::SetChoice(const std::string& question, const std::string& answer)
{
    // emplace does nothing when the key exists; operator[] would overwrite the first answer.
    m_Choices.emplace(question, answer);
}
