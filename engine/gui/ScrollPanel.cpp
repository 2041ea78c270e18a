/*
 * Shows a part of a larger content sprite and shifts that sprite to scroll. Components go into the
 * content and widen its measured extent; SetWidth and SetHeight place the bars, size the content
 * to the larger of extent and view, and set the clip. A bar's change handler passes its value to
 * ScrollX or ScrollY, which turn the fraction into a negative content position. The wheel takes
 * the same path by invoking a bar's step button.
 */
#include "engine/gui/ScrollPanel.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Slider.h"

#include <algorithm>

namespace Qor2 {

ScrollPanel::ScrollPanel(const boost::shared_ptr<PropertyNode>& node)
    : Sprite(node)
    , m_Content(new Sprite(0.0f, 0.0f, 0.0f, 0.0f))
{
    m_Clickable = true;
    m_ChildInput = true;
    m_Modal = false;
    SetParent(m_Content.Get(), this);
    m_Content->SetName("Scroll Area");
    if (node)
        ReadProperties(*node);
    // A maximum of 0 on the bar's own axis is taken as a track that has not been laid out, and one
    // is derived from the bar's size.
    if (m_VScrollBar && m_VScrollBar->GetMaxPos().y == 0.0f)
        m_VScrollBar->InitTrack();
    if (m_HScrollBar && m_HScrollBar->GetMaxPos().x == 0.0f)
        m_HScrollBar->InitTrack();
    // The sizes read earlier were applied before the bars existed. Setting them again enforces the
    // bars' minimum size, places the bars and takes their thickness off the view.
    SetWidth(GetWidth());
    SetHeight(GetHeight());
}

ScrollPanel::~ScrollPanel() = default;

void ScrollPanel::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("width"))
        SetWidth(node.GetProperty("width")->GetFloat());
    if (node.HasProperty("height"))
        SetHeight(node.GetProperty("height")->GetFloat());
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (const boost::shared_ptr<PropertyVector> components = node.GetPropertyVector("components")) {
        // Without a factory the loop does not run and the panel stays empty.
        for (int32_t i = 0; factory && i < components->GetCount(); ++i) {
            BaseObject* object = factory->Create(components->GetItemNode(i));
            if (GameNode* component = dynamic_cast<GameNode*>(object)) {
                AddComponent(component);
            } else if (object) {
                DebugPrintf("Scroll panel %s: component %d is not a node and is dropped.\n", GetName().c_str(), i);
                // An object that is no node cannot be given a parent, so it is freed here.
                delete object;
            }
        }
    }
    if (node.HasProperty("scrollbar_horizontal"))
        m_HScrollBar = CreateScrollBar(node.GetPropertyNode("scrollbar_horizontal"), true);
    if (node.HasProperty("scrollbar_vertical"))
        m_VScrollBar = CreateScrollBar(node.GetPropertyNode("scrollbar_vertical"), false);
}

SmartPtr<Slider> ScrollPanel::CreateScrollBar(const boost::shared_ptr<PropertyNode>& node, bool horizontal)
{
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (!factory || !node)
        return nullptr;
    BaseObject* object = factory->Create(node);
    Slider* bar = dynamic_cast<Slider*>(object);
    if (!bar) {
        DebugPrintf(
            "Error: scroll bar %s of type %s is not a slider\n", node->GetName().c_str(), node->GetTypeName().c_str());
        delete object;
        return nullptr;
    }
    SetParent(bar, this);
    // The panel is registered as the target, which the handlers cast back without a check.
    bar->SetMethod(this, horizontal ? OnHScroll : OnVScroll);
    // The decrement button stands before the track's start.
    if (const Button* decrement = bar->GetDecButton()) {
        // The slider lays this button out on the far side of its own origin, so the bar moves
        // along by the button's size to make room. A bar at x 0 with a button 20 wide ends up at x
        // 20.
        if (horizontal)
            bar->SetX(bar->GetX() + decrement->GetWidth());
        else
            bar->SetY(bar->GetY() + decrement->GetHeight());
    }
    return bar;
}

void ScrollPanel::AddComponent(GameNode* component)
{
    if (!component)
        return;
    SetParent(component, m_Content.Get());
    const Sprite* sprite = dynamic_cast<const Sprite*>(component);
    if (!sprite)
        return;
    // The far edge in content coordinates: a sprite at x 50 with anchor 10 and width 100 reaches
    // 140. It is measured here, when the component is added, so moving or resizing the sprite
    // later does not update the extent.
    m_ComponentsWidth = std::max(m_ComponentsWidth, sprite->GetX() - sprite->GetAnchorX() + sprite->GetWidth());
    m_ComponentsHeight = std::max(m_ComponentsHeight, sprite->GetY() - sprite->GetAnchorY() + sprite->GetHeight());
    if (m_ComponentsWidth > m_Content->GetWidth())
        m_Content->SetWidth(m_ComponentsWidth);
    if (m_ComponentsHeight > m_Content->GetHeight())
        m_Content->SetHeight(m_ComponentsHeight);
}

float ScrollPanel::GetViewWidth() const
{
    // The vertical bar takes its width from the view; the horizontal bar takes its height in
    // GetViewHeight.
    return GetWidth() - (m_VScrollBar ? m_VScrollBar->GetWidth() : 0.0f);
}

float ScrollPanel::GetViewHeight() const
{
    return GetHeight() - (m_HScrollBar ? m_HScrollBar->GetHeight() : 0.0f);
}

void ScrollPanel::SetWidth(float width)
{
    // The total width includes the step buttons, so a narrower request is raised until bar and
    // buttons fit.
    if (m_HScrollBar)
        width = std::max(width, m_HScrollBar->GetTotalWidth());
    if (m_VScrollBar) {
        width = std::max(width, m_VScrollBar->GetWidth());
        m_VScrollBar->SetX(width - m_VScrollBar->GetWidth());
    }
    // The new size must be in place before the next steps, because GetViewWidth reads it. With
    // width 300, a vertical bar 20 wide and components reaching 500, the bar sits at 280, the view
    // is 280 and the content 500.
    SetSize(width, GetHeight());
    // Measured from the components, not from the content's last size: a view
    // narrowed by a bar added later must not leave a strip to scroll.
    m_Content->SetWidth(std::max(m_ComponentsWidth, GetViewWidth()));
    UpdateView();
}

void ScrollPanel::SetHeight(float height)
{
    if (m_VScrollBar)
        height = std::max(height, m_VScrollBar->GetTotalHeight());
    if (m_HScrollBar) {
        height = std::max(height, m_HScrollBar->GetHeight());
        m_HScrollBar->SetY(height - m_HScrollBar->GetHeight());
    }
    SetSize(GetWidth(), height);
    m_Content->SetHeight(std::max(m_ComponentsHeight, GetViewHeight()));
    UpdateView();
}

void ScrollPanel::UpdateView()
{
    // In the panel's coordinates: the view stays put while the content moves.
    m_Content->SetClipRect(0.0f, 0.0f, GetViewWidth(), GetViewHeight());
}

void ScrollPanel::ScrollX(float fraction)
{
    // With content 500 wide in a view of 280 the overflow is 220, so a fraction of 0.5 puts the
    // content at x -110. Content that fits stays at 0.
    const float overflow = m_Content->GetWidth() - GetViewWidth();
    m_Content->SetX(overflow > 0.0f ? -(overflow * fraction) : 0.0f);
    if (m_HScrollBar) {
        // Keeps the bar in step when the scroll did not come from it. The value is the fraction
        // itself, so the bar's range has to run from 0 to 1 to cover the whole overflow.
        m_HScrollBar->SetValue(fraction);
        m_HScrollBar->UpdateKnob();
    }
}

void ScrollPanel::ScrollY(float fraction)
{
    const float overflow = m_Content->GetHeight() - GetViewHeight();
    m_Content->SetY(overflow > 0.0f ? -(overflow * fraction) : 0.0f);
    if (m_VScrollBar) {
        m_VScrollBar->SetValue(fraction);
        m_VScrollBar->UpdateKnob();
    }
}

int32_t ScrollPanel::OnHScroll(void* target, void* sender)
{
    // Both casts are unchecked: the target must be the panel registered in CreateScrollBar and the
    // sender the slider, which passes itself when it invokes its handler.
    static_cast<ScrollPanel*>(target)->ScrollX(static_cast<Slider*>(sender)->GetValue());
    return 0;
}

int32_t ScrollPanel::OnVScroll(void* target, void* sender)
{
    static_cast<ScrollPanel*>(target)->ScrollY(static_cast<Slider*>(sender)->GetValue());
    return 0;
}

bool ScrollPanel::StepBar(Slider* bar, bool forward)
{
    if (!bar)
        return false;
    // Forward means towards the start, hence the decrement button.
    Button* step = forward ? bar->GetDecButton() : bar->GetIncButton();
    if (!step)
        return false;
    // Runs the button's handler as a click would: Slider::Decrement or Increment changes the value
    // by a tenth of the range, and the slider then calls OnHScroll or OnVScroll. With an overflow
    // of 220 and a range of 0 to 1, one step moves the content by 22.
    step->InvokeIfSet(this);
    return true;
}

bool ScrollPanel::OnMouseWheel(const ScrollMessageData* data)
{
    if (!data)
        return false;
    // Turned away from the user: back towards the start.
    const bool forward = data->IsUpward();
    // The vertical bar gets the step when the horizontal bar is absent or lacks the needed button.
    // A horizontal bar already at its end still counts as stepped.
    return StepBar(m_HScrollBar.Get(), forward) || StepBar(m_VScrollBar.Get(), forward);
}

BaseObject* ScrollPanel::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new ScrollPanel(node);
}

} // namespace Qor2
