#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/Modifier.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {
class Label;
class Sound;
} // namespace Qor2

// Counts the number a label shows from a start value to a target, one tick
// every interval, writes it in a number form with a suffix, and can click a
// sound in every frame that ticked. A label given as the client is used when
// no other label is set.
class ModifierLabelValue : public Qor2::ModifierFraction {
public:
    // How the shown value moves towards the target at each tick.
    enum eCountingStyle : int32_t {
        // By the step "add".
        COUNT_VALUE = 0,
        // By the largest power of ten above "mul" that the distance holds,
        // at least "add".
        COUNT_TENFOLD = 1,
        // Along the fraction of the time, from start to target.
        COUNT_TIME = 2,
    };
    enum eNumberForm : int32_t {
        FORM_PLAIN = 0,
        // Groups of three digits apart, by the text "CTEXT_DIGIT_GROUPING_SYMBOL".
        FORM_DOT = 1,
        // The value as milliseconds: "h:m:ss", the hours only when not 0.
        FORM_TIME = 2,
    };

    explicit ModifierLabelValue(const std::string& suffix);
    ~ModifierLabelValue() override;

    void SetClient(Qor2::GameNode* client) override;
    // The time style jumps to the target.
    void Finish() override;
    void Update(int32_t elapsedMs) override;

    // Writes the shown value into the label; nothing without a label.
    void UpdateLabel();
    // Counts again towards a new target from the value shown: the time
    // starts over and the modifier is no longer finished.
    void CountTo(int32_t target);

    void SetLabel(Qor2::Label* label);
    Qor2::Label* GetLabel() const;
    int32_t GetStartValue() const { return m_StartValue; }
    void SetStartValue(int32_t value) { m_StartValue = value; }
    int32_t GetTargetValue() const { return m_TargetValue; }
    void SetTargetValue(int32_t value) { m_TargetValue = value; }
    int32_t GetCurrentValue() const { return m_CurrentValue; }
    // Rewrites the label when the value changes.
    void SetCurrentValue(int32_t value);
    int32_t GetAdd() const { return m_Add; }
    void SetAdd(int32_t add) { m_Add = add; }
    int32_t GetInterval() const { return m_Interval; }
    void SetInterval(int32_t interval) { m_Interval = interval; }
    int32_t GetAccumulatedTime() const { return m_AccumulatedTime; }
    bool IsFinishOnTarget() const { return m_FinishOnTarget; }
    void SetFinishOnTarget(bool finish) { m_FinishOnTarget = finish; }
    float GetMul() const { return m_Mul; }
    void SetMul(float mul) { m_Mul = mul; }
    void SetTickSound(const boost::shared_ptr<Qor2::Sound>& sound) { m_TickSound = sound; }
    const boost::shared_ptr<Qor2::Sound>& GetTickSound() const { return m_TickSound; }
    int32_t GetCountingStyle() const { return m_CountingStyle; }
    void SetCountingStyle(int32_t style) { m_CountingStyle = style; }
    int32_t GetNumberForm() const { return m_NumberForm; }
    void SetNumberForm(int32_t form) { m_NumberForm = form; }
    const std::string& GetSuffix() const { return m_Suffix; }
    // Rewrites the label when the suffix changes.
    void SetSuffix(const std::string& suffix);

    // The text of a value in a number form, without the suffix.
    static std::string FormatValue(int32_t value, int32_t form);

private:
    // The value after that many ticks of the value or tenfold style.
    int32_t StepTowardsTarget(int32_t ticks) const;

    Qor2::SmartPtr<Qor2::Label> m_Label;
    // The label is the client, which is not counted: a count would keep the
    // label and its own modifier list alive through each other.
    bool m_LabelIsClient = false;
    int32_t m_StartValue = 0;
    int32_t m_TargetValue = 0;
    int32_t m_CurrentValue = 0;
    int32_t m_Add = 1;
    int32_t m_Interval = 10;
    int32_t m_AccumulatedTime = 0;
    bool m_FinishOnTarget = true;
    float m_Mul = 10.0f;
    boost::shared_ptr<Qor2::Sound> m_TickSound;
    int32_t m_CountingStyle = COUNT_TIME;
    int32_t m_NumberForm = FORM_DOT;
    std::string m_Suffix;
};
