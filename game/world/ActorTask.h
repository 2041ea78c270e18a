#pragma once
#include "game/world/B2Task.h"

class ActorTarget;

// Work done on a target: the target decides when it may start, may end it
// itself, and completes it; a countdown set by the target ends it too.
class ActorTask : public TimedTask {
public:
    explicit ActorTask(ActorTarget* target, const std::string& type = "ActorTask");

    bool Start() override;
    // The countdown and the target's own test both run; either ends the work.
    bool Update(int32_t elapsedMs) override;
    void Complete() override;
    bool OnClick() override;
    GridNode* GetWorkNode() const override;
    // The target's sprite, for every hook but the refusal (a product's task
    // gives its product to that one too).
    std::optional<ScriptArgument> GetHookTarget(TaskHook hook) const override;

    ActorTarget* GetTarget() const { return m_Target; }

private:
    ActorTarget* m_Target;
};
