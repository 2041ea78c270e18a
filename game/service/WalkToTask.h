#pragma once
#include "game/world/B2Task.h"

#include <cstdint>
#include <vector>

class GridNode;

// Walks its owner person node by node along the grid's path to a target
// cell. The sprite glides between cell centres, faces its next step and
// plays "WALK"; leaving a stairs cell takes twice the step time, and a
// person that starts on an entry or exit fades in. With stop-when-tasks-
// wait the walk ends on the last cell reached as soon as the walker has
// work waiting. A walk has no work node, so it never asks for a walk.
class WalkToTask : public B2Task {
public:
    WalkToTask(GridNode* target, bool stopWhenTasksWait);

    bool Start() override;
    bool Update(int32_t elapsedMs) override;
    void Complete() override;

    GridNode* GetTarget() const { return m_Target; }
    GridNode* GetNextNode() const { return m_NextNode; }
    int32_t GetStepTime() const { return m_StepTime; }
    bool IsStopWhenTasksWait() const { return m_StopWhenTasksWait; }

    // The fade-in of a person stepping in from an entry or exit.
    static constexpr int32_t kFadeInMs = 150;

private:
    void UpdateFacing();

    GridNode* m_Target;
    GridNode* m_NextNode = nullptr;
    int32_t m_Elapsed = 0;
    int32_t m_StepTime = 1;
    bool m_StopWhenTasksWait;
    std::vector<GridNode*> m_Path;
    int32_t m_StepIndex = 0;
};
