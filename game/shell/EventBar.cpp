/*
 * Runs an event panel whose curtain slides and whose outputs fade through queued modifiers. The
 * raised, lowered and moving flags change when a move starts and again in the end step queued
 * behind it. Changing an amount recomputes the time bar's strip and the output text, and a new
 * text refits the description beside it. Curtain moves are refused until the bar is active, and
 * the animated way out ends in DeActivate.
 */
#include "game/shell/EventBar.h"

#include "engine/gui/Label.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

const char* const kSection = "scenegame";
const char* const kCurtainImage = "GUI_CURTAIN";
const char* const kTimeBarImage = "GUI_TIME_BAR";
const char* const kFont = "INGAME_FONT_GUIBAR";
const char* const kCurtainTimeKey = "CURTAIN_RAISE_LOWER_TIME";
const char* const kOutputFadeTimeKey = "EVENT_BAR_OUTPUT_FADE_TIME";
const char* const kActiveThresholdKey = "EVENT_BAR_ACTIVE_THRESHOLD";

constexpr uint32_t kDescriptionColor = 0xB8F2FF;
constexpr uint32_t kOutputColor = 0xFFFFFF;
// Between the description and the output beside it.
constexpr float kCaptionGap = 4.0f;
// A description that needs more room is drawn smaller, in steps of a
// twentieth down to half its size.
constexpr int32_t kCaptionScaleSteps = 10;
constexpr float kCaptionScaleStep = 0.05f;

Qor2::Label* MakeLabel(float x, float y, float width, Qor2::eAnchorPoint anchor, uint32_t rgb)
{
    auto* label = new Qor2::Label(x, y, width, 40.0f, Qor2::LABEL_WRAP_WORDWRAP, FindFont(kFont, kSection));
    label->SetAnchorPointType(anchor);
    Qor2::Color color;
    color.SetRGBKeepAlpha(rgb);
    label->SetColorRGB(color);
    return label;
}

} // namespace

EventBar::EventBar(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::GameNode(node)
    , m_Subject(new Qor2::Sprite(kCurtainX, kCurtainY, FindImage(kCurtainImage, kSection)))
    , m_Curtain(new Qor2::Sprite(kCurtainX, kCurtainY, FindImage(kCurtainImage, kSection)))
    , m_TimeBar(new Qor2::Sprite(1.0f, 34.0f, FindImage(kTimeBarImage, kSection)))
    , m_DescriptionLabel(MakeLabel(0.0f, 12.0f, 100.0f, Qor2::ANCHOR_TOPLEFT, kDescriptionColor))
    , m_OutputLabel(MakeLabel(101.0f, 12.0f, 60.0f, Qor2::ANCHOR_TOPRIGHT, kOutputColor))
{
    // The curtain vanishes under the top edge of its own frame as it rises.
    m_Curtain->SetClipRect(kCurtainX, kCurtainY, static_cast<float>(m_Curtain->GetImageWidth()),
        static_cast<float>(m_Curtain->GetImageHeight()));
    m_TimeBar->SetName("PROGRESS_BAR");
    m_OutputLabel->SetAlignH(Qor2::LABEL_ALIGN_RIGHT);
    // LayOutCaption scales this label; with the pivot in the top left corner it shrinks without
    // leaving its place.
    m_DescriptionLabel->SetPivotPointType(Qor2::ANCHOR_TOPLEFT);
    AddChild(m_Subject.Get());
    AddChild(m_Curtain.Get());
    AddChild(m_TimeBar.Get());
    AddChild(m_DescriptionLabel.Get());
    AddChild(m_OutputLabel.Get());
    // Taken before the first move, since RaiseCurtain and LowerCurtain measure what is left of a
    // move against it.
    m_CurtainRestY = m_Curtain->GetY();
    // Comes last because it works on the finished sprites and labels. Its Reset also replaces the
    // declared target of 10 with 1.
    DeActivate();
}

EventBar::~EventBar() = default;

std::array<Qor2::Sprite*, 3> EventBar::GetOutputs() const
{
    return { m_DescriptionLabel.Get(), m_OutputLabel.Get(), m_TimeBar.Get() };
}

// The curtain's modifiers go before the flags are set, or an end step still queued could change
// them afterwards. m_Active is left alone, so a bar in use stays in use.
void EventBar::Reset()
{
    m_Curtain->RemoveModifiers();
    for (Qor2::Sprite* output : GetOutputs())
        output->RemoveModifiers();
    m_Raised = false;
    m_Moving = false;
    m_Lowered = true;
    m_Curtain->SetPosition(kCurtainX, kCurtainY);
    m_Progress = 0.0f;
    m_ShowTotal = true;
    m_ShowProgress = true;
    m_TargetAmount = 1.0f;
    m_StartAmount = 0.0f;
    UpdateProgressBar();
}

void EventBar::DeActivate()
{
    Reset();
    m_DescriptionLabel->SetText(Qor2::UTF8String());
    m_OutputLabel->SetText(Qor2::UTF8String());
    LayOutCaption();
    SetOutputAlpha(0.0f);
    // Cleared after SetOutputAlpha, which can set it.
    m_Active = false;
}

void EventBar::AnimateToActive()
{
    // Set at once and not after the fade, so the curtain can be raised straight away.
    m_Active = true;
    FadeOutputAlphaTo(1.0f);
}

// The curtain, the outputs and the bar itself each have their own modifiers. m_Active stays true
// until OnFadedOut, because LowerCurtain refuses to work on an inactive bar.
void EventBar::AnimateToDeactive()
{
    // m_Moving is not touched here, so a curtain caught in a move is still lowered from where it
    // stands.
    m_Curtain->RemoveModifiers();
    LowerCurtain();
    // The outputs fade over the curtain's time, not their own fade time, so that one delay covers
    // both.
    const int32_t time = GetConstantInteger(kCurtainTimeKey);
    for (Qor2::Sprite* output : GetOutputs())
        AppendModifier(*output, new Qor2::ModifierAlpha(0.0f, time));
    // Holds back the function below until the fades have had their time; calling DeActivate now
    // would remove them and put the curtain down at once.
    AppendModifier(*this, new Qor2::ModifierDelay(time), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*this, new Qor2::ModifierFunction("EventBar deactivation", this, &EventBar::OnFadedOut));
}

float EventBar::GetCurtainHeight() const
{
    return static_cast<float>(m_Curtain->GetImageHeight());
}

bool EventBar::RaiseCurtain()
{
    const float height = GetCurtainHeight();
    // The height check also protects MoveCurtain, which divides by the height.
    if (!m_Active || m_Raised || height <= 0.0f)
        return false;
    // From rest the whole height; during a move what is left of it.
    float distance = height;
    if (m_Moving) {
        // This drops the end step of the old move too, which would otherwise report that the
        // curtain had arrived at the wrong end.
        m_Curtain->RemoveModifiers();
        // With a height of 100 and rest at -1, a curtain caught at -41 has 100 + (-41 + 1) = 60
        // left. It ends at -101, just as a full raise does.
        distance = height + (m_Curtain->GetY() - m_CurtainRestY);
    }
    // During a move both m_Raised and m_Lowered are false; the end step sets the one that was
    // reached.
    m_Lowered = false;
    m_Moving = true;
    MoveCurtain(-distance, &EventBar::OnRaised);
    return true;
}

bool EventBar::LowerCurtain()
{
    const float height = GetCurtainHeight();
    if (!m_Active || m_Lowered || height <= 0.0f)
        return false;
    // Here distance is the curtain's offset from rest, negative when it is up, and is negated for
    // the way down. Not lowered and not moving means fully raised, hence the whole height.
    float distance = -height;
    if (m_Moving) {
        m_Curtain->RemoveModifiers();
        // For a curtain 100 high caught at -41 with rest at -1 this is -40, so it moves down by
        // 40.
        distance = m_Curtain->GetY() - m_CurtainRestY;
    }
    m_Raised = false;
    m_Moving = true;
    MoveCurtain(-distance, &EventBar::OnLowered);
    return true;
}

void EventBar::MoveCurtain(float distance, int32_t (*onEnd)(void*, void*))
{
    // A shorter way takes proportionally less time, which keeps the pace: 25 of a height of 100
    // with a full time of 1000 takes 250.
    const float share = std::fabs(distance / GetCurtainHeight());
    const auto time = static_cast<int32_t>(static_cast<float>(GetConstantInteger(kCurtainTimeKey)) * share);
    // Blocking, so that the end step queued next waits until the curtain has arrived.
    AppendModifier(*m_Curtain, new Qor2::ModifierLocationLine(time, 0.0f, distance, true, Qor2::EASING_EASE_IN_OUT),
        Qor2::MODIFIER_BLOCKING);
    AppendModifier(*m_Curtain, new Qor2::ModifierFunction("EventBar curtain", this, onEnd));
}

int32_t EventBar::OnRaised(void* target, void*)
{
    // The pointer is read as a BaseObject before the cast down, because EventBar has several bases
    // and its own address may differ from that part's.
    auto* bar = static_cast<EventBar*>(static_cast<Qor2::BaseObject*>(target));
    bar->m_Moving = false;
    bar->m_Raised = true;
    return 0;
}

int32_t EventBar::OnLowered(void* target, void*)
{
    auto* bar = static_cast<EventBar*>(static_cast<Qor2::BaseObject*>(target));
    bar->m_Moving = false;
    bar->m_Lowered = true;
    return 0;
}

int32_t EventBar::OnFadedOut(void* target, void*)
{
    static_cast<EventBar*>(static_cast<Qor2::BaseObject*>(target))->DeActivate();
    return 0;
}

void EventBar::IncrementProgress(float amount)
{
    // Zero is applied last, so it wins over a negative target. With a target of 10, a progress of
    // 8 plus 5 stops at 10. SetProgress, in contrast, stores what it is given.
    m_Progress = std::max(0.0f, std::min(m_Progress + amount, m_TargetAmount));
    UpdateProgressBar();
    UpdateOutputLabel();
}

void EventBar::SetOutputAlpha(float alpha)
{
    for (Qor2::Sprite* output : GetOutputs())
        output->SetAlpha(alpha);
    // This only ever switches the bar on; a low alpha leaves m_Active as it was.
    if (GetConstantFloat(kActiveThresholdKey) < alpha)
        m_Active = true;
}

float EventBar::GetOutputAlpha() const
{
    // SetOutputAlpha and the fades give the three outputs the same alpha, so one of them is enough
    // to read.
    return m_OutputLabel->GetAlpha();
}

void EventBar::FadeOutputAlphaTo(float alpha)
{
    const int32_t time = GetConstantInteger(kOutputFadeTimeKey);
    for (Qor2::Sprite* output : GetOutputs())
        AppendModifier(*output, new Qor2::ModifierAlpha(alpha, time));
}

void EventBar::SetDescriptionText(const std::string& text)
{
    m_DescriptionLabel->SetText(text);
    LayOutCaption();
}

void EventBar::SetSubjectImage(const std::string& name, const std::string& section)
{
    m_Subject->SetResourceImage(FindImage(name, section));
}

void EventBar::SetProgressBarImage(const std::string& name, const std::string& section)
{
    m_TimeBar->SetResourceImage(FindImage(name, section));
    // The strip is a share of the picture's width, which may differ with the new image.
    UpdateProgressBar();
}

void EventBar::SetStartAmount(float amount)
{
    m_StartAmount = amount;
    UpdateProgressBar();
    UpdateOutputLabel();
}

void EventBar::SetTargetAmount(float amount)
{
    m_TargetAmount = amount;
    UpdateProgressBar();
    UpdateOutputLabel();
}

void EventBar::SetProgress(float progress)
{
    m_Progress = progress;
    UpdateProgressBar();
    UpdateOutputLabel();
}

void EventBar::UpdateProgressBar()
{
    // A target of zero counts as 1 to avoid dividing by it; a progress of 1 or more then fills the
    // bar.
    const float target = m_TargetAmount == 0.0f ? 1.0f : m_TargetAmount;
    const float width = m_TimeBar->GetWidth();
    // The stored amounts may lie outside 0..target; the strip never leaves
    // its picture.
    const float shown = std::max(0.0f, std::min(width * m_Progress / target, width));
    // The picture is cut off at the right, not squeezed: at a width of 200, progress 3 of 10 shows
    // the first 60.
    m_TimeBar->SetClipRect(m_TimeBar->GetX(), m_TimeBar->GetY(), shown, kTimeBarHeight);
}

std::string EventBar::FormatAmount(float amount) const
{
    // Large enough for the longest float: sign, 39 digits, point, two decimals and the terminator
    // take 44 characters.
    char text[64];
    if (m_IntegerOutput) {
        // Kept inside the integer range, so the truncation is defined.
        const double low = std::numeric_limits<int32_t>::min();
        const double high = std::numeric_limits<int32_t>::max();
        // Done in double because a float cannot hold 2147483647 and would round it up out of
        // range. NaN is caught first, as clamp would let it through. An amount of 7.9 is written
        // as 7.
        const double kept = std::isnan(amount) ? 0.0 : std::clamp(static_cast<double>(amount), low, high);
        std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(kept));
    } else {
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(amount));
    }
    return text;
}

void EventBar::UpdateOutputLabel()
{
    std::string text;
    // The total takes precedence, as in "3/10"; m_ShowProgress counts only without it. With both
    // off the text is empty and the description gains the room.
    if (m_ShowTotal)
        text = FormatAmount(m_Progress) + "/" + FormatAmount(m_TargetAmount);
    else if (m_ShowProgress)
        text = FormatAmount(m_Progress);
    m_OutputLabel->SetText(text);
    LayOutCaption();
}

void EventBar::LayOutCaption()
{
    // The description keeps to the room left of the output and above the
    // time bar; words that need more are drawn smaller.
    const float outputWidth = m_OutputLabel->GetText().IsEmpty() ? 0.0f : m_OutputLabel->GetTextWidth();
    // With the output at x 101, its text 30 wide and the description at 0, 101 - 30 - 4 = 67
    // remain. The lower bound of 1 keeps the box from vanishing or turning negative.
    const float width = std::max(m_OutputLabel->GetX() - outputWidth - kCaptionGap - m_DescriptionLabel->GetX(), 1.0f);
    const float height = std::max(m_TimeBar->GetY() - m_DescriptionLabel->GetY(), 1.0f);
    float scale = 1.0f;
    for (int32_t step = 0; step <= kCaptionScaleSteps; ++step) {
        scale = 1.0f - static_cast<float>(step) * kCaptionScaleStep;
        // The box grows as the scale shrinks, so that the words wrap anew yet cover the same room
        // once drawn: 67 at scale 0.5 wraps at 134. If no step fits, the last and smallest scale
        // stays.
        m_DescriptionLabel->SetBoxWidth(width / scale);
        m_DescriptionLabel->SetBoxHeight(height / scale);
        if (m_DescriptionLabel->GetTextWidth() * scale <= width
            && m_DescriptionLabel->GetTextHeight() * scale <= height)
            break;
    }
    m_DescriptionLabel->SetScale(scale);
}

Qor2::BaseObject* EventBar::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new EventBar(node);
}
