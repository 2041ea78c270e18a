/*
 * Runs a tree of modifiers linked by first-child and next-sibling pointers. In one Update siblings
 * advance side by side, while children wait until their parent has its finished bit. Purge is a
 * separate pass that drops cancelled steps together with the children still under them, and
 * replaces a finished step by its children. The tree holds a reference on a modifier that has a
 * parent, taken in DetachAnimation and kept when the modifier moves. Frame stamps hold back steps
 * added while a walk is under way.
 */
#include "engine/scene/AnimTree.h"

#include "engine/core/Application.h"
#include "engine/core/LuaRef.h"
#include "engine/core/LuaState.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/scene/GameNode.h"

#include <lua.hpp>

#include <vector>

namespace Qor2 {
namespace {

// The modifier after m in a pre-order walk that never leaves start's subtree.
Modifier* NextInWalk(Modifier* m, Modifier* start)
{
    // The children of m are not looked at; a caller that wants them steps down first. Climbing
    // stops at start, so start's own siblings are not visited.
    while (m && m != start) {
        if (m->GetNextSibling())
            return m->GetNextSibling();
        m = m->GetParent();
    }
    return nullptr;
}

} // namespace

ModifierContainer::ModifierContainer(const std::string& name, bool removeWhenEmpty)
    : m_RemoveWhenEmpty(removeWhenEmpty)
{
    SetName(name);
    // With the bit set, Update does not run the container itself but goes straight to its
    // children.
    SetFinishedBit();
}

void ModifierContainer::SetCancelled(bool cancelled)
{
    Modifier::SetCancelled(cancelled);
    // Only cancelling spreads; clearing the flag leaves the descendants cancelled.
    if (cancelled)
        CancelDescendants();
}

void ModifierContainer::Start()
{
}

bool ModifierContainer::IsFinished() const
{
    // Purge handles children first, so a container that loses its last child goes in the same
    // pass.
    return m_RemoveWhenEmpty && !GetFirstChild();
}

void ModifierContainer::Update(int32_t)
{
}

void ModifierContainer::CancelDescendants()
{
    for (Modifier* m = GetFirstChild(); m;) {
        m->m_Cancelled = true;
        m = m->m_FirstChild ? m->m_FirstChild : NextInWalk(m, this);
    }
}

std::string ModifierContainer::ToStringList() const
{
    std::string text = Modifier::ToStringList();
    if (m_RemoveWhenEmpty)
        text += "Remove when empty";
    return text;
}

AnimTree::AnimTree(const boost::shared_ptr<LuaState>& state)
    : ModifierContainer("Animation Tree", false)
{
    m_InTree = true;
    lua_State* raw = state ? state->Raw() : nullptr;
    if (!raw)
        return;
    LuaStackGuard guard(state);
    lua_getglobal(raw, "kora");
    // An existing table is kept with whatever else it holds; any other value under that name is
    // replaced.
    if (!lua_istable(raw, -1)) {
        lua_pop(raw, 1);
        lua_newtable(raw);
        // lua_setglobal pops one copy; the other stays for the lua_setfield below.
        lua_pushvalue(raw, -1);
        lua_setglobal(raw, "kora");
    }
    lua_pushcfunction(raw, ScriptCompleteAnimations);
    lua_setfield(raw, -2, "completeAnimations");
}

AnimTree* AnimTree::Get()
{
    return AppAnimTree();
}

bool AnimTree::IsFinished() const
{
    return false;
}

void AnimTree::AddChildAnimation(Modifier* modifier, Modifier* parent)
{
    if (!modifier || !parent || modifier == parent) {
        DebugPrintf("AnimTree::AddChildAnimation: no modifier or no parent; nothing is added.\n");
        return;
    }
    // Update skips steps stamped with its own frame number. A step added during frame 10 is
    // stamped 10 and waits; the next Update counts to 11 and runs it.
    modifier->m_FrameStamp = m_FrameNumber;
    DetachAnimation(modifier);
    LinkAsLastChild(modifier, parent);
    if (modifier->m_Client)
        modifier->m_Client->RegisterAnimation(modifier);
}

void AnimTree::AddNextAnimation(Modifier* modifier, GameNode* client, Modifier* previous)
{
    if (!modifier || !previous || !previous->m_Parent || modifier == previous) {
        DebugPrintf("AnimTree::AddNextAnimation: no modifier or no step in the tree to follow; nothing is added.\n");
        return;
    }
    modifier->SetClient(client);
    modifier->m_FrameStamp = m_FrameNumber;
    if (previous->m_NextSibling == modifier)
        return;
    DetachAnimation(modifier);
    // The new step becomes a sibling right after previous, so it runs alongside it and does not
    // wait for it to finish.
    modifier->m_Parent = previous->m_Parent;
    modifier->m_NextSibling = previous->m_NextSibling;
    previous->m_NextSibling = modifier;
    if (modifier->m_Client)
        modifier->m_Client->RegisterAnimation(modifier);
}

void AnimTree::DetachAnimation(Modifier* modifier)
{
    modifier->m_InTree = true;
    // The tree counts every modifier that has a place under a parent.
    if (!modifier->m_Parent) {
        modifier->AddRef();
        return;
    }
    // A modifier that already had a parent keeps the tree's reference through the move, so it gets
    // no second one.
    CutFromParent(modifier);
    LeaveClient(modifier);
}

Modifier* AnimTree::UnlinkAnimation(Modifier* modifier, bool alsoFromClient)
{
    Modifier* parent = modifier->m_Parent;
    Modifier* next = modifier->m_NextSibling;
    Modifier* first = modifier->m_FirstChild;
    Modifier* replacement = nullptr;
    if (parent) {
        Modifier* last = nullptr;
        // The children take the modifier's place in order: with siblings A, M, B and children X, Y
        // under M, the parent ends up with A, X, Y, B, and X is returned.
        for (Modifier* child = first; child; child = child->m_NextSibling) {
            child->m_Parent = parent;
            last = child;
        }
        if (last)
            last->m_NextSibling = next;
        replacement = first ? first : next;
        if (parent->m_FirstChild == modifier) {
            parent->m_FirstChild = replacement;
        } else {
            Modifier* before = parent->m_FirstChild;
            while (before && before->m_NextSibling != modifier)
                before = before->m_NextSibling;
            if (before)
                before->m_NextSibling = replacement;
        }
    } else if (first) {
        // Outside the tree its children have no place to move up to.
        modifier->m_FirstChild = nullptr;
        ReleaseSiblingChain(first);
    }
    modifier->m_Parent = nullptr;
    modifier->m_NextSibling = nullptr;
    modifier->m_FirstChild = nullptr;
    if (alsoFromClient)
        LeaveClient(modifier);
    // Comes last because it may destroy the modifier. Without a parent there was no reference of
    // the tree to give back.
    if (parent)
        modifier->Release();
    return replacement;
}

void AnimTree::RemoveAnimation(Modifier* modifier)
{
    if (modifier->m_Parent)
        CutFromParent(modifier);
    LeaveClient(modifier);
    if (Modifier* first = modifier->m_FirstChild) {
        modifier->m_FirstChild = nullptr;
        ReleaseSiblingChain(first);
    }
}

void AnimTree::ReleaseSiblingChain(Modifier* modifier)
{
    // A loop, not one call per sibling: a container may hold very many steps.
    std::vector<Modifier*> chain;
    // The pointers are gathered before any release, since a release may destroy a modifier along
    // with its link. Deeper levels stay attached to their own parents.
    for (Modifier* m = modifier; m; m = m->m_NextSibling)
        chain.push_back(m);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Modifier* m = *it;
        m->m_Parent = nullptr;
        m->m_NextSibling = nullptr;
        m->Release();
    }
}

void AnimTree::Update(Modifier* start, int32_t elapsedMs)
{
    ++m_FrameNumber;
    Modifier* m = start;
    while (m) {
        if (!m->m_Cancelled) {
            if (!m->m_Paused && !m->HasFinishedBit() && m->m_FrameStamp != m_FrameNumber) {
                // Start or Update may take the step out and release it; this keeps it alive until
                // the checks below are done.
                SmartPtr<Modifier> hold(m);
                if (!m->IsStarted()) {
                    m->Start();
                    m->SetStarted();
                }
                m->Update(elapsedMs);
                // A step that took itself out of the tree leaves the walk no
                // links to follow; the rest runs next frame.
                if (m != start && !m->m_Parent)
                    return;
            }
            // The bit is read again after the update, so children can start in the very frame
            // their parent finishes. A paused or cancelled step holds back its whole subtree.
            if (m->HasFinishedBit() && !m->m_Cancelled && !m->m_Paused && m->m_FirstChild) {
                m = m->m_FirstChild;
                continue;
            }
        }
        m = NextInWalk(m, start);
    }
}

void AnimTree::Purge(Modifier* m)
{
    for (Modifier* child = m->m_FirstChild; child;) {
        // Read before the call, which may release the child. Grandchildren that move up into its
        // place were purged inside that call and need no second visit.
        Modifier* next = child->m_NextSibling;
        Purge(child);
        child = next;
    }
    // The start of the purge and anything outside the tree stay.
    if (!m->m_Parent)
        return;
    if (m->m_Cancelled) {
        CutFromParent(m);
        LeaveClient(m);
        if (Modifier* first = m->m_FirstChild) {
            m->m_FirstChild = nullptr;
            ReleaseSiblingChain(first);
        }
        m->Release();
        return;
    }
    // The switch holds back finished steps only; cancelled ones have left above.
    if (!m_PurgeEnabled || !m->IsFinished())
        return;
    if (GameNode* client = m->m_Client) {
        if (m->HasOption(MODIFIER_CANCEL_CONTAINER)) {
            ModifierContainer* container = FindEnclosingContainer(m);
            // The root is a container as well; without this test a step directly under it would
            // cancel the whole tree.
            if (container && !dynamic_cast<AnimTree*>(container))
                container->SetCancelled(true);
        }
        if (m->HasOption(MODIFIER_REMOVE_CLIENT))
            client->SetObsolete(true);
        if (m->HasOption(MODIFIER_END_EARLIER))
            client->RemoveAnimation(m);
    }
    UnlinkAnimation(m, true);
}

void AnimTree::CompleteAll(Modifier* start)
{
    ++m_FrameNumber;
    Modifier* m = start->m_FirstChild;
    while (m) {
        // Start itself is not completed. Steps that Finish adds carry the current stamp and are
        // passed over, while the children of a skipped step are still visited.
        if (!m->HasFinishedBit() && !m->m_Cancelled && m->m_FrameStamp != m_FrameNumber) {
            SmartPtr<Modifier> hold(m);
            m->Finish();
            m->SetCancelled(true);
            if (!m->m_Parent)
                return;
        }
        m = m->m_FirstChild ? m->m_FirstChild : NextInWalk(m, start);
    }
}

ModifierContainer* AnimTree::FindEnclosingContainer(Modifier* modifier)
{
    // Begins at the parent, so a container is not its own answer.
    for (Modifier* m = modifier ? modifier->m_Parent : nullptr; m; m = m->m_Parent) {
        if (ModifierContainer* container = dynamic_cast<ModifierContainer*>(m))
            return container;
    }
    return nullptr;
}

int AnimTree::ScriptCompleteAnimations(lua_State*)
{
    if (AnimTree* tree = Get())
        tree->CompleteAll(tree);
    // The count of values returned to Lua.
    return 0;
}

void AnimTree::LinkAsLastChild(Modifier* modifier, Modifier* parent)
{
    modifier->m_Parent = parent;
    modifier->m_NextSibling = nullptr;
    if (!parent->m_FirstChild) {
        parent->m_FirstChild = modifier;
        return;
    }
    Modifier* last = parent->m_FirstChild;
    // Steps keep the order they were added in, at the cost of a walk along the siblings.
    while (last->m_NextSibling)
        last = last->m_NextSibling;
    last->m_NextSibling = modifier;
}

void AnimTree::CutFromParent(Modifier* modifier)
{
    // Needs a parent. The modifier keeps its children, so a whole subtree can move; references are
    // left to the caller.
    Modifier* parent = modifier->m_Parent;
    if (parent->m_FirstChild == modifier) {
        parent->m_FirstChild = modifier->m_NextSibling;
    } else {
        Modifier* before = parent->m_FirstChild;
        while (before && before->m_NextSibling != modifier)
            before = before->m_NextSibling;
        if (before)
            before->m_NextSibling = modifier->m_NextSibling;
    }
    modifier->m_Parent = nullptr;
    modifier->m_NextSibling = nullptr;
}

void AnimTree::LeaveClient(Modifier* modifier)
{
    if (!modifier->m_Client)
        return;
    // The client is told while the pointer to it is still set.
    modifier->m_Client->ForgetAnimation(modifier);
    modifier->m_Client = nullptr;
}

} // namespace Qor2
