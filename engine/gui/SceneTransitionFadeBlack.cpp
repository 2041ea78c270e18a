/*
 * Covers the window with a coloured rectangle whose alpha rises to 1, holds it there while
 * sections load, and lowers it again over the incoming scene. OnEntered starts the darkening, the
 * OnDark function moves the phase on, and Update then decides when to call StartFadeIn. The phase
 * is the shared state that keeps these steps in order, and the optional loading label is driven
 * during the dark phase.
 */
#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Color.h"
#include "engine/gui/Label.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/gui/SceneTransition.h"
#include "platform/Clock.h"

namespace Qor2 {
namespace {

// The shape the transition fills with its colour.
constexpr int32_t kDrawModeFilledRectangle = 1;

// Changes the phase and nothing more; the next Update that sees PHASE_DARK does the waiting and
// the swap.
int32_t OnDark(void* target, void*)
{
    if (auto* transition = dynamic_cast<SceneTransitionFadeBlack*>(static_cast<BaseObject*>(target)))
        transition->SetPhase(SceneTransitionFadeBlack::PHASE_DARK);
    return 0;
}

} // namespace

SceneTransitionFadeBlack::SceneTransitionFadeBlack(const boost::shared_ptr<PropertyNode>& node)
    : SceneTransition(node, GetApplicationSceneManager())
{
    // The default colour goes in before the properties so that a "color" key can replace it.
    SetColorRGB(Color(1.0f, 0.0f, 0.0f, 0.0f));
    if (node)
        ApplyProperties(node);
    // Comes after the properties, so the rectangle starts transparent whatever colour they set.
    SetAlpha(0.0f);
    float width = 0.0f;
    float height = 0.0f;
    GetWindowSize(width, height);
    if (width > 0.0f && height > 0.0f)
        SetSize(width, height);
    SetDrawMode(kDrawModeFilledRectangle);
}

SceneTransitionFadeBlack::~SceneTransitionFadeBlack() = default;

void SceneTransitionFadeBlack::ApplyProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (node->HasProperty("color")) {
        Color color;
        color.SetARGB(static_cast<uint32_t>(StringToInt(node->GetPropertyString("color"))));
        SetColorRGB(color);
    }
    if (node->HasProperty("time"))
        m_Time = StringToInt(node->GetPropertyString("time"));
    if (node->HasProperty("wait"))
        m_Wait = node->GetPropertyBool("wait");
    if (node->HasProperty("showdelay"))
        m_ShowDelay = StringToInt(node->GetPropertyString("showdelay"));
    if (node->HasProperty("showtime"))
        m_ShowTime = StringToInt(node->GetPropertyString("showtime"));
}

void SceneTransitionFadeBlack::OnEntered()
{
    SceneTransition::OnEntered();
    auto* darken = new ModifierAlpha(0.0f, 1.0f, m_Time);
    darken->SetClient(this);
    AddAnimation(darken);
    AddAnimation(new ModifierFunction("Dark", static_cast<GameNode*>(this), OnDark), darken);
    if (Scene* outgoing = GetOutgoingScene())
        outgoing->SetVisible(true);
    // The label is optional. Its original text is kept because the dots are appended to that text
    // afresh, not to what the label shows at the moment.
    m_LoadingLabel = dynamic_cast<Label*>(FindChild(kLoadingLabelName, true));
    if (m_LoadingLabel) {
        m_LoadingLabel->SetAlpha(0.0f);
        m_LabelText = m_LoadingLabel->GetText().GetString();
        GameNode::SetParent(m_LoadingLabel, this);
    }
}

void SceneTransitionFadeBlack::Update(int32_t elapsedMs)
{
    SceneTransition::Update(elapsedMs);
    if (m_Phase == PHASE_DARKENING) {
        // Shown again on each update of this phase, so the scene stays visible under the growing
        // colour.
        if (Scene* outgoing = GetOutgoingScene())
            outgoing->SetVisible(true);
        return;
    }
    if (m_Phase != PHASE_DARK)
        return;
    if (m_LoadingLabel)
        UpdateLoadingLabel(elapsedMs);
    if (m_Wait && !IsLoadQueueDone()) {
        // Leaves the loader thread the processor while nothing moves.
        Platform::SleepMilliseconds(kLoadingSleepMs);
        return;
    }
    // Brightens at once when there is no label or its delay is still running; once the delay is
    // used up, the label gets its full show time so it does not just flash. With the defaults and
    // 100 ms updates, loading that ends after 600 ms leaves a delay of 400 and brightens
    // immediately, while loading that ends after 1200 ms waits until the 25th dark update.
    if (!m_LoadingLabel || m_ShowDelay > 0 || m_ShowTime < 1) {
        // Leaving PHASE_DARK first keeps later updates from starting the fade again.
        m_Phase = PHASE_BRIGHTENING;
        StartFadeIn();
    }
}

void SceneTransitionFadeBlack::UpdateLoadingLabel(int32_t elapsedMs)
{
    if (m_ShowDelay >= 0) {
        m_ShowDelay -= elapsedMs;
        if (m_ShowDelay < 0) {
            m_LoadingLabel->AddModifier(new ModifierAlpha(0.0f, 1.0f, kLabelFadeMs), true);
            m_LoadingLabel->SetText(m_LabelText);
        }
    }
    if (m_ShowDelay < 0) {
        m_ShowTime -= elapsedMs;
        // The dot time wraps at 1200 ms, giving no dots to three: 700 ms shows two dots, and 1250
        // ms wraps to 50 and shows none.
        m_DotsTime = (m_DotsTime + elapsedMs) % (4 * kDotStepMs);
        m_LoadingLabel->SetText(m_LabelText + std::string(static_cast<size_t>(m_DotsTime / kDotStepMs), '.'));
    }
}

void SceneTransitionFadeBlack::StartFadeIn()
{
    // The swap happens while the colour still covers the window, so the change itself is not seen.
    SwapScenes();
    auto* brighten = new ModifierAlpha(1.0f, 0.0f, m_Time);
    brighten->SetClient(this);
    AddAnimation(brighten);
    AddAnimation(new ModifierFunction("Complete", static_cast<GameNode*>(this), CompleteCallback), brighten);
    if (Scene* outgoing = GetOutgoingScene())
        outgoing->SetVisible(false);
    if (Scene* incoming = GetIncomingScene())
        incoming->SetVisible(true);
    // Starts from the label's present alpha, since its own fade-in may not have finished.
    if (m_LoadingLabel)
        m_LoadingLabel->AddModifier(new ModifierAlpha(m_LoadingLabel->GetAlpha(), 0.0f, m_Time), true);
}

BaseObject* SceneTransitionFadeBlack::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new SceneTransitionFadeBlack(node);
}

} // namespace Qor2
