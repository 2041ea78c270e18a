#include "engine/scene/TaskTickUpdate.h"

#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {

TaskTickUpdate::TaskTickUpdate(GameNode* root, AnimTree* animations)
    : m_Root(root)
    , m_Animations(animations)
{
}

TaskTickUpdate::~TaskTickUpdate() = default;

void TaskTickUpdate::Update(int32_t elapsedMs)
{
    if (m_Root && !m_Root->IsSuspended())
        UpdateTree(m_Root.Get(), elapsedMs);
    if (m_Animations && !m_Animations->IsPaused())
        m_Animations->Update(m_Animations.Get(), elapsedMs);
}

void TaskTickUpdate::UpdateTree(GameNode* node, int32_t elapsedMs)
{
    node->Tick(elapsedMs);
    // Each child is held while it is visited and its next sibling is read:
    // game code may detach and drop it during its own tick.
    for (SmartPtr<GameNode> child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!child->IsSuspended() && !child->IsObsolete())
            UpdateTree(child.Get(), elapsedMs);
    }
}

} // namespace Qor2
