#include "game/world/DialogHint.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/gui/Button.h"
#include "engine/gui/DialogPainter.h"
#include "engine/gui/Label.h"
#include "engine/gui/Switch.h"
#include "game/shell/DayInPlay.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/world/HintManager.h"

#include <iterator>

namespace {

// A once-only hint loses the switch's row.
constexpr float kSwitchRowHeight = 10.0f;
// The screen's middle: a point left of or above it gets the dialog right of
// or below it.
constexpr float kMiddleX = 400.0f;
constexpr float kMiddleY = 300.0f;

struct ArrowCorner {
    int32_t index;
    const char* image;
};

// The frame's corners by the painter's piece index, each with the picture
// whose arrow points out of it.
constexpr ArrowCorner kArrowCorners[] = { { Qor2::DialogPainter::kTopLeft, "BORDER_HINT_TOP_LEFT_ARROW" },
    { Qor2::DialogPainter::kTopRight, "BORDER_HINT_TOP_RIGHT_ARROW" },
    { Qor2::DialogPainter::kBottomLeft, "BORDER_HINT_BOT_LEFT_ARROW" },
    { Qor2::DialogPainter::kBottomRight, "BORDER_HINT_BOT_RIGHT_ARROW" } };

} // namespace

DialogHint::DialogHint(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    // The hint manager and OK play the hint's own sounds.
    SetPlaySounds(false);
    m_Switch = FindComponent<Qor2::Switch>("SWITCH");
    m_OkButton = FindComponent<Qor2::Button>("BUTTON_OK");
    m_TextLabel = FindComponent<Qor2::Label>("LABEL_TEXT");
    m_HeaderLabel = FindComponent<Qor2::Label>("LABEL_HEADER");
    m_DontShowLabel = FindComponent<Qor2::Label>("LABEL_DONT_SHOW");
    if (m_Switch)
        m_Switch->SetChecked(true);
    if (m_OkButton)
        m_OkButton->SetMethod(static_cast<Qor2::GameNode*>(this), &DialogHint::OnOk);
}

DialogHint::~DialogHint() = default;

bool DialogHint::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    return centred;
}

void DialogHint::SetHeader(const std::string& text)
{
    if (m_HeaderLabel)
        m_HeaderLabel->SetText(text);
}

float DialogHint::OffsetFromBottom(const Qor2::GameNode* component) const
{
    return component ? GetHeight() - component->GetY() : 0.0f;
}

void DialogHint::MoveToBottomOffset(Qor2::GameNode* component, float offset)
{
    if (component)
        component->SetY(GetHeight() - offset);
}

void DialogHint::SetText(const std::string& text)
{
    if (!m_TextLabel)
        return;
    m_TextLabel->SetText(text);
    m_OkBottomOffset = OffsetFromBottom(m_OkButton);
    m_SwitchBottomOffset = OffsetFromBottom(m_Switch);
    m_LabelBottomOffset = OffsetFromBottom(m_DontShowLabel);
    SetHeight(GetHeight() + m_TextLabel->GetHeight());
    MoveToBottomOffset(m_OkButton, m_OkBottomOffset);
    MoveToBottomOffset(m_Switch, m_SwitchBottomOffset);
    MoveToBottomOffset(m_DontShowLabel, m_LabelBottomOffset);
}

void DialogHint::HideDontShowSwitch()
{
    m_SwitchHidden = true;
    SetHeight(GetHeight() - kSwitchRowHeight);
    MoveToBottomOffset(m_OkButton, m_OkBottomOffset);
    if (m_Switch) {
        m_Switch->SetEnabled(false);
        m_Switch->SetVisible(false);
    }
    if (m_DontShowLabel)
        m_DontShowLabel->SetVisible(false);
}

void DialogHint::PointArrowAt(float x, float y)
{
    if (x <= -1.0f && y <= -1.0f) {
        ShowArrowCorner(-1);
        SetAutoCenter(true);
        return;
    }
    SetAutoCenter(false);
    const float k = GetConstantFloat("HINT_DIALOG_ARROW_OFFSET");
    const bool left = x < kMiddleX;
    const bool top = y < kMiddleY;
    ShowArrowCorner(top ? (left ? Qor2::DialogPainter::kTopLeft : Qor2::DialogPainter::kTopRight)
                        : (left ? Qor2::DialogPainter::kBottomLeft : Qor2::DialogPainter::kBottomRight));
    SetPosition(left ? x - k : x - GetWidth() + k, top ? y - k : y - GetHeight() + k);
}

void DialogHint::ShowArrowCorner(int32_t corner)
{
    // Nothing to take back while no arrow was ever drawn.
    if (corner < 0 && m_PlainCorners.empty())
        return;
    const boost::shared_ptr<Qor2::AbstractPainter>& painter = GetPainter();
    if (!painter) {
        Qor2::DebugPrintf("Dialog %s: no painter to draw the arrow with.\n", GetName().c_str());
        return;
    }
    // The plain corners as the definition gave them, so that pointing
    // again moves the arrow rather than adding a second one.
    if (m_PlainCorners.empty()) {
        for (const ArrowCorner& arrow : kArrowCorners)
            m_PlainCorners.push_back(
                arrow.index < painter->GetImageNameCount() ? painter->GetImageName(arrow.index) : std::string());
    }
    for (size_t i = 0; i < std::size(kArrowCorners); ++i) {
        const ArrowCorner& arrow = kArrowCorners[i];
        painter->SetImageName(arrow.index, arrow.index == corner ? arrow.image : m_PlainCorners[i]);
    }
    // The painter fetches its pictures once; a changed name needs a new fetch.
    painter->SetImagesLoaded(false);
    painter->LoadImages();
    painter->SetDirty(true);
}

int32_t DialogHint::OnOk(void* dialog, void*)
{
    auto* self = dynamic_cast<DialogHint*>(FromTarget(dialog));
    if (!self)
        return 0;
    if (BrunchleyPlayer* player = GetCurrentPlayer()) {
        if (self->m_SwitchHidden)
            player->SetNeverShowHint(self->m_HintId);
        else if (self->m_Switch && self->m_Switch->IsChecked())
            player->SetDontShowHint(self->m_HintId);
    }
    PlayGameSound("SOUND_HINT_CLOSE", kDefaultSection);
    self->SetMethod(static_cast<Qor2::GameNode*>(self), &DialogHint::OnClosed);
    self->FadeOutAndClose();
    return 0;
}

int32_t DialogHint::OnClosed(void* dialog, void*)
{
    auto* self = dynamic_cast<DialogHint*>(FromTarget(dialog));
    if (!self)
        return 0;
    if (DayInPlay* scene = GetDayInPlay())
        scene->OnHintClosed(self);
    // The next waiting hint opens once this one is gone from its scene.
    if (g_HintManager)
        g_HintManager->OpenNextHint();
    return 0;
}

Qor2::BaseObject* DialogHint::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogHint(node, Qor2::GetApplicationSceneManager());
}
