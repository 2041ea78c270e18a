#pragma once
#include "game/world/B2Object.h"

#include <cstdint>

namespace Qor2 {
class Sprite;
}

// The telephone: while a call waits it rings and shows its effect; a click
// sends the heroine there, and when her telephone work starts on a ringing
// telephone she hangs up. A click while it is silent sends her for nothing.
// One per level.
class Telephone : public B2Object {
public:
    explicit Telephone(const boost::shared_ptr<Qor2::PropertyNode>& node);

    // Every click queues telephone work, also while the telephone is
    // selected.
    bool OnClick() override;

    // A call comes in: the effect shows and the ring loops (script "ring").
    void Ring();
    // The call is taken: the effect goes, the heroine's overhead too, and
    // the ring stops.
    void HangUp();

    bool IsRinging() const { return m_Ringing; }
    // The length of the telephone work ("TELEPHONE_WORK_TIME").
    int32_t GetWorkTime() const { return m_WorkTime; }
    Qor2::Sprite* GetEffect() const { return m_Effect; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    bool m_Ringing = false;
    int32_t m_WorkTime;
    Qor2::Sprite* m_Effect = nullptr;
};
