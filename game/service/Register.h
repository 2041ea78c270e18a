#pragma once
#include "game/world/B2Object.h"

#include <cstdint>

// The cash register: a click sends the heroine there, and her register work
// collects every payment that waits, with a bonus when several groups pay
// at once. One per level.
class Register : public B2Object {
public:
    explicit Register(const boost::shared_ptr<Qor2::PropertyNode>& node);

    // A click plays the till and, unless the register is already selected,
    // queues the register work for whoever takes unowned work.
    bool OnClick() override;

    // The length of the register work ("REGISTER_WORK_TIME").
    int32_t GetWorkTime() const { return m_WorkTime; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    int32_t m_WorkTime;
};
