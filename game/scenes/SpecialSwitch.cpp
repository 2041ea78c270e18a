/*
 * Turns a release on a calendar day that is already checked into the start of that day. The
 * switch's handler target is taken as the calendar, and the calendar's own handler target as the
 * map, with a check at both hops. A release that does not qualify goes to the base switch
 * unchanged.
 */
#include "game/scenes/SpecialSwitch.h"

#include "engine/graphics/WindowMessages.h"
#include "game/scenes/Calender.h"
#include "game/scenes/SceneInterstitial.h"

namespace {

// The handler's target as a live node of that kind; null for anything else.
template <class T> T* TargetAs(const Qor2::iGuiMethod& handler)
{
    void* target = handler.GetTarget();
    // The liveness check must come before the cast: dynamic_cast reads the object, which a
    // destroyed node no longer has.
    if (!target || !Qor2::GameNode::IsLiveNode(target))
        return nullptr;
    return dynamic_cast<T*>(static_cast<Qor2::GameNode*>(target));
}

} // namespace

SpecialSwitch::SpecialSwitch(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::Switch(node)
{
}

SpecialSwitch::~SpecialSwitch() = default;

bool SpecialSwitch::IsInside(float x, float y) const
{
    const Qor2::Point_t<float> origin = LocalToScreen(0.0f, 0.0f);
    // With an origin at x = 100, 110 and 140 miss while 110.5 and 139.5 hit.
    return origin.x + kHitInset < x && x < origin.x + kHitInset + kHitSize && origin.y + kHitInset < y
        && y < origin.y + kHitInset + kHitSize;
}

bool SpecialSwitch::OnMouseUp(const Qor2::MouseMessageData* data)
{
    if (!data || !IsEnabled() || !HasState(StatePressed) || !IsChecked() || !IsInside(data->x, data->y))
        return Qor2::Switch::OnMouseUp(data);
    Calender* calender = TargetAs<Calender>(*this);
    SceneInterstitial* map = calender ? TargetAs<SceneInterstitial>(*calender) : nullptr;
    if (!map) {
        SetStateFlag(StatePressed, false);
        return true;
    }
    map->SetEndLevelInfo(nullptr);
    SceneInterstitial::OnStart(static_cast<Qor2::GameNode*>(map), this);
    // This path skips the base handler, so it clears the flags itself; disabling the switch makes
    // the IsEnabled test refuse another start.
    SetStateFlag(StateOver, false);
    SetStateFlag(StatePressed, false);
    SetEnabled(false);
    return true;
}

Qor2::BaseObject* SpecialSwitch::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SpecialSwitch(node);
}
