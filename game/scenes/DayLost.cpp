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
    m_ExpertReachedBefore = info.m_ExpertReachedBefore;
    WriteDayText("LABEL_REST_HEADER", "TEXT_DAY_END_HEADER", info.m_Day + 1);
    WriteGrouped("LABEL_MONEY_EARNED", 0);
    WriteGrouped("LABEL_TARGET", info.m_Target);
    PlaceMark("SPRITE_TARGET_ACHIEVED", "DIALOG_WINLOSE_CROSS", "LABEL_TARGET");
    WriteGrouped("LABEL_TARGET_EXPERT", info.m_ExpertTarget);
    PlaceMark("SPRITE_TARGET_EXPERT_ACHIEVED",
        m_ExpertReachedBefore ? "DIALOG_COMPLETED_INFO_EXPERT" : "DIALOG_WINLOSE_CROSS", "LABEL_TARGET_EXPERT");
    WriteDayText("LABEL_DAY_LOST_TEXT", "TEXT_DAY_LOST_TEXT", info.m_Day + 1);
    PrepareTicker(m_MoneyTicker, 0, info.m_Money);
}

void DayLost::StartAnimation()
{
    Qor2::Modifier* header = StartIntro();
    FadeInAfter(header, "LABEL_MONEY_EARNED_TEXT");
    Qor2::Modifier* money = FadeInAfter(header, "LABEL_MONEY_EARNED");
    FadeInAfter(money, "LABEL_TARGET_TEXT");
    Qor2::Modifier* target = FadeInAfter(money, "LABEL_TARGET");
    if (m_ExpertReachedBefore)
        FadeInAfter(target, "SPRITE_TARGET_EXPERT_ACHIEVED");
    FadeInAfter(target, "LABEL_TARGET_EXPERT_TEXT");
    Qor2::Modifier* expert = FadeInAfter(target, "LABEL_TARGET_EXPERT");
    Qor2::Modifier* text = FadeInAfter(expert, "LABEL_DAY_LOST_TEXT");
    CallAfter(text, this, &DayLost::StartMoneyTicker);
}

void DayLost::StartMoneyTicker()
{
    StartCount(m_MoneyTicker);
}

int32_t DayLost::OnMoneyCounted(void* panel, void*)
{
    auto* self = static_cast<DayLost*>(panel);
    self->EndCount();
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
