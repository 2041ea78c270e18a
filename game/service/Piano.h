#pragma once
#include "game/service/Decoration.h"

// The piano with its player: once bought, a pianist sits at it, the head
// bobbing and tilting now and then as if to the music. No click, no effect
// on the guests.
class Piano : public Decoration {
public:
    explicit Piano(const boost::shared_ptr<Qor2::PropertyNode>& node);

    // Filed as bought: the player's body, then the swinging head over it.
    void OnAdded() override;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };
};
