#pragma once
#include "engine/core/RefCount.h"
#include "engine/core/Task.h"

#include <cstdint>

namespace Qor2 {

class AnimTree;
class GameNode;

// After the frame's update and drawing: releases the nodes marked obsolete
// and drops the finished and cancelled animations.
class TaskPurge : public iTask {
public:
    // Either root may be null.
    TaskPurge(GameNode* root, AnimTree* animations);
    ~TaskPurge() override;

    void Update(int32_t elapsedMs) override;

    // Purges the children first, then unlinks the node when it is obsolete
    // and releases its parent's reference. A node someone else still holds
    // survives, detached and no longer obsolete.
    static void PurgeTree(GameNode* node);

private:
    static constexpr uint64_t kNeverWalked = ~uint64_t(0);

    SmartPtr<GameNode> m_Root;
    // GameNode::GetObsoleteChanges when the tree was last walked.
    uint64_t m_WalkedAt = kNeverWalked;
    SmartPtr<AnimTree> m_Animations;
};

} // namespace Qor2
