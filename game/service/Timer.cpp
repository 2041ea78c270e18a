/*
 * Shows a progress value as a picture with a moving handle, in one of two modes. SetMode picks the
 * picture and has ShowHandle replace the handle; SetProgress then turns or slides it. A rebuilt
 * handle stands at its start until progress is fed again.
 */
#include "game/service/Timer.h"

#include "game/shell/ResourceLookup.h"

namespace {

constexpr const char* kSection = "ingame";
constexpr float kFullTurn = 6.2831855f;
// The bar's handle stays this far inside either end.
constexpr float kBarInset = 2.0f;

} // namespace

Timer::Timer()
    : Qor2::Sprite(0.0f, 0.0f, boost::shared_ptr<Qor2::Image>())
{
    SetMode(kCircle, false);
}

Timer::Timer(const Timer& other)
    : Qor2::Sprite(other)
    , m_Progress(other.m_Progress)
{
    SetMode(other.m_Mode, false);
}

Timer::~Timer() = default;

void Timer::SetMode(const std::string& mode, bool force)
{
    // m_Mode is still empty in a new timer, so the constructors' unforced calls get past this test
    // and build the handle.
    if (!force && mode == m_Mode)
        return;
    if (mode == kCircle) {
        SetResourceImage(FindImage(m_CircleImage, kSection));
        SetAnchorPointType(Qor2::ANCHOR_TOPLEFT);
        ShowHandle("TIMER_CIRCLE_HANDLE", Qor2::ANCHOR_CENTER, GetWidth() / 2.0f, GetHeight() / 2.0f);
    } else if (mode == kBar) {
        SetResourceImage(FindImage(m_BarImage, kSection));
        SetAnchorPointType(Qor2::ANCHOR_TOPLEFT);
        ShowHandle("TIMER_BAR_HANDLE", Qor2::ANCHOR_TOPLEFT, 0.0f, 0.0f);
    } else {
        return;
    }
    m_Mode = mode;
}

void Timer::ShowHandle(const std::string& image, Qor2::eAnchorPoint anchor, float x, float y)
{
    RemoveAllChildren();
    m_Handle = new Qor2::Sprite(x, y, FindImage(image, kSection));
    m_Handle->SetAnchorPointType(anchor);
    Qor2::GameNode::SetParent(m_Handle, this);
}

void Timer::SetProgress(float progress)
{
    // Progress 0.25 turns the dial by about 1.57 radians; on a bar 54 wide, 0.5 puts the handle at
    // (54 - 4) * 0.5 + 2 = 27.
    if (m_Handle && m_Mode == kCircle)
        m_Handle->SetRotation(progress * kFullTurn);
    else if (m_Handle && m_Mode == kBar)
        m_Handle->SetX((GetWidth() - 2.0f * kBarInset) * progress + kBarInset);
    m_Progress = progress;
}

void Timer::SetCircleImage(const std::string& name)
{
    if (name.empty())
        return;
    m_CircleImage = name;
    // Forced, because a timer already in circle mode would otherwise return early and keep its old
    // picture.
    SetMode(kCircle, true);
}

void Timer::SetBarImage(const std::string& name)
{
    if (name.empty())
        return;
    m_BarImage = name;
    SetMode(kBar, true);
}
