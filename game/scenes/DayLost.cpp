/*
 * Fills in and plays the panel for a lost day on top of DayPanel's shared steps. SetInfo writes
 * the lines and loads the ticker, and must come before StartAnimation, which chains the fades and
 * then the count; the ticker's end calls OnMoneyCounted.
 */
#include "game/scenes/DayLost.h"

#include "engine/scene/ModifierAlpha.h"
#include "game/scenes/EndLevelInfo.h"

DayLost::DayLost(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : DayPanel(node, "SPRITE_LOSE_TEXT")
{
    m_MoneyTicker = AddTicker("LABEL_MONEY_EARNED", &DayLost::OnMoneyCounted);
}

DayLost::~DayLost() = default;

void DayLost::SetInfo(const EndLevelInfo& info)
{
    // Kept for FadeInResultLines, which brings up an earlier expert stamp before the count.
    m_ExpertReachedBefore = info.m_ExpertReachedBefore;
    WriteResultLines(info.m_Day + 1, info.m_Target, info.m_ExpertTarget, "DIALOG_WINLOSE_CROSS",
        m_ExpertReachedBefore ? "DIALOG_COMPLETED_INFO_EXPERT" : "DIALOG_WINLOSE_CROSS");
    WriteDayText("LABEL_DAY_LOST_TEXT", "TEXT_DAY_LOST_TEXT", info.m_Day + 1);
    PrepareTicker(m_MoneyTicker, 0, info.m_Money);
}

void DayLost::StartAnimation()
{
    Qor2::Modifier* expert = FadeInResultLines(false);
    Qor2::Modifier* text = FadeInAfter(expert, "LABEL_DAY_LOST_TEXT");
    CallAfter<DayPanel>(text, this, &DayPanel::StartMoneyTicker);
}

int32_t DayLost::OnMoneyCounted(void* panel, void*)
{
    auto* self = static_cast<DayLost*>(panel);
    self->EndCount();
    // Begins at alpha 0, whereas the expert mark below rises from its present alpha, so a stamp
    // already shown does not blink.
    if (auto* mark = self->Child<Qor2::Sprite>("SPRITE_TARGET_ACHIEVED"))
        mark->AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, kFadeTime), true);
    self->FadeUpNow("SPRITE_TARGET_EXPERT_ACHIEVED");
    self->InvokeIfSet(self);
    return 0;
}

Qor2::BaseObject* DayLost::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DayLost(node);
}
