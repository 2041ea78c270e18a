/*
 * Adds a checked state to a button and keeps radio groups exclusive. Each switch enters a global
 * list when constructed and leaves it when destroyed; SetChecked scans that list for members of
 * the same group. Properties and mouse releases both change the state through SetChecked, and
 * UpdateState turns it into a shift of the picture's frame.
 */
#include "engine/gui/Switch.h"

#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/WindowMessages.h"

namespace Qor2 {

// Holds plain pointers without ownership, so the destructor must take each switch out.
QorVector<Switch*> g_SwitchList;

Switch::Switch(const boost::shared_ptr<PropertyNode>& node)
    : Button(node)
{
    if (node)
        ReadProperties(*node);
    g_SwitchList.PushBack(this);
}

Switch::~Switch()
{
    m_HitArea = nullptr;
    for (int32_t i = 0; i < g_SwitchList.Size(); ++i) {
        if (g_SwitchList[i] == this) {
            g_SwitchList.EraseAt(i);
            break;
        }
    }
}

void Switch::ReadProperties(const PropertyNode& node)
{
    // Must be read before "checked": SetChecked needs the group id to uncheck the other members.
    // Of several members made with "checked" set, the last one made stays checked.
    if (node.HasProperty("groupid"))
        m_GroupId = node.GetProperty("groupid")->GetNumberValue();
    if (node.HasProperty("checked"))
        SetChecked(node.GetPropertyBool("checked"));
    if (node.HasProperty("onsound"))
        SetSound("on", node.GetPropertyString("onsound"));
    if (node.HasProperty("offsound"))
        SetSound("off", node.GetPropertyString("offsound"));
}

void Switch::SetChecked(bool checked)
{
    // Also skips the group scan when nothing changes. Unchecking never enters the scan, so the
    // calls below go no further than one level.
    if (checked == IsChecked())
        return;
    if (checked && m_GroupId != kNoGroup) {
        // A copy: unchecking never adds or removes switches, but a subclass
        // may do more than that.
        const QorVector<Switch*> switches = g_SwitchList;
        for (Switch* other : switches) {
            if (other != this && other->m_GroupId == m_GroupId)
                other->SetChecked(false);
        }
    }
    SetStateFlag(StateChecked, checked);
}

bool Switch::IsInside(float x, float y) const
{
    if (m_HitArea && m_HitArea->IsInside(x, y))
        return true;
    return Button::IsInside(x, y);
}

bool Switch::HasEnoughFrames(int32_t count) const
{
    // Three looks unchecked and three checked, or four of each; seven frames fit neither layout.
    return count == 6 || count >= 8;
}

void Switch::UpdateState()
{
    Button::UpdateState();
    if (!IsChecked())
        return;
    const boost::shared_ptr<Image> image = GetResourceImage();
    // The checked frames start at 3 in a six-frame picture and at 4 otherwise, so frame 1 becomes
    // 4 or 5.
    const int32_t skip = image && image->GetFrameCount() == 6 ? 0 : 1;
    // A six-frame picture has no checked disabled look: the last frame stands
    // in for it rather than nothing at all.
    SetCurrentFrame(LimitFrame(GetCurrentFrame() + 3 + skip));
}

bool Switch::OnMouseUp(const MouseMessageData* data)
{
    if (!data)
        return false;
    bool consumed = false;
    // Releasing outside cancels the press: nothing toggles and no handler runs.
    if (!IsInside(data->x, data->y)) {
        SetStateFlag(StateOver, false);
    } else if (!IsEnabled()) {
        PlaySound("disabled");
        SetStateFlag(StateOver, true);
    } else if (!HasState(StatePressed)) {
        SetStateFlag(StateOver, true);
    } else {
        consumed = true;
        SetStateFlag(StateOver, false);
        // A checked group member still consumes the release but neither runs the handler nor plays
        // a sound.
        if (m_GroupId == kNoGroup || !IsChecked()) {
            SetChecked(!IsChecked());
            // Runs after the change so the handler sees the new state. The sound is chosen
            // afterwards, from the state the handler leaves.
            Click();
            if (IsChecked())
                PlaySound("on");
            else if (m_GroupId == kNoGroup)
                PlaySound("off");
        }
    }
    // Cleared last, since the branches above test it to tell a completed press from a release that
    // began elsewhere.
    SetStateFlag(StatePressed, false);
    return consumed;
}

BaseObject* Switch::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new Switch(node);
}

} // namespace Qor2
