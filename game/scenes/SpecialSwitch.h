#pragma once
#include "engine/core/Factory.h"
#include "engine/gui/Switch.h"

#include <boost/shared_ptr.hpp>

// A day of the map's calendar: a switch that answers only inside a 30 x 30
// square (borders excluded) 10 pixels in from its origin, whatever its
// picture, and whose second click on the checked day starts that day. The
// object factory's type "SpecialSwitch".
class SpecialSwitch : public Qor2::Switch {
public:
    explicit SpecialSwitch(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~SpecialSwitch() override;

    // x and y on the screen.
    bool IsInside(float x, float y) const override;
    // A release on the checked day that was pressed on it starts the day
    // through the calendar's handler, the map screen (when the handlers lead
    // elsewhere it does nothing); any other release is the switch's own.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;

    static constexpr float kHitInset = 10.0f;
    static constexpr float kHitSize = 30.0f;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };
};
