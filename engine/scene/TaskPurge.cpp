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
    if (m_Root)
        PurgeTree(m_Root.Get());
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
