#pragma once
#include "game/shell/GameStatistics.h"

#include <map>
#include <string>

// A player's lifetime record: the sums of every career day, the best day's
// score, the win and loss streaks that move the automatic difficulty, and the
// answers the player gave to the scripts' choices. Stored in the profile as
// the node "stats" of type "Stats".
class PlayerStatistics : public GameStatistics {
public:
    // The base counters, then the lifetime counters present and the choices
    // (replacing the kept ones when the node has "choices").
    void Load(const boost::shared_ptr<Qor2::PropertyNode>& node) override;
    void Save(const boost::shared_ptr<Qor2::PropertyNode>& node) const override;
    // Every counter but the score to 0; the choices stay.
    void Reset() override;
    // Keeps the better of the two scores.
    void SetScore(int32_t score) override;
    // The first answer to a question stays for good.
    void SetChoice(const std::string& question, const std::string& answer);

    int32_t m_MoneySpent = 0;
    int32_t m_LevelsInARowWon = 0;
    int32_t m_LevelsInARowLost = 0;
    // How often the how-to-play dialog was opened.
    int32_t m_NumHelp = 0;
    // Question to answer, in byte order of the question.
    std::map<std::string, std::string> m_Choices;
};
