#pragma once
#include <cstdint>
#include <string>

class EventBar;
class LabelTicker;
class Level;
class ThresholdSprite;

namespace Qor2 {
class GameNode;
class Label;
class Sprite;
} // namespace Qor2

// The heads-up display of both playing scenes: the day, the money with its
// ticker and bar, the target markers carrying their values, the event bar
// and the clock. It points into the scene's node tree, which owns the nodes.
class GameHud {
public:
    // Finds the definition's parts below the components node and builds the
    // ticker, the clock ring and the markers; then Reset.
    void Create(Qor2::GameNode& components);
    // The money bar empty and both markers off screen.
    void Reset();
    // Before a new day: the event bar of the last day gone, then Reset.
    void ResetForDay();
    // The scene leaves: Reset and no day shown.
    void Clear();
    // The level of a new day is set up: the clock frame, hand and ring
    // afresh, the texts of the day and targets, the markers at their
    // targets.
    void PrepareDay(const Level& level, int32_t dayIndex);
    // The money as the day has it: the ticker counts from what it shows
    // (jumping to shown first when it lags) and the bar shows the share of
    // the maximum. A maximum of 0 or less shows no bar.
    void ShowMoney(int32_t shown, int32_t money, int32_t maximum);

    // The clock: hand and ring at the share of the day gone (capped at 1).
    void SetClock(float share);
    // The ring turns to its warning picture.
    void ShowClockWarning();

    Qor2::Label* GetDayLabel() const { return m_DayLabel; }
    Qor2::Label* GetScoreLabel() const { return m_ScoreLabel; }
    Qor2::Label* GetTargetLabel() const { return m_TargetLabel; }
    Qor2::Label* GetExpertLabel() const { return m_ExpertLabel; }
    LabelTicker* GetScoreTicker() const { return m_ScoreTicker; }
    EventBar* GetEventBar() const { return m_EventBar; }
    Qor2::Sprite* GetMoneyBar() const { return m_MoneyBar; }
    Qor2::Sprite* GetGoalCoins() const { return m_GoalCoins; }
    Qor2::Sprite* GetExpertCoins() const { return m_ExpertCoins; }
    Qor2::Sprite* GetClockHand() const { return m_ClockHand; }
    Qor2::Sprite* GetClockFrame() const { return m_ClockFrame; }
    ThresholdSprite* GetClockRing() const { return m_ClockRing; }
    // The width of the money bar that shows.
    float GetMoneyBarShown() const { return m_MoneyBarShown; }

    // Where the markers wait while no day shows them.
    static constexpr float kOffScreenX = 2000.0f;
    static constexpr float kMoneyBarHeight = 50.0f;

private:
    void ClipMoneyBar(float width);
    float MarkerX(int32_t amount, int32_t maximum) const;

    LabelTicker* m_ScoreTicker = nullptr;
    Qor2::Label* m_DayLabel = nullptr;
    Qor2::Label* m_ScoreCaption = nullptr;
    Qor2::Label* m_ScoreLabel = nullptr;
    Qor2::Label* m_TargetLabel = nullptr;
    Qor2::Label* m_ExpertLabel = nullptr;
    EventBar* m_EventBar = nullptr;
    Qor2::Sprite* m_GoalCoins = nullptr;
    Qor2::Sprite* m_ExpertCoins = nullptr;
    Qor2::Sprite* m_MoneyBar = nullptr;
    Qor2::Sprite* m_ClockHand = nullptr;
    Qor2::Sprite* m_ClockFrame = nullptr;
    ThresholdSprite* m_ClockRing = nullptr;
    float m_MoneyBarShown = 0.0f;
};

// The amount in decimal with the grouping text between groups of three.
std::string FormatHudAmount(int32_t amount);
