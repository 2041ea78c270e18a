/*
 * Implements the base of timed node effects and a variant that turns elapsed milliseconds into an
 * eased fraction. Update adds up time, reports each completed cycle through OnCycleEnd and calls
 * Finish after the last one.
 */
#include "engine/scene/Modifier.h"

#include "engine/core/NumberText.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"

#include <cmath>

namespace Qor2 {
namespace {

int32_t g_LiveModifiers = 0;

} // namespace

Modifier::Modifier()
{
    ++g_LiveModifiers;
}

Modifier::~Modifier()
{
    // Leaves the animation tree first, so that the tree is not left with a pointer to a destroyed
    // object.
    if (m_InTree)
        AnimTree::RemoveAnimation(this);
    --g_LiveModifiers;
}

int32_t Modifier::GetLiveCount()
{
    return g_LiveModifiers;
}

void Modifier::SetCancelled(bool cancelled)
{
    m_Cancelled = cancelled;
}

void Modifier::SetClient(GameNode* client)
{
    m_Client = client;
}

void Modifier::Start()
{
}

void Modifier::Finish()
{
    SetFinishedBit();
}

bool Modifier::IsFinished() const
{
    return HasFinishedBit();
}

std::string Modifier::ToStringList() const
{
    std::string text = ToStringable::ToStringList();
    if (!m_Name.empty())
        text += "\"" + m_Name + "\"; ";
    if (m_Client && !m_Cancelled)
        text += "Client: <" + m_Client->ToString() + "> ";
    return text;
}

float EaseLinear(float x)
{
    return x;
}

float EaseInOut(float x)
{
    // Slow at both ends: 0.25 gives 0.15625, 0.5 stays 0.5.
    return (3.0f - 2.0f * x) * x * x;
}

float EaseIn(float x)
{
    return x * x;
}

float EaseOut(float x)
{
    // EaseIn mirrored: 0.25 gives 0.4375.
    const float fromEnd = x - 1.0f;
    return 1.0f - fromEnd * fromEnd;
}

float EaseFourthRoot(float x)
{
    // The guard keeps negative input from becoming NaN; 0.0625 gives 0.5.
    return x <= 0.0f ? 0.0f : std::sqrt(std::sqrt(x));
}

ModifierFraction::ModifierFraction(int32_t duration)
    : m_Duration(duration)
{
}

void ModifierFraction::Update(int32_t elapsedMs)
{
    // Finishes at once, which also keeps the division below from seeing a zero duration.
    if (m_Duration < 1) {
        OnCycleEnd(true);
        Finish();
        return;
    }
    m_Elapsed += elapsedMs;
    // One long step can end several cycles: with duration 100, 3 loops and 250 ms, two cycles end,
    // one loop remains and the easing gets 0.5. A loop count of 0 or less never reaches 1, so it
    // repeats without end.
    while (m_Elapsed >= m_Duration) {
        if (m_Loops == 1) {
            OnCycleEnd(true);
            Finish();
            break;
        }
        m_Elapsed -= m_Duration;
        if (m_Loops > 0)
            --m_Loops;
        OnCycleEnd(false);
    }
    // Skipped once finished, so the exact 1.0 set by Finish stands whatever the easing.
    if (!HasFinishedBit())
        m_Fraction = m_Easing(static_cast<float>(m_Elapsed) / static_cast<float>(m_Duration));
}

void ModifierFraction::Finish()
{
    Modifier::Finish();
    m_Fraction = 1.0f;
    m_Elapsed = m_Duration;
}

void ModifierFraction::OnCycleEnd(bool)
{
}

std::string ModifierFraction::ToStringList() const
{
    return Modifier::ToStringList() + "in " + IntToString(m_Duration) + "ms; ";
}

void SelectEasing(int32_t style, ModifierFraction& modifier)
{
    switch (style) {
    case EASING_EASE_IN_OUT:
        modifier.SetEasing(EaseInOut);
        break;
    case EASING_EASE_IN:
        modifier.SetEasing(EaseIn);
        break;
    case EASING_EASE_OUT:
        modifier.SetEasing(EaseOut);
        break;
    // Unknown styles fall back to linear.
    default:
        modifier.SetEasing(EaseLinear);
        break;
    }
}

} // namespace Qor2
