#pragma once
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"

#include <cstdint>

// A deferred call of one step of a scene's chain, placed in the modifier list
// of a node the scene owns: the call happens when the list reaches it. The
// scene outlives its nodes, so the step is skipped only when the node is gone
// (its modifiers are cut loose then).
template <class Owner> class ModifierStep : public Qor2::Modifier {
public:
    using Step = void (Owner::*)();

    ModifierStep(Owner* owner, Step step)
        : m_Owner(owner)
        , m_Step(step)
    {
    }

    void Finish() override
    {
        if (HasFinishedBit())
            return;
        SetFinishedBit();
        if (m_Owner && m_Step && GetClient())
            (m_Owner->*m_Step)();
    }

    void Update(int32_t) override { Finish(); }

private:
    Owner* m_Owner;
    Step m_Step;
};

// Appends a deferred step to the node's own list; answers the modifier.
template <class Owner>
Qor2::Modifier* AppendStep(
    Qor2::GameNode& node, Owner* owner, typename ModifierStep<Owner>::Step step, uint32_t options = 0)
{
    auto* modifier = new ModifierStep<Owner>(owner, step);
    modifier->SetOptions(modifier->GetOptions() | options);
    node.AddModifier(modifier, true);
    return modifier;
}
