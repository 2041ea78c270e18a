#include "engine/scene/TaskTickUpdate.h"

#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"

namespace Qor2 {
namespace {

// Numbers the update walks, so that a node can tell whether this one has
// visited it.
uint64_t g_UpdateWalks = 0;

} // namespace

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
    VisitTree(node, elapsedMs, ++g_UpdateWalks);
}

void TaskTickUpdate::VisitTree(GameNode* node, int32_t elapsedMs, uint64_t walk)
{
    node->m_UpdateWalk = walk;
    node->Tick(elapsedMs);
    // Each child is held while it is visited and its next sibling is read:
    // game code may detach and drop it during its own tick. A child may
    // also move itself among its siblings (a game sprite keeps them sorted
    // by y) or to another parent; its next sibling then no longer leads to
    // the ones not yet visited, so the list is gone through again from the
    // start, past those visited already.
    SmartPtr<GameNode> child = node->GetFirstChild();
    while (child) {
        if (child->m_UpdateWalk == walk || child->IsSuspended() || child->IsObsolete()) {
            child = child->GetNextSibling();
            continue;
        }
        const GameNode* const nextBefore = child->GetNextSibling();
        VisitTree(child.Get(), elapsedMs, walk);
        const bool inPlace = child->GetParent() == node && child->GetNextSibling() == nextBefore;
        child = inPlace ? child->GetNextSibling() : node->GetFirstChild();
    }
}

} // namespace Qor2
