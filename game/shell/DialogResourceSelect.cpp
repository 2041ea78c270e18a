/*
 * Enlarges the picture near the mouse, names it in a label and hands it to a callback on a press.
 * OnMouseMove walks the scroll panel's content, rescales the pictures and records the near one in
 * m_Hovered; OnMouseDown only reads that record, so a press picks what the last move found. The
 * callback has to be set beforehand, or a press just closes the dialog.
 */
#include "game/shell/DialogResourceSelect.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollPanel.h"

#include <cmath>

namespace {

// A scale that differs by no more than this is left alone.
constexpr float kScaleTolerance = 0.001f;

} // namespace

DialogResourceSelect::DialogResourceSelect(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    m_ScrollPanel = dynamic_cast<Qor2::ScrollPanel*>(FindChild("SCROLLPANEL", true));
    m_ResourceLabel = dynamic_cast<Qor2::Label*>(FindChild("LABEL_RESOURCE", true));
    if (!m_ScrollPanel || !m_ResourceLabel)
        Qor2::DebugPrintf("Dialog %s: no SCROLLPANEL or LABEL_RESOURCE.\n", GetName().c_str());
}

void DialogResourceSelect::SetPickCallback(void* target, PickFunction function)
{
    m_PickTarget = target;
    m_PickFunction = function;
}

bool DialogResourceSelect::IsNear(const Qor2::Sprite& picture, float x, float y)
{
    const Qor2::Point_t<float> at = picture.GetScreenPosition();
    return std::fabs(x - at.x) <= kNearDistance && std::fabs(y - at.y) <= kNearDistance;
}

bool DialogResourceSelect::OnMouseMove(const Qor2::MouseMessageData* data)
{
    // Cleared before the early return, so a move without data or content leaves nothing to pick.
    m_Hovered = nullptr;
    Qor2::Sprite* content = m_ScrollPanel ? m_ScrollPanel->GetContent() : nullptr;
    if (!data || !content)
        return false;
    bool changed = false;
    for (Qor2::GameNode* child = content->GetFirstChild(); child; child = child->GetNextSibling()) {
        auto* picture = dynamic_cast<Qor2::Sprite*>(child);
        const float width = picture ? picture->GetWidth() : 0.0f;
        // A picture without width has no scale to show it at.
        if (!picture || width <= 0.0f)
            continue;
        const bool near = IsNear(*picture, data->x, data->y);
        // There is no break: when several pictures are near, each is enlarged and the last in
        // child order becomes the pick.
        if (near)
            m_Hovered = picture;
        // For a width of 160 the scale is 40 / 160 = 0.25, or 80 / 160 = 0.5 when near. The one
        // factor serves both axes and so keeps the proportions.
        const float scale = (near ? kHoveredWidth : kPictureWidth) / width;
        if (std::fabs(picture->GetScaleX() - scale) > kScaleTolerance) {
            picture->SetScaleX(scale);
            picture->SetScaleY(scale);
            changed = true;
        }
    }
    // The label is rewritten only when some picture changed size, not on every move.
    if (changed && m_ResourceLabel) {
        std::string text = "Section: " + m_SectionName;
        if (m_Hovered)
            text += "     Resource: " + m_Hovered->GetName();
        m_ResourceLabel->SetText(text);
    }
    return false;
}

bool DialogResourceSelect::OnMouseDown(const Qor2::MouseMessageData*)
{
    // The pick is reported before the close, while the dialog is still open.
    if (m_Hovered && m_PickFunction)
        m_PickFunction(m_PickTarget, m_Hovered);
    CloseSelf(static_cast<Qor2::GameNode*>(this), nullptr);
    return false;
}

bool DialogResourceSelect::OnRightUp(const Qor2::MouseMessageData*)
{
    CloseSelf(static_cast<Qor2::GameNode*>(this), nullptr);
    return false;
}

Qor2::BaseObject* DialogResourceSelect::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogResourceSelect(node, Qor2::GetApplicationSceneManager());
}
