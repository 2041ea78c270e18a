/*
 * Turns elapsed time into whole ticks and each batch of ticks into a new shown value, which is
 * written to the label. Update lets the base class advance the time fraction, then
 * StepTowardsTarget picks the value by counting style. The label is either one set explicitly or
 * the client itself, and GetLabel settles which at each use.
 */
#include "game/shell/ModifierLabelValue.h"

#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/gui/Label.h"
#include "engine/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Above the widest distance between two ints, 4,294,967,295, so larger steps would gain nothing.
constexpr int64_t kLargestStep = 10000000000LL;

} // namespace

ModifierLabelValue::ModifierLabelValue(const std::string& suffix)
    : Qor2::ModifierFraction(0)
    , m_Suffix(suffix)
{
}

ModifierLabelValue::~ModifierLabelValue() = default;

void ModifierLabelValue::SetClient(Qor2::GameNode* client)
{
    if (!GetLabel() && dynamic_cast<Qor2::Label*>(client))
        m_LabelIsClient = true;
    Qor2::ModifierFraction::SetClient(client);
}

void ModifierLabelValue::SetLabel(Qor2::Label* label)
{
    m_Label = label;
    // An explicit label replaces the client as the place to write to.
    m_LabelIsClient = false;
}

Qor2::Label* ModifierLabelValue::GetLabel() const
{
    if (m_LabelIsClient)
        return dynamic_cast<Qor2::Label*>(GetClient());
    return m_Label.Get();
}

void ModifierLabelValue::SetCurrentValue(int32_t value)
{
    if (value == m_CurrentValue)
        return;
    m_CurrentValue = value;
    UpdateLabel();
}

void ModifierLabelValue::SetSuffix(const std::string& suffix)
{
    if (suffix == m_Suffix)
        return;
    m_Suffix = suffix;
    UpdateLabel();
}

void ModifierLabelValue::CountTo(int32_t target)
{
    // Starting from the shown value keeps the time style from jumping back to the old start.
    m_StartValue = m_CurrentValue;
    m_TargetValue = target;
    RestartCycle();
    ClearFinishedBit();
}

void ModifierLabelValue::Finish()
{
    Qor2::ModifierFraction::Finish();
    // Only the time style jumps; the other two keep the value they had reached. Update calls the
    // base Finish instead, as the target is already shown by then.
    if (m_CountingStyle == COUNT_TIME) {
        m_CurrentValue = m_TargetValue;
        UpdateLabel();
    }
}

void ModifierLabelValue::Update(int32_t elapsedMs)
{
    Qor2::ModifierFraction::Update(elapsedMs);
    if (m_CurrentValue != m_TargetValue) {
        m_AccumulatedTime += elapsedMs;
        // An interval of nothing would tick without end.
        const int32_t interval = std::max(m_Interval, 1);
        // The remainder carries over to the next frame: with an interval of 10, 7 ms left over and
        // 16 ms elapsed make 23, so 2 ticks run and 3 ms stay.
        const int32_t ticks = m_AccumulatedTime / interval;
        if (ticks > 0) {
            m_AccumulatedTime -= ticks * interval;
            SetCurrentValue(StepTowardsTarget(ticks));
            if (m_TickSound)
                m_TickSound->Play(1.0f, 0.0f, 1.0f, false);
        }
    }
    // Reaching the target, not the end of the time, ends the count: the value
    // and tenfold styles count on for as long as they need.
    if (m_CurrentValue == m_TargetValue && m_FinishOnTarget)
        Qor2::ModifierFraction::Finish();
    else
        ClearFinishedBit();
}

int32_t ModifierLabelValue::StepTowardsTarget(int32_t ticks) const
{
    const int64_t current = m_CurrentValue;
    const int64_t target = m_TargetValue;
    // The time style ignores the tick count, which only decides when the label is refreshed. From
    // 100 to 250 at fraction 0.5 it gives 175. The clamp is needed because converting a double
    // outside the int range is undefined.
    if (m_CountingStyle == COUNT_TIME) {
        const double value = static_cast<double>(m_StartValue)
            + static_cast<double>(target - m_StartValue) * static_cast<double>(GetFraction());
        return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
    }
    const int64_t direction = target > current ? 1 : -1;
    int64_t value = current;
    if (m_CountingStyle == COUNT_TENFOLD) {
        // A threshold of nothing would never grow past the distance.
        const double mul = m_Mul > 0.0f ? static_cast<double>(m_Mul) : 10.0;
        // The step is chosen anew at each tick, so the count slows as it nears the target. With
        // mul 10 and add 1, going from 0 to 250 shows 100, 200, 210, 220, 230, 240, 250.
        for (int32_t tick = 0; tick < ticks && value != target; ++tick) {
            const double distance = static_cast<double>(std::llabs(value - target));
            // The step stops growing once it spans every int distance.
            int64_t step = 1;
            for (double threshold = mul; threshold <= distance && step < kLargestStep; threshold *= 10.0)
                step *= 10;
            step = std::max<int64_t>(step, m_Add);
            value += direction * step;
            // Multiplying by the direction makes a positive result mean "past the target" whether
            // counting up or down.
            if ((value - target) * direction > 0)
                value = target;
        }
        return static_cast<int32_t>(value);
    }
    // A step of nothing would never arrive.
    const int64_t step = std::max<int64_t>(std::llabs(static_cast<int64_t>(m_Add)), 1);
    // The sum is done in 64 bits, as step times ticks can exceed an int. With add 30, counting
    // from 0 to 100 shows 30, 60, 90 and then 100, cut back from 120.
    value += direction * step * ticks;
    if ((value - target) * direction > 0)
        value = target;
    return static_cast<int32_t>(value);
}

std::string ModifierLabelValue::FormatValue(int32_t value, int32_t form)
{
    switch (form) {
    case FORM_DOT:
        return Qor2::FormatThousands(static_cast<uint32_t>(value), Qor2::GetText("CTEXT_DIGIT_GROUPING_SYMBOL"));
    case FORM_TIME:
        return Qor2::FormatTime(static_cast<uint32_t>(value));
    // An unknown form is written as a plain number.
    default:
        return Qor2::IntToString(value);
    }
}

void ModifierLabelValue::UpdateLabel()
{
    if (Qor2::Label* label = GetLabel())
        label->SetText(FormatValue(m_CurrentValue, m_NumberForm) + m_Suffix);
}
