#pragma once
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"

#include <cstdint>

// Appends a modifier to the end of a node's own list with the given options
// (blocking, remove client); answers the modifier.
inline Qor2::Modifier* AppendModifier(Qor2::GameNode& node, Qor2::Modifier* modifier, uint32_t options = 0)
{
    modifier->SetOptions(modifier->GetOptions() | options);
    node.AddModifier(modifier, true);
    return modifier;
}
