#pragma once
#include "game/world/B2Object.h"

#include <cstdint>

// The take-away counter: counter customers queue in front of it and are
// served there. For every counter group whose order is complete a paper bag
// stands on the counter above the group's queue until the group has paid.
class Counter : public B2Object {
public:
    // Shows the counter's own picture; the bags stand 67 pixels above its
    // anchor, 52 in restaurant 4.
    explicit Counter(const boost::shared_ptr<Qor2::PropertyNode>& node);

    // A bag (the counter's picture name + "_BAG") above the waiting line of
    // that index: the day's lines spread evenly over the counter's width
    // less 45 pixels at each end; a second bag of a line stands on the first.
    void PlaceBag(int32_t queueIndex);
    // Every bag fades out over 850 ms and goes, sparkling.
    void RemoveBags();

    float GetBagY() const { return m_BagY; }
    // Script "setYPos".
    void SetYPos(float y) { m_BagY = y; }
    Qor2::GameNode* GetBagNode() const { return m_BagNode; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    Qor2::GameNode* m_BagNode = nullptr;
    float m_BagY;
};
