#pragma once
// Finding nodes of a type in a scene tree, for tests that look at what a
// scene or a day's script made.
#include "engine/scene/GameNode.h"

#include <vector>

namespace NodeSearch {

// The first node of the type under the node that the test keeps, depth first.
template <class T, class Keep> T* FindFirst(Qor2::GameNode& node, Keep keep)
{
    for (Qor2::GameNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
        if (auto* found = dynamic_cast<T*>(child); found && keep(*found))
            return found;
        if (T* inside = FindFirst<T>(*child, keep))
            return inside;
    }
    return nullptr;
}

// The first node of the type under the node, depth first.
template <class T> T* FindFirst(Qor2::GameNode& node)
{
    return FindFirst<T>(node, [](const T&) { return true; });
}

// Every node of the type under the node that the test keeps.
template <class T, class Keep> void FindAll(Qor2::GameNode& node, std::vector<const T*>& found, Keep keep)
{
    for (Qor2::GameNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
        if (const auto* one = dynamic_cast<const T*>(child); one && keep(*one))
            found.push_back(one);
        FindAll(*child, found, keep);
    }
}

} // namespace NodeSearch
