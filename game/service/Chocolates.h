#pragma once
#include "game/scriptkit/CheckedRef.h"
#include "game/world/B2Object.h"

#include <cstdint>

class B2Person;

// A plate of treats that speeds the heroine up: a click sends her there, she
// eats one and walks faster for a while. The plate's frames show the treats
// eaten (frame 0 full); with the last one gone it can no longer be clicked.
class Chocolates : public B2Object {
public:
    // The plate "APP_CHOCOTREATSPLATE" holds one treat fewer than it has
    // frames.
    explicit Chocolates(const boost::shared_ptr<Qor2::PropertyNode>& node);

    // Counts the speed-up down; at its end the one it sped up walks at her
    // usual speed again.
    void OnTick(int32_t elapsedMs) override;
    // Unless selected: selects the plate and queues work on it for whoever
    // takes unowned work.
    bool OnClick() override;
    // The worker eats a treat, unless a speed-up still runs.
    bool OnWorkStart(ActorTask* task) override;

    // Script "isAvailable".
    bool IsAvailable() const { return m_TreatsLeft > 0; }
    int32_t GetTreatsLeft() const { return m_TreatsLeft; }
    int32_t GetBoostLeft() const { return m_BoostLeft; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void EndBoost();

    int32_t m_TreatsLeft = 0;
    int32_t m_BoostLeft = 0;
    CheckedRef<B2Person> m_Boosted;
};
