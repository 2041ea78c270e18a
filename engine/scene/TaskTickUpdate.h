#pragma once
#include "engine/core/RefCount.h"
#include "engine/core/Task.h"

#include <cstdint>

namespace Qor2 {

class AnimTree;
class GameNode;

// The frame's update: every node's tick, parents before children in list
// order, then one step of the animation tree.
class TaskTickUpdate : public iTask {
public:
    // Either root may be null.
    TaskTickUpdate(GameNode* root, AnimTree* animations);
    ~TaskTickUpdate() override;

    void Update(int32_t elapsedMs) override;

    // Ticks the node, then visits its children that are neither suspended
    // nor obsolete. A child's next sibling is read after its visit, so a
    // child appended meanwhile is visited in the same frame. No node is
    // ticked twice in one walk, and a child that moves or leaves during its
    // tick leaves none of its siblings unvisited.
    static void UpdateTree(GameNode* node, int32_t elapsedMs);

private:
    static void VisitTree(GameNode* node, int32_t elapsedMs, uint64_t walk);

    SmartPtr<GameNode> m_Root;
    SmartPtr<AnimTree> m_Animations;
};

} // namespace Qor2
