/*
 * Animates scale, skew and rotation through the graphics settings that a client exposes in its
 * roles. ModifierTwoAxes does the timing and interpolation for scale and skew, which only supply
 * how to read the current pair and how to write a new one. Rotation keeps its own elapsed time and
 * easing. Settings are fetched anew in each step, and an Update that finds none finishes the
 * modifier.
 */
#include "engine/scene/ModifierTransform.h"

#include "engine/core/NumberText.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {
namespace {

constexpr float kTwoPi = 6.2831855f;

// Unknown styles fall back to linear.
EasingFunction EasingOfStyle(int32_t style)
{
    switch (style) {
    case EASING_EASE_IN_OUT:
        return EaseInOut;
    case EASING_EASE_IN:
        return EaseIn;
    case EASING_EASE_OUT:
        return EaseOut;
    default:
        return EaseLinear;
    }
}

} // namespace

ModifierTwoAxes::ModifierTwoAxes(float startX, float startY, float endX, float endY, int32_t duration)
    : ModifierFraction(duration)
    , m_StartX(startX)
    , m_StartY(startY)
    , m_EndX(endX)
    , m_EndY(endY)
{
}

void ModifierTwoAxes::SetEnd(float x, float y)
{
    m_EndX = x;
    m_EndY = y;
}

void ModifierTwoAxes::SetApplyAxes(bool applyX, bool applyY)
{
    m_ApplyX = applyX;
    m_ApplyY = applyY;
}

GraphicsSettings* ModifierTwoAxes::GetSettings() const
{
    return GetClient() ? GetClient()->GetRoles().settings : nullptr;
}

float ModifierTwoAxes::EndX() const
{
    // The end is worked out from the start on each call, so it is right only once Start has read
    // the client. A start of 1.5 with a relative end of 0.5 gives 2.0.
    return HasOption(MODIFIER_RELATIVE) ? m_EndX + m_StartX : m_EndX;
}

float ModifierTwoAxes::EndY() const
{
    return HasOption(MODIFIER_RELATIVE) ? m_EndY + m_StartY : m_EndY;
}

void ModifierTwoAxes::Start()
{
    if (!HasOption(MODIFIER_START_FROM_CURRENT))
        return;
    // Without settings the start given to the constructor stays in effect.
    if (const GraphicsSettings* settings = GetSettings())
        ReadCurrent(*settings, m_StartX, m_StartY);
}

void ModifierTwoAxes::Update(int32_t elapsedMs)
{
    GraphicsSettings* settings = GetSettings();
    if (!settings) {
        SetFinishedBit();
        return;
    }
    ModifierFraction::Update(elapsedMs);
    // The step that ended the timer must not write an interpolated value after the end value.
    if (HasJustEnded())
        return;
    const float fraction = GetFraction();
    Apply(*settings, m_StartX + fraction * (EndX() - m_StartX), m_StartY + fraction * (EndY() - m_StartY));
}

void ModifierTwoAxes::Finish()
{
    // An early finish also jumps to the end values; without settings only the timer is completed.
    ModifierFraction::Finish();
    if (GraphicsSettings* settings = GetSettings())
        Apply(*settings, EndX(), EndY());
}

ModifierScale::ModifierScale(int32_t style, float start, float end, int32_t duration)
    : ModifierTwoAxes(start, start, end, end, duration)
{
    SelectEasing(style, *this);
}

ModifierScale::ModifierScale(float startX, float startY, float endX, float endY, int32_t duration)
    : ModifierTwoAxes(startX, startY, endX, endY, duration)
{
}

// Both 1.0 values are placeholders: SetEnd replaces the end here, and Start replaces the start
// with the client's scale. The caller receives a newly allocated modifier.
ModifierScale* ModifierScale::FromClient(int32_t style, float endX, float endY, int32_t duration)
{
    ModifierScale* scale = new ModifierScale(style, 1.0f, 1.0f, duration);
    scale->SetEnd(endX, endY);
    scale->SetOptions(MODIFIER_START_FROM_CURRENT);
    return scale;
}

void ModifierScale::ReadCurrent(const GraphicsSettings& settings, float& x, float& y) const
{
    x = settings.GetScaleX();
    y = settings.GetScaleY();
}

void ModifierScale::Apply(GraphicsSettings& settings, float x, float y)
{
    if (AppliesX())
        settings.SetScaleX(x);
    if (AppliesY())
        settings.SetScaleY(y);
}

// The start of 1.0 is used only if Start finds no settings to read the skew from.
ModifierSkew::ModifierSkew(int32_t style, float endX, float endY, int32_t duration)
    : ModifierTwoAxes(1.0f, 1.0f, endX, endY, duration)
{
    SelectEasing(style, *this);
    SetOptions(MODIFIER_START_FROM_CURRENT);
}

void ModifierSkew::ReadCurrent(const GraphicsSettings& settings, float& x, float& y) const
{
    x = settings.GetSkewX();
    y = settings.GetSkewY();
}

void ModifierSkew::Apply(GraphicsSettings& settings, float x, float y)
{
    if (AppliesX())
        settings.SetSkewX(x);
    if (AppliesY())
        settings.SetSkewY(y);
}

ModifierRotation::ModifierRotation(float endAngle, int32_t duration, int32_t style)
    : m_EndAngle(endAngle)
    , m_Duration(duration)
    , m_Easing(EasingOfStyle(style))
    , m_Continuous(false)
{
    SetOptions(MODIFIER_START_FROM_CURRENT);
}

// Here the end angle field holds a number of turns, not an angle; Update multiplies it by a full
// circle when rotating continuously.
ModifierRotation::ModifierRotation(float turnsPerDuration, int32_t duration, bool continuous)
    : m_EndAngle(turnsPerDuration)
    , m_Duration(duration)
    , m_Continuous(continuous)
{
}

GraphicsSettings* ModifierRotation::GetSettings() const
{
    return GetClient() ? GetClient()->GetRoles().settings : nullptr;
}

float ModifierRotation::GetEnd() const
{
    return HasOption(MODIFIER_RELATIVE) ? m_EndAngle + m_StartAngle : m_EndAngle;
}

void ModifierRotation::Start()
{
    if (!HasOption(MODIFIER_START_FROM_CURRENT))
        return;
    if (const GraphicsSettings* settings = GetSettings())
        m_StartAngle = settings->GetRotation();
}

void ModifierRotation::Update(int32_t elapsedMs)
{
    GraphicsSettings* settings = GetSettings();
    if (!settings) {
        SetFinishedBit();
        return;
    }
    // This branch does not finish by itself; the rotation goes on until Finish is called or the
    // settings are gone. With 2 turns per 1000 ms, 500 ms gives 500 * 2pi * 2 / 1000, one full
    // turn past the start angle.
    if (m_Continuous) {
        // No time to spread a turn over: no turn at all.
        const float turned = m_Duration > 0
            ? static_cast<float>(m_Elapsed) * kTwoPi * m_EndAngle / static_cast<float>(m_Duration)
            : 0.0f;
        settings->SetRotation(m_StartAngle + turned);
        m_Elapsed += elapsedMs;
        return;
    }
    // Checked before the division below, so a duration of 0 goes straight to the end angle. Time
    // is added after drawing: with a duration of 100 and steps of 40 ms, angles are set for 0, 40
    // and 80, and the fourth step finishes.
    if (m_Elapsed >= m_Duration) {
        Finish();
        return;
    }
    const float progress = m_Easing(static_cast<float>(m_Elapsed) / static_cast<float>(m_Duration));
    settings->SetRotation(m_StartAngle + (GetEnd() - m_StartAngle) * progress);
    m_Elapsed += elapsedMs;
}

void ModifierRotation::Finish()
{
    m_Elapsed = m_Duration;
    // A continuous rotation has no end angle and returns to where it started.
    if (GraphicsSettings* settings = GetSettings())
        settings->SetRotation(m_Continuous ? m_StartAngle : GetEnd());
    SetFinishedBit();
}

std::string ModifierRotation::ToStringList() const
{
    // For a relative rotation the second number is the amount to turn, not the final angle.
    std::string text = Modifier::ToStringList();
    if (m_Continuous)
        text += "Continuously rotating";
    else
        text += "[" + FloatToString(m_StartAngle) + " -> " + FloatToString(m_EndAngle) + "]";
    return text + " in " + IntToString(m_Duration) + "ms; ";
}

} // namespace Qor2
