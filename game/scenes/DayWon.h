#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/DayPanel.h"

#include <cstdint>

// The map screen's panel after a won career day (blueprint "DAY_WON"): the
// title drops in, the money, target and expert-target lines fade in, the
// money counts up and the target's and expert target's stamps come up as
// the count passes them, then the credits the day earned fade in and the
// player's credit total counts up. Credits show multiplied by 100. Hint 3
// opens after day 2 of the first restaurant. The object factory's type
// "DayWon".
class DayWon : public DayPanel {
public:
    explicit DayWon(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~DayWon() override;

    void SetInfo(const EndLevelInfo& info) override;
    void StartAnimation() override;
    // Brings up each stamp once, the target's first, as the count passes it.
    void Update(int32_t elapsedMs) override;

    void StartCreditsTicker();
    static int32_t OnMoneyCounted(void* panel, void* ticker);
    static int32_t OnCreditsCounted(void* panel, void* ticker);

    LabelTicker* GetCreditsTicker() const { return m_CreditsTicker; }
    int32_t GetRestaurant() const { return m_Restaurant; }
    int32_t GetDay() const { return m_Day; }

    // The hint after day index 1 of restaurant 0, and where it opens.
    static constexpr int32_t kCreditsHint = 3;
    static constexpr float kCreditsHintX = 470.0f;
    static constexpr float kCreditsHintY = 580.0f;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    // The stamp's fade, sound and sparkles.
    void ShowStamp(const char* name);
    void ShowCredits();

    int32_t m_Restaurant = -1;
    int32_t m_Day = -1;
    // Each becomes "shown" once its stamp came up.
    int32_t m_Target = 0;
    int32_t m_ExpertTarget = 0;
    LabelTicker* m_CreditsTicker = nullptr;
};
