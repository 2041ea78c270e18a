#pragma once
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"
#include "engine/scene/ModifierMethodParam.h"

#include <cstdint>

// Appends a modifier to the end of a node's own list with the given options
// (blocking, remove client); answers the modifier.
inline Qor2::Modifier* AppendModifier(Qor2::GameNode& node, Qor2::Modifier* modifier, uint32_t options = 0)
{
    modifier->SetOptions(modifier->GetOptions() | options);
    node.AddModifier(modifier, true);
    return modifier;
}

// A target's operation and the target, for a modifier that calls it.
template <class Target> struct BoundCall {
    Target* target;
    void (Target::*operation)();
};

// Calls the target's operation when the client's chain reaches it. The
// client is the node whose list holds the modifier; once that node is gone
// nothing is called, so the target must live at least as long as the client
// (the client itself, or a child the target holds).
template <class Target>
Qor2::Modifier* NewCallModifier(Qor2::GameNode* client, Target* target, void (Target::*operation)())
{
    using Call = Qor2::ModifierMethodParam<Qor2::GameNode, BoundCall<Target>>;
    return Call::Create(client, BoundCall<Target> { target, operation },
        [](Qor2::GameNode&, BoundCall<Target> call) { (call.target->*call.operation)(); });
}
