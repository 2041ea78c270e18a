#pragma once
#include "engine/scene/Modifier.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

struct lua_State;

namespace Qor2 {

class GameNode;
class LuaState;

// A modifier that does nothing itself and is finished from the start, so its
// children run at once. It groups effects that can be paused or cancelled as
// a whole.
class ModifierContainer : public Modifier {
public:
    ModifierContainer(const std::string& name, bool removeWhenEmpty);

    // Cancelling also cancels every descendant.
    void SetCancelled(bool cancelled) override;
    void Start() override;
    // For the purge: true once a remove-when-empty container has no child.
    bool IsFinished() const override;
    void Update(int32_t elapsedMs) override;
    // Sets the cancelled flag of the whole subtree, pre-order, without
    // calling their SetCancelled.
    virtual void CancelDescendants();

    std::string ToStringList() const override;

    bool IsRemovedWhenEmpty() const { return m_RemoveWhenEmpty; }

private:
    bool m_RemoveWhenEmpty;
};

// The application's tree of modifiers: the children of a modifier run after
// it has finished, siblings run side by side. The tree holds one reference on
// every modifier below its root; the update task steps it and the purge task
// drops what is finished or cancelled, once per frame.
class AnimTree : public ModifierContainer {
public:
    // With a script state, registers the script table "kora" with its
    // function "completeAnimations".
    explicit AnimTree(const boost::shared_ptr<LuaState>& state);

    // The application's tree, or null.
    static AnimTree* Get();

    // The root is never purged.
    bool IsFinished() const override;

    // Puts the modifier in as the last child of parent: it runs after parent
    // has finished, and not before the next tree update.
    void AddChildAnimation(Modifier* modifier, Modifier* parent);
    // Gives the modifier its client and puts it in right after previous, so
    // both run side by side.
    void AddNextAnimation(Modifier* modifier, GameNode* client, Modifier* previous);

    // Readies a modifier for insertion: a new one is taken into the tree
    // (counted); one already in it is cut out of its place and off its client.
    static void DetachAnimation(Modifier* modifier);
    // Takes the modifier out of the tree and puts its children in its place;
    // returns what now stands there (its first child, else its former next
    // sibling). With alsoFromClient it also leaves its client's list.
    static Modifier* UnlinkAnimation(Modifier* modifier, bool alsoFromClient);
    // The modifier's destructor: out of its parent's list and its client's,
    // its children released.
    static void RemoveAnimation(Modifier* modifier);
    // Releases the modifier and every sibling after it, the last first.
    static void ReleaseSiblingChain(Modifier* modifier);

    using ModifierContainer::Update;
    // One frame of the subtree below start.
    void Update(Modifier* start, int32_t elapsedMs);
    // Drops the finished and cancelled modifiers below start.
    void Purge(Modifier* start);
    // Finishes every running modifier below start at once.
    void CompleteAll(Modifier* start);
    // The nearest ancestor that is a container (the root included), or null.
    static ModifierContainer* FindEnclosingContainer(Modifier* modifier);

    // "kora.completeAnimations()": CompleteAll on the application's tree.
    static int ScriptCompleteAnimations(lua_State* raw);

    int32_t GetFrameNumber() const { return m_FrameNumber; }
    bool IsPurgeEnabled() const { return m_PurgeEnabled; }
    void SetPurgeEnabled(bool enabled) { m_PurgeEnabled = enabled; }

private:
    static void LinkAsLastChild(Modifier* modifier, Modifier* parent);
    static void CutFromParent(Modifier* modifier);
    static void LeaveClient(Modifier* modifier);

    int32_t m_FrameNumber = 0;
    bool m_PurgeEnabled = true;
};

} // namespace Qor2
