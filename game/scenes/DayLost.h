#pragma once
#include "engine/core/Factory.h"
#include "game/scenes/DayPanel.h"

#include <cstdint>

// The map screen's panel after a lost career day (blueprint "DAY_LOST"):
// the title drops in, the money, target and expert-target lines and the
// lost-day text fade in, the money counts up, and at its end both marks
// (crosses, or the expert stamp of an earlier play) come up as the panel
// calls back. The object factory's type "DayLost".
class DayLost : public DayPanel {
public:
    explicit DayLost(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~DayLost() override;

    void SetInfo(const EndLevelInfo& info) override;
    void StartAnimation() override;

    static int32_t OnMoneyCounted(void* panel, void* ticker);

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };
};
