/*
 * Shows a value as a stack of centred child sprites. The setters store a changed value and call
 * the virtual UpdateBar, which the fill kind answers by clipping its sprite and the cursor kind by
 * moving one. The constructors add the parts base class first, so the back precedes the fill or
 * cursor, and the counter comes last.
 */
#include "game/shell/ProgressBar.h"

#include "engine/scene/Sprite.h"
#include "game/shell/ResourceLookup.h"

#include <algorithm>
#include <cmath>

namespace {

// Changes this small are not worth a redraw.
constexpr float kProgressEpsilon = 0.001f;

} // namespace

ProgressBar::ProgressBar()
    : m_Back(AddPart())
{
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::UpdateBar()
{
}

void ProgressBar::SetProgress(float progress)
{
    // The comparison is with the last accepted value, so small steps are not lost: from 0.5,
    // 0.5005 is dropped, but a following 0.502 is taken. A value that is not a number fails the
    // test and is stored.
    if (std::fabs(progress - m_Progress) <= kProgressEpsilon)
        return;
    m_Progress = progress;
    UpdateBar();
}

void ProgressBar::SetOrientation(eOrientation orientation)
{
    if (orientation == m_Orientation)
        return;
    m_Orientation = orientation;
    UpdateBar();
}

void ProgressBar::SetBackImage(const std::string& name, const std::string& section)
{
    SetPartImage(*m_Back, name, section);
}

float ProgressBar::GetClampedProgress() const
{
    // Written so that a value that is not a number draws as 0.
    return m_Progress > 0.0f ? std::min(m_Progress, 1.0f) : 0.0f;
}

Qor2::SmartPtr<Qor2::Sprite> ProgressBar::AddPart()
{
    Qor2::SmartPtr<Qor2::Sprite> part = new Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>());
    part->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    AddChild(part.Get());
    return part;
}

void ProgressBar::SetPartImage(Qor2::Sprite& part, const std::string& name, const std::string& section)
{
    part.SetResourceImage(FindImage(name, section));
    UpdateBar();
}

FillProgressBar::FillProgressBar()
    : m_Fill(AddPart())
{
    // A virtual call in the base constructor would not reach this override, so the first clip is
    // set here, once m_Fill exists.
    UpdateBar();
}

FillProgressBar::~FillProgressBar() = default;

void FillProgressBar::UpdateBar()
{
    if (!m_Fill)
        return;
    const float progress = GetClampedProgress();
    // Position minus anchor is the picture's top left corner. A vertical bar 100 high at progress
    // 0.25 is clipped from 75 below the top with a height of 25, so it grows upwards.
    const float left = m_Fill->GetX() - m_Fill->GetAnchorX();
    const float top = m_Fill->GetY() - m_Fill->GetAnchorY();
    const float width = m_Fill->GetWidth();
    const float height = m_Fill->GetHeight();
    if (IsHorizontal())
        m_Fill->SetClipRect(left, top, width * progress, height);
    else
        m_Fill->SetClipRect(left, top + height * (1.0f - progress), width, height * progress);
}

void FillProgressBar::SetFillImage(const std::string& name, const std::string& section)
{
    SetPartImage(*m_Fill, name, section);
}

CursorProgressBar::CursorProgressBar()
    : m_Cursor(AddPart())
{
    UpdateBar();
}

CursorProgressBar::~CursorProgressBar() = default;

void CursorProgressBar::UpdateBar()
{
    if (!m_Cursor)
        return;
    // The maximum may lie below the minimum, which reverses the movement: from 200 to 100,
    // progress 0.25 gives 175. Only the coordinate along the bar is written; the other keeps its
    // value.
    const float position = m_Min + GetClampedProgress() * (m_Max - m_Min);
    if (IsHorizontal())
        m_Cursor->SetX(position);
    else
        m_Cursor->SetY(position);
}

void CursorProgressBar::SetCursorImage(const std::string& name, const std::string& section)
{
    SetPartImage(*m_Cursor, name, section);
}

void CursorProgressBar::SetMin(float minimum)
{
    if (minimum == m_Min)
        return;
    m_Min = minimum;
    UpdateBar();
}

void CursorProgressBar::SetMax(float maximum)
{
    if (maximum == m_Max)
        return;
    m_Max = maximum;
    UpdateBar();
}

// There is no UpdateBar override here, so progress moves the cursor only and the counter must be
// placed through GetCounter.
CounterCursorProgressBar::CounterCursorProgressBar()
    : m_Counter(AddPart())
{
}

CounterCursorProgressBar::~CounterCursorProgressBar() = default;

void CounterCursorProgressBar::SetCounterImage(const std::string& name, const std::string& section)
{
    SetPartImage(*m_Counter, name, section);
}
