/*
 * Exercises the scene tree node: child order, moves, searches, screen positions, modifiers,
 * animations and building from property data. Each test gets a fresh root and hangs nodes from it
 * by raw pointer. The parent's reference keeps them alive, so releasing root frees the tree, and
 * teardown compares the live node count with the one taken before root was made. The tests on
 * modifier order share a string log that the logging modifiers write to, and compare its entries
 * after a tick. The last fixture adds the global application, whose object factory builds nodes
 * from definitions.
 */
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/GameNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using Qor2::GameNode;
using Qor2::SmartPtr;
using SceneTesting::LoggingModifier;
using Names = std::vector<std::string>;

class NodeTree : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Must come before the count, because root's reference holds the whole tree. A test that
        // takes a node out of the tree has to release it itself, or the count ends up too high.
        root = nullptr;
        EXPECT_EQ(GameNode::GetLiveCount(), m_LiveBefore) << "nodes leaked";
    }

    // A new node starts without a reference and the parent takes the first one, so the returned
    // raw pointer is good only while something still holds the node.
    GameNode* Add(GameNode* parent, const std::string& name) { return parent->AddChild(new GameNode(name)); }

    static Names ChildNames(const GameNode* parent)
    {
        // Follows the sibling links from the first child to the last, so the names come out in
        // list order, and a node without children gives an empty list.
        Names names;
        for (const GameNode* n = parent->GetFirstChild(); n; n = n->GetNextSibling())
            names.push_back(n->GetName());
        return names;
    }

    // Members are initialised in the order they are declared, so this count is taken before root
    // exists. With the two swapped, root would be counted as already there and the check in
    // TearDown would be off by one.
    int32_t m_LiveBefore = GameNode::GetLiveCount();
    SmartPtr<GameNode> root = new GameNode("root");
    std::vector<std::string> log;
};

TEST_F(NodeTree, ChildrenKeepTheirOrderAndSettingTheSameParentMovesOnTop)
{
    GameNode* a = Add(root.Get(), "a");
    Add(root.Get(), "b");
    Add(root.Get(), "c");
    EXPECT_EQ(ChildNames(root.Get()), (Names { "a", "b", "c" }));
    EXPECT_EQ(a->GetRefCount(), 1) << "the parent holds the only reference";
    // Setting the parent a node already has is not a no-op: the node goes to the end of the list,
    // and its reference count stays at 1.
    GameNode::SetParent(a, root.Get());
    EXPECT_EQ(ChildNames(root.Get()), (Names { "b", "c", "a" }));
    EXPECT_EQ(a->GetRefCount(), 1);
}

TEST_F(NodeTree, MoveBehindAndInFrontOfPlaceANodeNextToAnother)
{
    GameNode* a = Add(root.Get(), "a");
    GameNode* b = Add(root.Get(), "b");
    GameNode* c = Add(root.Get(), "c");
    SmartPtr<GameNode> elsewhere = new GameNode("elsewhere");
    GameNode* stranger = Add(elsewhere.Get(), "stranger");

    // Behind means directly before the other node in the child list, and in front of means
    // directly after it. A node already in that place stays there.
    GameNode::MoveBehind(a, b);
    EXPECT_EQ(ChildNames(root.Get()), (Names { "a", "b", "c" })) << "already right before it";
    GameNode::MoveBehind(c, a);
    EXPECT_EQ(ChildNames(root.Get()), (Names { "c", "a", "b" }));
    // The two nodes have different parents here, so the move also takes the stranger out of its
    // old parent's list and gives it the parent of b.
    GameNode::MoveBehind(stranger, b);
    EXPECT_EQ(ChildNames(root.Get()), (Names { "c", "a", "stranger", "b" }));
    EXPECT_EQ(stranger->GetParent(), root.Get());
    EXPECT_TRUE(ChildNames(elsewhere.Get()).empty());

    GameNode::MoveInFrontOf(stranger, a);
    EXPECT_EQ(ChildNames(root.Get()), (Names { "c", "a", "stranger", "b" })) << "already right after it";
    GameNode::MoveInFrontOf(c, b);
    EXPECT_EQ(ChildNames(root.Get()), (Names { "a", "stranger", "b", "c" }));
    EXPECT_EQ(c->GetRefCount(), 1);
}

TEST_F(NodeTree, ANodeCannotBecomeItsOwnDescendant)
{
    GameNode* a = Add(root.Get(), "a");
    GameNode* b = Add(a, "b");
    // Three ways to close a loop: under its own child, under itself, and next to a grandchild,
    // which would make b the parent of a. Each is refused and leaves the tree unchanged; a loop
    // would cut a off from root and keep its nodes alive through each other's references.
    GameNode::SetParent(a, b);
    GameNode::SetParent(a, a);
    GameNode::MoveBehind(a, Add(b, "deep"));
    EXPECT_EQ(a->GetParent(), root.Get());
    EXPECT_EQ(b->GetParent(), a);
}

TEST_F(NodeTree, FindChildSearchesDepthFirstAndSkipsObsoleteSubtrees)
{
    GameNode* a = Add(root.Get(), "a");
    GameNode* deepTarget = Add(Add(a, "inner"), "target");
    GameNode* b = Add(root.Get(), "b");
    GameNode* shallowTarget = Add(root.Get(), "target");
    // Differs from the searched name only in its capital letter. Once a is obsolete, the deep
    // search passes through b before it reaches the shallow target, so the result also shows that
    // names are compared with regard to case.
    Add(b, "Target");

    // Depth first means the whole subtree of a is searched before root's later children, so the
    // deeper node wins over the direct child of the same name.
    EXPECT_EQ(root->FindChild("target", true), deepTarget);
    EXPECT_EQ(root->FindChild("target", false), shallowTarget);
    EXPECT_EQ(root->FindChild("inner", false), nullptr);
    EXPECT_EQ(root->FindChild("targe", true), nullptr);
    // Hides the whole subtree: neither inner nor the target below it is marked itself, yet both
    // can no longer be found from root.
    a->SetObsolete(true);
    EXPECT_EQ(root->FindChild("target", true), shallowTarget);
    EXPECT_EQ(root->FindChild("inner", true), nullptr);
    shallowTarget->SetObsolete(true);
    EXPECT_EQ(root->FindChild("target", true), nullptr);
}

TEST_F(NodeTree, RemoveFromParentHandsTheReferenceToTheCaller)
{
    GameNode* a = Add(root.Get(), "a");
    Add(a, "kid");
    a->SetObsolete(true);
    // The count stays at 1 because the parent's reference passes to the caller instead of being
    // dropped. The obsolete mark is cleared too, so the node can be used again.
    a->RemoveFromParent();
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_FALSE(a->IsObsolete());
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_TRUE(ChildNames(root.Get()).empty());
    // Pays back the reference taken over above. Without it, a and its kid would stay alive and
    // TearDown would report them.
    a->Release();
}

TEST_F(NodeTree, AVeryWideNodeIsReleasedWithoutOneCallPerChild)
{
    GameNode* wide = Add(root.Get(), "wide");
    GameNode* last = Add(wide, "first");
    // Each new node goes directly after the previous one, which makes a sibling chain of 100001
    // nodes. Releasing it with one nested call per sibling could exhaust the stack.
    for (int i = 0; i < 100000; ++i) {
        GameNode* next = new GameNode();
        GameNode::MoveInFrontOf(next, last);
        last = next;
    }
    root = nullptr;
}

TEST_F(NodeTree, ScreenPositionsAddUpAndTinyOffsetsCountAsNone)
{
    GameNode* a = Add(root.Get(), "a");
    a->SetPosition(100.0f, 50.0f);
    GameNode* b = Add(a, "b");
    // Far below a pixel, so b counts as having no offset: c ends at 100 - 10 = 90 and 50 + 5 = 55.
    // Adding the 0.0005 would give 90.0005, which the float comparison would not accept.
    b->SetPosition(0.0005f, -0.0005f);
    GameNode* c = Add(b, "c");
    c->SetPosition(-10.0f, 5.0f);

    Qor2::Matrix3x3 matrix;
    EXPECT_FALSE(b->GetLocalToParentMatrix(matrix));
    EXPECT_FLOAT_EQ(b->GetScreenX(), 100.0f);
    EXPECT_FLOAT_EQ(c->GetScreenX(), 90.0f);
    EXPECT_FLOAT_EQ(c->GetScreenY(), 55.0f);
    EXPECT_FLOAT_EQ(c->GetParentX(), 100.0f);
    EXPECT_FLOAT_EQ(root->GetParentX(), 0.0f);
    const Qor2::PointF onScreen = c->LocalToScreen(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(onScreen.x, 91.0f);
    EXPECT_FLOAT_EQ(onScreen.y, 57.0f);
    const Qor2::PointF local = c->ScreenToLocal(91.0f, 57.0f);
    EXPECT_FLOAT_EQ(local.x, 1.0f);
    EXPECT_FLOAT_EQ(local.y, 2.0f);
    Qor2::Matrix3x3 upToA;
    // The way up stops at a and leaves out a's own 100, so the x shift is c's -10 alone.
    EXPECT_TRUE(c->GetLocalToScreenMatrix(upToA, a, true));
    EXPECT_FLOAT_EQ(upToA.m02, -10.0f);

    GameNode* kept = new GameNode("kept");
    kept->SetPosition(95.0f, 60.0f);
    root->AddChild(kept);
    // The position is rewritten to suit the new parent: 95 on screen less the 100 of a gives a
    // local x of -5.
    a->AddChildKeepScreenPosition(kept);
    EXPECT_EQ(kept->GetParent(), a);
    EXPECT_FLOAT_EQ(kept->GetScreenX(), 95.0f);
    EXPECT_FLOAT_EQ(kept->GetX(), -5.0f);
    EXPECT_EQ(root->GetBoundingRect(), Qor2::g_EmptyBounds);
}

TEST_F(NodeTree, DebugTextShowsTheName)
{
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(root->ToString().rfind("GameNode: 0x", 0), 0u);
    // The 7 characters are the space, two quotes and the four letters of the name.
    EXPECT_EQ(root->ToString().substr(root->ToString().size() - 7), " \"root\"");
    EXPECT_NE(root->ToStringList().find("; \"root\"; "), std::string::npos);
    GameNode* anonymous = Add(root.Get(), "");
    EXPECT_EQ(anonymous->ToString().find('"'), std::string::npos);
}

TEST_F(NodeTree, ABlockingModifierHoldsBackTheOnesAfterIt)
{
    LoggingModifier* blocking = new LoggingModifier("blocking", 100, &log);
    blocking->SetOptions(Qor2::MODIFIER_BLOCKING);
    root->AddModifier(blocking, true);
    root->AddModifier(new LoggingModifier("later", 100, &log), true);
    // False puts the modifier at the head of the list, so the run order is front, blocking, later.
    root->AddModifier(new LoggingModifier("front", 100, &log), false);
    root->Tick(60);
    EXPECT_EQ(log, (Names { "front start", "front update 60", "blocking start", "blocking update 60" }));
    log.clear();
    root->Tick(60);
    // After 120 ms both 100 ms modifiers are done. As soon as the blocking one has finished, the
    // one behind it starts within the same tick and gets the full 60 ms.
    EXPECT_EQ(log,
        (Names { "front update 60", "front last cycle", "front finish", "blocking update 60", "blocking last cycle",
            "blocking finish", "later start", "later update 60" }));
    ASSERT_EQ(root->GetModifiers().size(), 1u);
    EXPECT_EQ(root->GetModifiers()[0]->GetName(), "later");
}

TEST_F(NodeTree, EndingEarlierModifiersFinishesAndDropsAllBeforeIt)
{
    root->AddModifier(new LoggingModifier("slow", 1000, &log), true);
    root->AddModifier(new LoggingModifier("slower", 2000, &log), true);
    LoggingModifier* ender = new LoggingModifier("ender", 10, &log);
    // When the ender finishes, the modifiers before it are finished first, in list order and long
    // before their own time, and root is marked obsolete. The one behind it still starts in that
    // tick.
    ender->SetOptions(Qor2::MODIFIER_END_EARLIER | Qor2::MODIFIER_REMOVE_CLIENT);
    root->AddModifier(ender, true);
    root->AddModifier(new LoggingModifier("after", 1000, &log), true);
    root->Tick(10);
    EXPECT_TRUE(root->IsObsolete());
    ASSERT_EQ(root->GetModifiers().size(), 1u);
    EXPECT_EQ(root->GetModifiers()[0]->GetName(), "after");
    const Names expectedEnd { "slow finish", "slower finish", "ender finish", "after start", "after update 10" };
    // Compares just the last five entries, since the starts and updates of the first three come
    // before them.
    EXPECT_EQ(Names(log.end() - 5, log.end()), expectedEnd);
}

TEST_F(NodeTree, AModifierAddedTwiceIsKeptOnce)
{
    LoggingModifier* modifier = new LoggingModifier("m", 100, &log);
    root->AddModifier(modifier, true);
    // The second call returns the same modifier and adds neither a list entry nor a reference.
    EXPECT_EQ(root->AddModifier(modifier, false), modifier);
    EXPECT_EQ(root->GetModifiers().size(), 1u);
    EXPECT_EQ(modifier->GetRefCount(), 1);
    EXPECT_EQ(modifier->GetClient(), root.Get());
    // Cancelling only marks the modifier and leaves it in the list. It has to be read before
    // RemoveModifiers, which drops the single reference to it.
    root->CancelModifiers();
    EXPECT_TRUE(modifier->IsCancelled());
    root->RemoveModifiers();
    EXPECT_TRUE(root->GetModifiers().empty());
}

TEST_F(NodeTree, AModifierThatOutlivesItsNodeForgetsIt)
{
    SmartPtr<LoggingModifier> kept = new LoggingModifier("kept", 100);
    GameNode* node = Add(root.Get(), "n");
    node->AddModifier(kept.Get(), true);
    // Destroys the node, whose only reference was root's. The modifier lives on through kept, so
    // its client pointer must be cleared or it would point to a dead node.
    root->RemoveAllChildren();
    EXPECT_EQ(kept->GetClient(), nullptr);
}

TEST_F(NodeTree, RemoveAnimationCancelsUpToTheGivenOne)
{
    SmartPtr<LoggingModifier> a = new LoggingModifier("a", 100);
    SmartPtr<LoggingModifier> b = new LoggingModifier("b", 100);
    SmartPtr<LoggingModifier> c = new LoggingModifier("c", 100);
    SmartPtr<LoggingModifier> stranger = new LoggingModifier("stranger", 100);
    for (const auto& m : { a, b, c })
        EXPECT_TRUE(root->RegisterAnimation(m.Get()));
    EXPECT_FALSE(root->RegisterAnimation(b.Get()));

    // The walk cancels each animation it passes until it meets the given one. An unknown one is
    // never met, so all three get cancelled, though none is removed.
    root->RemoveAnimation(stranger.Get());
    EXPECT_EQ(root->GetAnimations().size(), 3u) << "an unknown one removes nothing";
    EXPECT_TRUE(a->IsCancelled() && b->IsCancelled() && c->IsCancelled());

    a->SetCancelled(false);
    b->SetCancelled(false);
    c->SetCancelled(false);
    // Stops at b: a and b are cancelled and taken out, while c behind them is left running.
    root->RemoveAnimation(b.Get());
    ASSERT_EQ(root->GetAnimations().size(), 1u);
    EXPECT_EQ(root->GetAnimations()[0], c.Get());
    EXPECT_TRUE(a->IsCancelled() && b->IsCancelled());
    EXPECT_FALSE(c->IsCancelled());
    root->ForgetAnimation(c.Get());
}

class NodeFromData : public NodeTree {
protected:
    void SetUp() override
    {
        g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application->CreateObjectFactory();
    }

    void TearDown() override
    {
        // The application goes first, so the live count in the base class is compared only after
        // it is gone. The base call is needed because this override replaces the one that releases
        // root.
        g_Application.reset();
        NodeTree::TearDown();
    }
};

TEST_F(NodeFromData, ReadsItsKeysThenBuildsItsChildrenThroughTheFactory)
{
    auto definition = boost::make_shared<Qor2::PropertyNode>("panel", "GameNode");
    definition->AddValue(new Qor2::PropertyValue("name", "panel"));
    // Values arrive as text and are converted on reading: hexadecimal 0x10 becomes 16, and yes
    // counts as true just as false counts as false.
    definition->AddValue(new Qor2::PropertyValue("tag", "0x10"));
    definition->AddValue(new Qor2::PropertyValue("x", "12.5"));
    definition->AddValue(new Qor2::PropertyValue("y", "-3"));
    definition->AddValue(new Qor2::PropertyValue("suspended", "yes"));
    definition->AddValue(new Qor2::PropertyValue("visible", "false"));
    const auto children = definition->AddVector("children");
    const auto first = boost::make_shared<Qor2::PropertyNode>("", "GameNode");
    first->AddValue(new Qor2::PropertyValue("name", "first"));
    children->Add(first);
    // A class the factory does not know yields no child and does not stop the list: the one after
    // it is still built.
    children->Add(boost::make_shared<Qor2::PropertyNode>("", "Unregistered"));
    const auto second = boost::make_shared<Qor2::PropertyNode>("", "GameNode");
    second->AddValue(new Qor2::PropertyValue("name", "second"));
    children->Add(second);

    root->AddChild(dynamic_cast<GameNode*>(g_Application->GetObjectFactory()->Create(definition)));
    GameNode* panel = root->FindChild("panel", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTag(), 16);
    EXPECT_FLOAT_EQ(panel->GetX(), 12.5f);
    EXPECT_FLOAT_EQ(panel->GetY(), -3.0f);
    EXPECT_TRUE(panel->IsSuspended());
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(ChildNames(panel), (Names { "first", "second" }));
}

} // namespace
