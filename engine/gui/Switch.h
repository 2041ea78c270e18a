#pragma once
#include "engine/core/QorVector.h"
#include "engine/gui/Button.h"

namespace Qor2 {

class Switch;

// Every switch alive, in the order they were made; groups are found by
// scanning it.
extern QorVector<Switch*> g_SwitchList;

// A button with a checked state: a check box on its own, or one of a radio
// group (switches of the same group id) of which at most one is checked.
class Switch : public Button {
public:
    enum : int32_t { StateChecked = 8 };
    static constexpr int32_t kNoGroup = -1;

    // The button's keys, then "groupid", "checked", "onsound", "offsound".
    // The object factory's type "Switch".
    explicit Switch(const boost::shared_ptr<PropertyNode>& node);
    ~Switch() override;

    // The switch's own area, or that of its hit area node.
    bool IsInside(float x, float y) const override;
    // Checked frames follow the unchecked ones in the picture.
    void UpdateState() override;
    // Six frames (no disabled look) or eight and more.
    bool HasEnoughFrames(int32_t count) const override;
    // Checking a member of a group unchecks the others, quietly.
    virtual void SetChecked(bool checked);

    // A release that completes a press toggles the switch (a checked member
    // of a group stays checked), runs the handler and plays "on" or "off".
    bool OnMouseUp(const MouseMessageData* data) override;

    void ReadProperties(const PropertyNode& node);

    bool IsChecked() const { return HasState(StateChecked); }
    int32_t GetGroupId() const { return m_GroupId; }
    void SetGroupId(int32_t groupId) { m_GroupId = groupId; }
    // A node (say the caption beside a check box) whose area counts too.
    void SetHitArea(GameNode* area) { m_HitArea = area; }
    GameNode* GetHitArea() const { return m_HitArea.Get(); }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    int32_t m_GroupId = kNoGroup;
    SmartPtr<GameNode> m_HitArea;
};

} // namespace Qor2
