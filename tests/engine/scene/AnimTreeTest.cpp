/*
 * Drives an animation tree by hand and checks which steps run, in what order, and when they leave.
 * A child of a step is its successor and waits for it, while the children of a container run side
 * by side. Each frame is an update followed by a purge, and several effects, such as a successor
 * moving up or a client being removed, show only after the purge. Steps write their events to a
 * shared log that the tests read and empty between frames. At the end the tree is released and the
 * count of live modifiers must be back where it began.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/core/LuaState.h"
#include "engine/scene/AnimTree.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <boost/make_shared.hpp>

namespace {

using Qor2::SmartPtr;
using SceneTesting::LoggingModifier;
using SceneTesting::MoveXModifier;

// The tree stepped and purged as the frame tasks do, one frame at a time.
class AnimationTree : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The tree goes first because the steps in it are counted too and may still hold a pointer
        // to the log, which is destroyed before the tree member would be.
        tree = nullptr;
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), m_LiveBefore) << "modifiers leaked";
    }

    // The order matters: the purge takes out what this update finished, so after Frame the tree
    // holds only what the purge left for the next frame.
    void Frame(int32_t ms)
    {
        tree->Update(tree.Get(), ms);
        tree->Purge(tree.Get());
    }

    // The step belongs to no one until it is added to the tree; one that is never added would show
    // up in TearDown's live count.
    LoggingModifier* Make(const std::string& name, int32_t duration)
    {
        return new LoggingModifier(name, duration, &log);
    }

    // Empties the log as it hands it over, so each expectation covers only the events since the
    // last call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    static std::vector<std::string> ChildNames(const Qor2::Modifier* parent)
    {
        std::vector<std::string> names;
        for (const Qor2::Modifier* m = parent->GetFirstChild(); m; m = m->GetNextSibling())
            names.push_back(m->GetName());
        return names;
    }

    // Taken before the tree exists, so the tree itself must go too.
    int32_t m_LiveBefore = Qor2::Modifier::GetLiveCount();
    SmartPtr<Qor2::AnimTree> tree = new Qor2::AnimTree(nullptr);
    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(AnimationTree, TheRootIsANeverFinishedContainer)
{
    EXPECT_EQ(tree->GetName(), "Animation Tree");
    EXPECT_TRUE(tree->IsInTree());
    // The finished bit and IsFinished differ for the root: the bit is set, yet the root does not
    // count as finished, so one cannot stand in for the other.
    EXPECT_TRUE(tree->HasFinishedBit());
    EXPECT_FALSE(tree->IsFinished());
    Frame(16);
    EXPECT_EQ(tree->GetFrameNumber(), 1);
}

TEST_F(AnimationTree, AChainRunsItsNextStepInTheFrameTheFirstEnds)
{
    LoggingModifier* a = Make("a", 100);
    tree->AddChildAnimation(a, tree.Get());
    tree->AddChildAnimation(Make("b", 50), a);
    Frame(60);
    EXPECT_EQ(TakeLog(), (Names { "a start", "a update 60" }));
    // At 120 of 100 ms a ends, and b starts in the same update. It receives the full 60 ms, not
    // the 20 left over, which is enough to end its 50 ms as well.
    Frame(60);
    EXPECT_EQ(TakeLog(),
        (Names { "a update 60", "a last cycle", "a finish", "b start", "b update 60", "b last cycle", "b finish" }));
    EXPECT_TRUE(ChildNames(tree.Get()).empty()) << "both steps were purged after the frame";
}

TEST_F(AnimationTree, AfterThePurgeTheSuccessorStandsInThePlaceOfItsPredecessor)
{
    LoggingModifier* a = Make("a", 100);
    LoggingModifier* other = Make("other", 1000);
    tree->AddChildAnimation(a, tree.Get());
    tree->AddChildAnimation(other, tree.Get());
    tree->AddChildAnimation(Make("b", 500), a);
    Frame(100);
    // The successor takes over the position as well as the parent: b comes before other although
    // it was added after it. With 500 ms to run, b outlasts the frame of 100.
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "b", "other" }));
    EXPECT_EQ(tree->GetFirstChild()->GetParent(), tree.Get());
}

TEST_F(AnimationTree, SiblingsRunSideBySideAndLeaveOneByOne)
{
    // The extra reference keeps the container alive after the tree drops it, so that its parent
    // can still be asked for below.
    SmartPtr<Qor2::ModifierContainer> group = new Qor2::ModifierContainer("group", true);
    tree->AddChildAnimation(group.Get(), tree.Get());
    tree->AddChildAnimation(Make("short", 100), group.Get());
    tree->AddChildAnimation(Make("long", 300), group.Get());
    Frame(100);
    EXPECT_EQ(TakeLog(),
        (Names {
            "short start", "short update 100", "short last cycle", "short finish", "long start", "long update 100" }));
    EXPECT_EQ(ChildNames(group.Get()), (Names { "long" }));
    // The long step reaches 100 + 200 = 300 ms and ends. The same purge that takes it out also
    // removes the container it leaves empty.
    Frame(200);
    EXPECT_TRUE(ChildNames(group.Get()).empty());
    EXPECT_EQ(group->GetParent(), nullptr) << "an emptied remove-when-empty container leaves";
    EXPECT_TRUE(ChildNames(tree.Get()).empty());
}

TEST_F(AnimationTree, AContainerKeptWhenEmptyStays)
{
    Qor2::ModifierContainer* keep = new Qor2::ModifierContainer("keep", false);
    tree->AddChildAnimation(keep, tree.Get());
    tree->AddChildAnimation(Make("x", 10), keep);
    Frame(10);
    // The first frame ends and purges x; the second purges a container that was already empty,
    // which must not remove it either.
    Frame(10);
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "keep" }));
    EXPECT_TRUE(ChildNames(keep).empty());
}

TEST_F(AnimationTree, AStepAddedDuringTheUpdateWaitsForTheNextFrame)
{
    struct Spawner : LoggingModifier {
        using LoggingModifier::LoggingModifier;
        void Update(int32_t ms) override
        {
            LoggingModifier::Update(ms);
            // Adds one step only; without the flag every update would add another.
            if (!spawned && tree) {
                spawned = true;
                tree->AddChildAnimation(new LoggingModifier("late", 100, log), tree);
            }
        }
        Qor2::AnimTree* tree = nullptr;
        std::vector<std::string>* log = nullptr;
        bool spawned = false;
    };
    Spawner* spawner = new Spawner("spawner", 1000, &log);
    // A plain pointer, since the fixture owns the tree and the spawner lives inside it.
    spawner->tree = tree.Get();
    spawner->log = &log;
    tree->AddChildAnimation(spawner, tree.Get());
    Frame(16);
    EXPECT_EQ(TakeLog(), (Names { "spawner start", "spawner update 16" }));
    Frame(16);
    // The late step was added in the first frame but logged nothing there. It starts in the second
    // with that frame's 16 ms and no time made up.
    EXPECT_EQ(TakeLog(), (Names { "spawner update 16", "late start", "late update 16" }));
}

TEST_F(AnimationTree, CancellingAContainerStopsAndDropsItsWholeSubtree)
{
    // Counted with the tree already alive, so the four modifiers added below are the whole
    // difference.
    const int32_t live = Qor2::Modifier::GetLiveCount();
    Qor2::ModifierContainer* group = new Qor2::ModifierContainer("group", false);
    tree->AddChildAnimation(group, tree.Get());
    LoggingModifier* a = Make("a", 100);
    tree->AddChildAnimation(a, group);
    tree->AddChildAnimation(Make("b", 100), a);
    tree->AddChildAnimation(Make("c", 100), group);
    Frame(16);
    TakeLog();
    // Cancelling reaches down through the container to its steps and on to their waiting
    // successors: b, the child of a, is marked without ever having started.
    group->SetCancelled(true);
    EXPECT_TRUE(a->IsCancelled());
    EXPECT_TRUE(a->GetFirstChild()->IsCancelled());
    // Update and purge are called apart to look at the log between them. The 500 ms would finish
    // each of the 100 ms steps if they still ran.
    tree->Update(tree.Get(), 500);
    EXPECT_TRUE(TakeLog().empty()) << "no cancelled step runs again";
    tree->Purge(tree.Get());
    EXPECT_TRUE(ChildNames(tree.Get()).empty());
    EXPECT_EQ(Qor2::Modifier::GetLiveCount(), live);
}

TEST_F(AnimationTree, APausedStepHoldsBackItsSuccessorsAndResumesWhereItStood)
{
    Qor2::ModifierContainer* scene = new Qor2::ModifierContainer("Scene", false);
    tree->AddChildAnimation(scene, tree.Get());
    LoggingModifier* a = Make("a", 100);
    tree->AddChildAnimation(a, scene);
    Frame(40);
    scene->SetPaused(true);
    // Pausing the container holds the step inside it: these 500 ms are not counted, so the step
    // goes on from 40 to 80 and does not end.
    Frame(500);
    EXPECT_EQ(a->GetElapsed(), 40);
    scene->SetPaused(false);
    Frame(40);
    EXPECT_EQ(a->GetElapsed(), 80);
}

TEST_F(AnimationTree, CompletionAppliesEveryEndStateInTreeOrder)
{
    LoggingModifier* a = Make("a", 100);
    LoggingModifier* b = Make("b", 100);
    tree->AddChildAnimation(a, tree.Get());
    tree->AddChildAnimation(b, a);
    tree->AddChildAnimation(Make("c", 100), b);
    Frame(16);
    TakeLog();
    tree->CompleteAll(tree.Get());
    // Only finish is logged for b and c, which had not started: completion applies the end state
    // without a start or an update. Predecessors come first, so a later step's end state has the
    // last word.
    EXPECT_EQ(TakeLog(), (Names { "a finish", "b finish", "c finish" }));
    EXPECT_TRUE(a->IsCancelled());
    tree->Purge(tree.Get());
    EXPECT_TRUE(ChildNames(tree.Get()).empty());
}

TEST_F(AnimationTree, CompleteAnimationsIsReachableFromScripts)
{
    const boost::shared_ptr<Qor2::LuaState> state = boost::make_shared<Qor2::LuaState>();
    // Replaces the fixture's tree, which had no script state; building a tree with one is what
    // puts the function into the kora table.
    tree = new Qor2::AnimTree(state);
    lua_State* raw = state->Raw();
    lua_getglobal(raw, "kora");
    ASSERT_TRUE(lua_istable(raw, -1));
    lua_getfield(raw, -1, "completeAnimations");
    EXPECT_TRUE(lua_iscfunction(raw, -1));
    lua_settop(raw, 0);

    // A second tree keeps the script table that is already there.
    ASSERT_EQ(luaL_dostring(raw, "kora.mine = 1"), LUA_OK);
    SmartPtr<Qor2::AnimTree> second = new Qor2::AnimTree(state);
    ASSERT_EQ(luaL_dostring(raw, "assert(kora.mine == 1 and kora.completeAnimations)"), LUA_OK);
}

TEST_F(AnimationTree, TheRemoveClientOptionMarksTheClientWhenTheStepIsPurged)
{
    SmartPtr<Qor2::GameNode> node = new Qor2::GameNode("n");
    MoveXModifier* move = new MoveXModifier(0.0f, 10.0f, 50);
    move->SetClient(node.Get());
    move->SetOptions(Qor2::MODIFIER_REMOVE_CLIENT);
    tree->AddChildAnimation(move, tree.Get());
    EXPECT_EQ(node->GetAnimations().size(), 1u);
    // At 20 of 50 ms the client is untouched. The next 30 ms end the step, which sets x to its end
    // value, and the purge then marks the node and takes the step off its list.
    Frame(20);
    EXPECT_FALSE(node->IsObsolete());
    Frame(30);
    EXPECT_TRUE(node->IsObsolete());
    EXPECT_FLOAT_EQ(node->GetX(), 10.0f);
    EXPECT_TRUE(node->GetAnimations().empty());
}

TEST_F(AnimationTree, TheEndEarlierOptionCancelsTheClientsOlderAnimations)
{
    SmartPtr<Qor2::GameNode> node = new Qor2::GameNode("n");
    LoggingModifier* old = Make("old", 1000);
    LoggingModifier* quick = Make("quick", 10);
    LoggingModifier* newer = Make("newer", 1000);
    old->SetClient(node.Get());
    quick->SetClient(node.Get());
    quick->SetOptions(Qor2::MODIFIER_END_EARLIER);
    newer->SetClient(node.Get());
    // The order of adding decides what counts as earlier: old comes before quick and is cancelled
    // when quick ends, newer comes after it and stays.
    tree->AddChildAnimation(old, tree.Get());
    tree->AddChildAnimation(quick, tree.Get());
    tree->AddChildAnimation(newer, tree.Get());
    Frame(10);
    EXPECT_TRUE(old->IsCancelled());
    EXPECT_EQ(old->GetClient(), nullptr) << "off the node's list, so it must not point at the node either";
    ASSERT_EQ(node->GetAnimations().size(), 1u);
    EXPECT_EQ(node->GetAnimations()[0], newer);
    // The purge had passed the older step already; the next one drops it.
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "old", "newer" }));
    tree->Purge(tree.Get());
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "newer" }));
    // Drops the node while newer is still running; the frame that follows must manage without its
    // client.
    node = nullptr;
    Frame(10);
}

TEST_F(AnimationTree, CancelEnclosingGroupEndsTheRestOfAScriptAnimation)
{
    SmartPtr<Qor2::GameNode> node = new Qor2::GameNode("n");
    Qor2::ModifierContainer* script = new Qor2::ModifierContainer("Lua animations", true);
    tree->AddChildAnimation(script, tree.Get());
    LoggingModifier* stopper = Make("stopper", 10);
    stopper->SetClient(node.Get());
    stopper->SetOptions(Qor2::MODIFIER_CANCEL_CONTAINER);
    tree->AddChildAnimation(stopper, script);
    tree->AddChildAnimation(Make("rest", 1000), script);
    Frame(10);
    // The stopper ends after 10 ms, and its purge cancels the container with rest still 990 ms
    // from its end. All of it is gone within the same frame.
    EXPECT_TRUE(ChildNames(tree.Get()).empty()) << "the container went with everything in it";

    // Under the root alone the option has nothing to cancel.
    LoggingModifier* lone = Make("lone", 10);
    lone->SetClient(node.Get());
    lone->SetOptions(Qor2::MODIFIER_CANCEL_CONTAINER);
    tree->AddChildAnimation(lone, tree.Get());
    tree->AddChildAnimation(Make("bystander", 1000), tree.Get());
    Frame(10);
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "bystander" }));
    EXPECT_FALSE(tree->IsCancelled());
}

TEST_F(AnimationTree, ANodeThatDiesCutsItsAnimationsLooseAndTheirSuccessorsGoOn)
{
    Qor2::GameNode* node = new Qor2::GameNode("doomed");
    SmartPtr<Qor2::GameNode> holder = node;
    LoggingModifier* fade = Make("fade", 1000);
    fade->SetClient(node);
    tree->AddChildAnimation(fade, tree.Get());
    tree->AddChildAnimation(Make("after", 100), fade);
    // The last reference goes here and the node dies, so neither node nor fade is used from here
    // on. The successor moves up at once, without a purge.
    holder = nullptr;
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "after" }));
    Frame(16);
    EXPECT_EQ(TakeLog(), (Names { "after start", "after update 16" }));
}

TEST_F(AnimationTree, NextSiblingsRunSideBySideAndAMovedStepLosesItsClient)
{
    SmartPtr<Qor2::GameNode> node = new Qor2::GameNode("n");
    LoggingModifier* first = Make("first", 100);
    tree->AddChildAnimation(first, tree.Get());
    LoggingModifier* second = Make("second", 100);
    // The second argument becomes the client of the added step, the third is the step it is to
    // stand next to.
    tree->AddNextAnimation(second, node.Get(), first);
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "first", "second" }));
    EXPECT_EQ(second->GetClient(), node.Get());
    EXPECT_EQ(node->GetAnimations().size(), 1u);

    // Adding it again in the same place changes nothing.
    tree->AddNextAnimation(second, node.Get(), first);
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "first", "second" }));

    // Moved elsewhere it is cut out first, which takes it off its client.
    tree->AddChildAnimation(second, first);
    EXPECT_EQ(ChildNames(tree.Get()), (Names { "first" }));
    EXPECT_EQ(ChildNames(first), (Names { "second" }));
    EXPECT_EQ(second->GetClient(), nullptr);
    EXPECT_TRUE(node->GetAnimations().empty());
    // Both steps end in one frame: first reaches its 100 ms, then second starts as its successor
    // and gets the full 100 too.
    Frame(100);
    EXPECT_TRUE(ChildNames(tree.Get()).empty());
}

TEST_F(AnimationTree, TheDebugTextOfAContainerSaysWhenItRemovesItself)
{
    SmartPtr<Qor2::ModifierContainer> group = new Qor2::ModifierContainer("group", true);
    const std::string text = group->ToStringList();
    EXPECT_NE(text.find("\"group\"; Remove when empty"), std::string::npos) << text;
    // The root shows no such note, as it stays when it is empty.
    EXPECT_EQ(tree->ToStringList().find("Remove when empty"), std::string::npos);
}

TEST_F(AnimationTree, AVeryLongRowOfStepsIsReleasedWithoutDeepCalls)
{
    Qor2::ModifierContainer* row = new Qor2::ModifierContainer("row", false);
    tree->AddChildAnimation(row, tree.Get());
    LoggingModifier* first = new LoggingModifier("first", 100);
    tree->AddChildAnimation(first, row);
    for (int i = 0; i < 200000; ++i)
        tree->AddNextAnimation(new LoggingModifier("s", 100), nullptr, first);
    // Releases 200001 siblings at once. If each released the next from its own destructor, the
    // calls would nest that deep and could exhaust the stack.
    tree = nullptr;
}

} // namespace
