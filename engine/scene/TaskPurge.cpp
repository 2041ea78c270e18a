#include "engine/scene/TaskPurge.h"

#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {

TaskPurge::TaskPurge(GameNode* root, AnimTree* animations)
    : m_Root(root)
    , m_Animations(animations)
{
}

TaskPurge::~TaskPurge() = default;

void TaskPurge::Update(int32_t)
{
    // Most frames neither mark a node obsolete nor add one, and a walk of
    // every node would find nothing.
    const uint64_t changes = GameNode::GetObsoleteChanges();
    if (m_Root && changes != m_WalkedAt) {
        m_WalkedAt = changes;
        PurgeTree(m_Root.Get());
    }
    if (m_Animations)
        m_Animations->Purge(m_Animations.Get());
}

void TaskPurge::PurgeTree(GameNode* node)
{
    for (GameNode* child = node->GetFirstChild(); child;) {
        GameNode* next = child->GetNextSibling();
        PurgeTree(child);
        child = next;
    }
    if (!node->IsObsolete() || !node->GetParent())
        return;
    // The parent's reference passes to us and is dropped.
    node->RemoveFromParent();
    node->Release();
}

} // namespace Qor2
