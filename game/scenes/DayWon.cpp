/*
 * Runs the won day's result as two counts joined by fades. SetInfo fills the labels and primes
 * both tickers, and StartAnimation chains the fades that end by starting the money count. When the
 * money arrives, the credit lines fade in and the credit ticker starts; when that arrives, the
 * owner is called back. Update runs beside this chain and compares the money ticker's current
 * value with the two targets, so SetInfo must have set them before the first update.
 */
#include "game/scenes/DayWon.h"

#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierSound.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/world/HintManager.h"

#include <limits>

namespace {

// Stored in a target once its stamp is up: the count would have to reach the largest int32 to pass
// it again.
constexpr int32_t kShown = std::numeric_limits<int32_t>::max();
// The pause between the end of the money count and the credits.
constexpr int32_t kCreditsDelay = 300;

} // namespace

DayWon::DayWon(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : DayPanel(node, "SPRITE_WON_TEXT")
{
    m_CreditsTicker = AddTicker("LABEL_DECORATION_CREDITS_TOTAL", &DayWon::OnCreditsCounted);
    m_MoneyTicker = AddTicker("LABEL_MONEY_EARNED", &DayWon::OnMoneyCounted);
}

DayWon::~DayWon() = default;

void DayWon::SetInfo(const EndLevelInfo& info)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    // A negative index in the record stands for the player's current one; without a player it
    // stays negative, so day -1 gives the header number 0.
    m_Restaurant = info.m_Restaurant >= 0 || !player ? info.m_Restaurant : player->GetCurrentRestaurantIndex();
    m_Day = info.m_Day >= 0 || !player ? info.m_Day : player->GetCurrentDayIndex();
    m_Target = info.m_Target;
    m_ExpertTarget = info.m_ExpertTarget;
    m_ExpertReachedBefore = info.m_ExpertReachedBefore;
    const bool expertToday = info.m_Money >= info.m_ExpertTarget;
    // The player's balance must already hold the day's credits, as the earned amount is the
    // difference: 12 before and 15 now show 300 earned and a count from 1200 to 1500. Without a
    // player the difference is 0.
    const int32_t credits = player ? player->m_DecorationCredits : info.m_CreditsBefore;

    WriteResultLines(m_Day + 1, m_Target, m_ExpertTarget, "DIALOG_COMPLETED_INFO",
        expertToday ? "DIALOG_COMPLETED_INFO_EXPERT" : "DIALOG_WINLOSE_CROSS");
    WriteGrouped("LABEL_DECORATION_CREDITS", (credits - info.m_CreditsBefore) * 100);
    PrepareTicker(m_CreditsTicker, info.m_CreditsBefore * 100, credits * 100);
    PrepareTicker(m_MoneyTicker, 0, info.m_Money);
}

void DayWon::StartAnimation()
{
    Qor2::Modifier* expert = FadeInResultLines(true);
    // Panel is named because it would otherwise be deduced as DayWon from this and as DayPanel
    // from the method, which does not compile.
    CallAfter<DayPanel>(expert, this, &DayPanel::StartMoneyTicker);
}

void DayWon::Update(int32_t elapsedMs)
{
    DayPanel::Update(elapsedMs);
    const int32_t money = m_MoneyTicker ? m_MoneyTicker->GetValueModifier()->GetCurrentValue() : 0;
    // One stamp at most comes up per update. With targets 500 and 800, a jump from 480 to 850
    // stamps the target now and the expert target on the next update.
    if (money >= m_Target) {
        ShowStamp("SPRITE_TARGET_ACHIEVED");
        m_Target = kShown;
    } else if (money >= m_ExpertTarget) {
        ShowStamp("SPRITE_TARGET_EXPERT_ACHIEVED");
        m_ExpertTarget = kShown;
    }
}

void DayWon::ShowStamp(const char* name)
{
    auto* stamp = Child<Qor2::Sprite>(name);
    if (!stamp)
        return;
    stamp->AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, kFadeTime), true);
    if (const boost::shared_ptr<Qor2::Sound> sound = FindSceneSound(kCountedSound, "sound"))
        stamp->AddModifier(new Qor2::ModifierSound(sound, true), true);
    SparkleAround(name);
}

void DayWon::StartCreditsTicker()
{
    StartCount(m_CreditsTicker);
}

int32_t DayWon::OnMoneyCounted(void* panel, void*)
{
    static_cast<DayWon*>(panel)->ShowCredits();
    return 0;
}

void DayWon::ShowCredits()
{
    EndCount();
    Qor2::Modifier* pause = DelayAfter(nullptr, kCreditsDelay);
    Qor2::Modifier* expert = FadeUpAfter(pause, Child<Qor2::Sprite>("SPRITE_TARGET_EXPERT_ACHIEVED"));
    // Caption and amount both follow the same step, so they fade in together; the total's pair
    // waits for the amount in the same way.
    FadeInAfter(expert, "LABEL_DECORATION_CREDITS_TEXT");
    Qor2::Modifier* earned = FadeInAfter(expert, "LABEL_DECORATION_CREDITS");
    FadeInAfter(earned, "LABEL_DECORATION_CREDITS_TOTAL_TEXT");
    Qor2::Modifier* total = FadeInAfter(earned, "LABEL_DECORATION_CREDITS_TOTAL");
    CallAfter(total, this, &DayWon::StartCreditsTicker);
}

int32_t DayWon::OnCreditsCounted(void* panel, void*)
{
    auto* self = static_cast<DayWon*>(panel);
    self->EndCount();
    self->SparkleAround("LABEL_DECORATION_CREDITS");
    if (self->m_Restaurant == 0 && self->m_Day == 1 && g_HintManager)
        g_HintManager->OpenHint(kCreditsHint, kCreditsHintX, kCreditsHintY, true);
    // The owner is called last, when the count sound has ended and the hint has been opened.
    self->InvokeIfSet(self);
    return 0;
}

Qor2::BaseObject* DayWon::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DayWon(node);
}
