/*
 * Blends a drawing state's alpha or colour from a start to an end value over time. SetClient finds
 * the target, Start may read the start value from it, and Update lets ModifierFraction count the
 * time before writing the blend. Finish writes the end value itself, so the result does not depend
 * on where the last step fell. The target is a plain pointer and is not kept alive here.
 */
#include "engine/scene/ModifierAlpha.h"

#include "engine/core/NumberText.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {
namespace {

constexpr int32_t kColorDuration = 200;

} // namespace

void ModifierDrawingState::SetClient(GameNode* client)
{
    // A new client replaces the target, so a different target must be set after the client. The
    // cast gives null for a null client or one without a drawing state.
    ModifierFraction::SetClient(client);
    SetTarget(dynamic_cast<GraphicsSettings*>(client));
}

void ModifierDrawingState::SetTarget(GraphicsSettings* target)
{
    m_Target = target;
}

bool ModifierDrawingState::FinishedWithoutTarget()
{
    if (m_Target)
        return false;
    SetFinishedBit();
    return true;
}

ModifierAlpha::ModifierAlpha(float startAlpha, float endAlpha, int32_t duration)
    : ModifierDrawingState(duration)
    , m_StartAlpha(startAlpha)
    , m_EndAlpha(endAlpha)
{
}

ModifierAlpha::ModifierAlpha(float endAlpha, int32_t duration)
    : ModifierAlpha(1.0f, endAlpha, duration)
{
    // SetOptions replaces the whole mask: a caller setting other options later must include this
    // bit, or the fade starts from 1.
    SetOptions(MODIFIER_START_FROM_CURRENT);
}

void ModifierAlpha::Start()
{
    if (HasOption(MODIFIER_START_FROM_CURRENT) && m_Target)
        m_StartAlpha = m_Target->GetAlpha();
}

float ModifierAlpha::GetEnd() const
{
    // A relative end is an offset from the start: 0.25 and 0.5 give 0.75. Start must run first, as
    // it may change m_StartAlpha.
    return HasOption(MODIFIER_RELATIVE) ? m_EndAlpha + m_StartAlpha : m_EndAlpha;
}

void ModifierAlpha::Update(int32_t elapsedMs)
{
    if (FinishedWithoutTarget())
        return;
    ModifierFraction::Update(elapsedMs);
    if (HasJustEnded())
        return;
    m_Target->SetAlpha(m_StartAlpha + GetFraction() * (GetEnd() - m_StartAlpha));
}

void ModifierAlpha::Finish()
{
    ModifierFraction::Finish();
    if (m_Target)
        m_Target->SetAlpha(GetEnd());
}

std::string ModifierAlpha::ToStringList() const
{
    return Modifier::ToStringList() + "[" + FloatToString(m_StartAlpha) + " -> " + FloatToString(m_EndAlpha) + "] ";
}

ModifierColor::ModifierColor(const Color& endColor)
    : ModifierDrawingState(kColorDuration)
    , m_EndColor(endColor)
{
    SetOptions(MODIFIER_START_FROM_CURRENT);
}

void ModifierColor::Start()
{
    if (HasOption(MODIFIER_START_FROM_CURRENT) && m_Target)
        m_StartColor = m_Target->GetColor();
}

void ModifierColor::Apply(const Color& color)
{
    if (m_WholeColor)
        m_Target->SetColorValue(color);
    else
        m_Target->SetColorRGB(color);
}

void ModifierColor::Update(int32_t elapsedMs)
{
    if (FinishedWithoutTarget())
        return;
    ModifierFraction::Update(elapsedMs);
    if (HasJustEnded())
        return;
    const float f = GetFraction();
    const float g = 1.0f - f;
    // At f = 0.25, red going from 1 to 0 becomes 1 * 0.75 + 0 * 0.25 = 0.75.
    Color color(m_StartColor.alpha * g + m_EndColor.alpha * f, m_StartColor.red * g + m_EndColor.red * f,
        m_StartColor.green * g + m_EndColor.green * f, m_StartColor.blue * g + m_EndColor.blue * f);
    color.dirty = true;
    Apply(color);
}

void ModifierColor::Finish()
{
    ModifierFraction::Finish();
    if (m_Target)
        Apply(m_EndColor);
}

std::string ModifierColor::ToStringList() const
{
    Color start = m_StartColor;
    Color end = m_EndColor;
    return Modifier::ToStringList() + "[#" + std::to_string(start.GetPacked()) + " -> #"
        + std::to_string(end.GetPacked()) + "] ";
}

} // namespace Qor2
