/*
 * Checks the work of a frame on the node tree: ticking nodes and animations, drawing, and purging
 * what became obsolete. The walks are tested on their own first, then as tasks on a fake clock and
 * against a recording renderer, and last as whole frames of an application built from a manifest.
 * Logging nodes and modifiers append to a shared log, so its order shows the order of the calls,
 * while probe nodes record the drawing context they meet. Nodes keep plain pointers to these
 * lists, which therefore have to exist for as long as nodes are ticked or drawn.
 */
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/core/MessageSender.h"
#include "engine/core/TaskManager.h"
#include "engine/scene/TaskPurge.h"
#include "engine/scene/TaskRender.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Renderable.h"
#include "platform/Clock.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Qor2::GameNode;
using Qor2::SmartPtr;
using SceneTesting::LoggingModifier;
using SceneTesting::LoggingNode;
using Names = std::vector<std::string>;

// What the drawing context looked like when a node was drawn.
struct Seen {
    std::string name;
    // The three depths are those of the drawing context's stacks. Outside the tree walk they stand
    // at 0 for matrices, 0 for colours and 1 for clips.
    int32_t matrices;
    int32_t colors;
    int32_t clips;
    Qor2::Color color;
    // Horizontal offset of the draw matrix, taken from its m02 element.
    float translationX;
};

// A drawable node as a sprite is one: it has a drawing state at its
// position, may clip, and records the context it is drawn into.
class ProbeNode : public GameNode, public Qor2::GraphicsSettings, public Qor2::iRenderable, public Qor2::iClippable {
public:
    ProbeNode(const std::string& name, std::vector<Seen>* seen)
        : GameNode(name)
        , m_Seen(seen)
    {
        // Clears the colour bits 0x200 and 0x400, so a probe tints its subtree only where a test
        // sets them.
        SetRenderFlags(0);
    }

    float GetOwnerX() const override { return GetX(); }
    float GetOwnerY() const override { return GetY(); }
    void SetX(float x) override
    {
        // The drawing state derives its matrix from the owner's position, so a move has to mark
        // that matrix as out of date.
        GameNode::SetX(x);
        SetMatrixDirty();
    }

    void Render(Qor2::Graphics& graphics) override
    {
        // Has to come before the readings below, so that they show what the parents pushed and not
        // settings left by an earlier drawing.
        graphics.ResetSettings();
        Qor2::Matrix3x3 matrix;
        graphics.GetDrawMatrix(matrix);
        m_Seen->push_back({ GetName(), graphics.GetMatrixDepth(), graphics.GetColorDepth(), graphics.GetClipDepth(),
            graphics.GetCurrentColor(), matrix.m02 });
        // Off by default, because the walk tests need only the record; tests that look at the
        // renderer's output turn it on.
        if (fill)
            graphics.FillRect(Qor2::RectF(0.0f, 0.0f, 4.0f, 4.0f));
    }

    // A null polygon, the default, means that the node does not clip.
    Qor2::PolygonF* GetClipPolygon() const override { return clip.Get(); }

    SmartPtr<Qor2::PolygonF> clip;
    bool fill = false;

private:
    // Not owned; the vector belongs to the test or its fixture.
    std::vector<Seen>* m_Seen;
};

class FrameWalks : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both trees have to go before the counts are compared, since as members they would
        // otherwise live until the fixture is destroyed.
        root = nullptr;
        animations = nullptr;
        EXPECT_EQ(GameNode::GetLiveCount(), m_LiveBefore) << "nodes leaked";
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), m_ModifiersBefore) << "modifiers leaked";
    }

    LoggingNode* AddLogging(GameNode* parent, const std::string& name)
    {
        // AddChild hands back the node it was given, so the cast only restores its type. The
        // caller gets a plain pointer and the parent keeps the reference.
        return static_cast<LoggingNode*>(parent->AddChild(new LoggingNode(name, &log)));
    }

    ProbeNode* AddProbe(GameNode* parent, const std::string& name)
    {
        return static_cast<ProbeNode*>(parent->AddChild(new ProbeNode(name, &seen)));
    }

    // Returns null for a node that was not drawn. The pointer leads into the vector, so it is good
    // only until the next Draw.
    const Seen* SeenOf(const std::string& name) const
    {
        for (const Seen& s : seen) {
            if (s.name == name)
                return &s;
        }
        return nullptr;
    }

    void Draw()
    {
        // Each call starts from an empty record, so SeenOf cannot find a node from an earlier
        // drawing.
        seen.clear();
        Qor2::TaskRender::RenderTree(root.Get(), graphics);
        EXPECT_EQ(graphics.GetMatrixDepth(), 0) << "every push is popped";
        EXPECT_EQ(graphics.GetColorDepth(), 0);
        EXPECT_EQ(graphics.GetClipDepth(), 1);
    }

    // Members are initialised in the order of their declaration: the counts are taken before root
    // and animations exist, and the log exists before root gets its address. Keep this order.
    int32_t m_LiveBefore = GameNode::GetLiveCount();
    int32_t m_ModifiersBefore = Qor2::Modifier::GetLiveCount();
    std::vector<std::string> log;
    std::vector<Seen> seen;
    SmartPtr<LoggingNode> root = new LoggingNode("root", &log);
    SmartPtr<Qor2::AnimTree> animations = new Qor2::AnimTree(nullptr);
    // Outside a pass a drawing context keeps its stacks and draws nothing.
    Qor2::Graphics graphics { nullptr, nullptr };
};

TEST_F(FrameWalks, UpdateVisitsParentsFirstAndSkipsSuspendedAndObsoleteSubtrees)
{
    LoggingNode* a = AddLogging(root.Get(), "a");
    LoggingNode* a1 = AddLogging(a, "a1");
    AddLogging(a, "a2");
    LoggingNode* suspended = AddLogging(root.Get(), "suspended");
    AddLogging(suspended, "under suspended");
    // Neither this node nor its child may appear in the log, while the nodes beside it still do.
    suspended->SetSuspended(true);
    LoggingNode* obsolete = AddLogging(root.Get(), "obsolete");
    AddLogging(obsolete, "under obsolete");
    obsolete->SetObsolete(true);
    LoggingNode* leaving = AddLogging(root.Get(), "leaving");
    AddLogging(leaving, "under leaving");
    // The mark is set during the node's own tick, after the walk has decided to enter it, so its
    // child is still ticked in this frame.
    leaving->onUpdate = [](LoggingNode& node) { node.SetObsolete(true); };
    // Adds a child to the root while the walk is deeper in the tree. It lands behind siblings that
    // are not yet visited, so it is ticked in the same frame. The search by name prevents a second
    // one.
    a1->onUpdate = [this](LoggingNode& node) {
        if (node.GetName() == "a1" && !root->FindChild("late", false))
            AddLogging(root.Get(), "late");
    };
    animations->AddChildAnimation(new LoggingModifier("animation", 100, &log), animations.Get());

    Qor2::TaskTickUpdate update(root.Get(), animations.Get());
    update.Update(16);
    // Animations run after the whole node tree, and the first update both starts an animation and
    // advances it.
    EXPECT_EQ(log,
        (Names { "root 16", "a 16", "a1 16", "a2 16", "leaving 16", "under leaving 16", "late 16", "animation start",
            "animation update 16" }));

    log.clear();
    animations->SetPaused(true);
    // Suspending the root silences the root itself as well as everything below it, and pausing
    // does the same for the animations.
    root->SetSuspended(true);
    update.Update(16);
    EXPECT_TRUE(log.empty());
}

// A child that moves or leaves during its own tick (a game sprite re-sorts
// itself among its siblings by y): every node is still ticked once.
TEST_F(FrameWalks, UpdateTicksEveryNodeOnceWhenAChildMovesDuringItsTick)
{
    // The mover names the node, b or c, that changes its place during its tick; the function
    // receives that node and the siblings a and d.
    struct Case {
        const char* what;
        const char* mover;
        std::function<void(GameNode& mover, GameNode& first, GameNode& last)> move;
    };
    // The siblings start as a, b, c, d. With b moved to the end, a walk that simply went on from
    // b's new place would miss c and d; with b moved to the front, it would come to a again.
    const Case cases[] = {
        { "to the end", "b", [](GameNode& b, GameNode&, GameNode& d) { GameNode::MoveInFrontOf(&b, &d); } },
        { "to the front", "b", [](GameNode& b, GameNode& a, GameNode&) { GameNode::MoveBehind(&b, &a); } },
        { "from the middle to the front", "c",
            [](GameNode& c, GameNode& a, GameNode&) { GameNode::MoveBehind(&c, &a); } },
        { "out of the tree", "b",
            [](GameNode& b, GameNode&, GameNode&) {
                // The parent's reference passes to whoever removes it.
                b.RemoveFromParent();
                // Nothing else in the test holds b, and its callback is still running, so the walk
                // itself has to keep the node alive until the tick returns.
                b.Release();
            } },
        { "under a later sibling", "b", [](GameNode& b, GameNode&, GameNode& d) { GameNode::SetParent(&b, &d); } },
    };
    for (const Case& move : cases) {
        SCOPED_TRACE(move.what);
        // Replacing the root drops the tree of the previous case, so each case begins with the
        // same order.
        root = new LoggingNode("root", &log);
        LoggingNode* a = AddLogging(root.Get(), "a");
        LoggingNode* b = AddLogging(root.Get(), "b");
        LoggingNode* c = AddLogging(root.Get(), "c");
        LoggingNode* d = AddLogging(root.Get(), "d");
        AddLogging(d, "d1");
        LoggingNode* mover = std::string(move.mover) == "b" ? b : c;
        bool moved = false;
        // Moves the node on its first tick only. Were it ticked again, the log would get a second
        // entry but the tree would not be changed once more.
        mover->onUpdate = [&move, &moved, a, d](LoggingNode& node) {
            if (!moved)
                move.move(node, *a, *d);
            moved = true;
        };
        log.clear();
        Qor2::TaskTickUpdate::UpdateTree(root.Get(), 16);
        // Only the number of ticks matters here, not their order. Sorting keeps duplicates, so a
        // node ticked twice still breaks the comparison, as does one left out. For b moved under
        // d, this also means that the later visit to d's children must pass over b.
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (Names { "a 16", "b 16", "c 16", "d 16", "d1 16", "root 16" }));
    }
}

TEST_F(FrameWalks, DrawingPushesATranslationOnlyForARealOffset)
{
    GameNode* tiny = root->AddChild(new GameNode("tiny"));
    // Both offsets lie below the limit in magnitude, one of them negative, while the 0.002 used
    // further down lies above it. So the limit is between 0.0009 and 0.002, and the sign does not
    // count.
    tiny->SetPosition(0.0005f, -0.0009f);
    AddProbe(tiny, "under tiny");
    GameNode* moved = root->AddChild(new GameNode("moved"));
    moved->SetPosition(0.002f, 0.0f);
    AddProbe(moved, "under moved");
    ProbeNode* scaled = AddProbe(root.Get(), "scaled");
    scaled->SetPosition(10.0f, 0.0f);
    scaled->SetScale(2.0f);
    // The child's own offset of 3 is not part of what it records: an offset is pushed for the
    // children of a node, so the child sees 10 and not 13.
    AddProbe(scaled, "under scaled")->SetPosition(3.0f, 0.0f);
    Draw();
    ASSERT_NE(SeenOf("under tiny"), nullptr);
    EXPECT_EQ(SeenOf("under tiny")->matrices, 0);
    EXPECT_EQ(SeenOf("under moved")->matrices, 1);
    EXPECT_FLOAT_EQ(SeenOf("under moved")->translationX, 0.002f);
    EXPECT_EQ(SeenOf("scaled")->matrices, 0) << "a node draws under its parent's placement";
    EXPECT_EQ(SeenOf("under scaled")->matrices, 1);
    EXPECT_FLOAT_EQ(SeenOf("under scaled")->translationX, 10.0f);
}

struct ColorCase {
    const char* what;
    uint32_t flags;
    Qor2::Color color;
    // Whether the node adds an entry to the colour stack for its children.
    bool pushed;
    Qor2::Color childColor;
};

TEST_F(FrameWalks, RenderFlagsDecideWhatColourTheSubtreeInherits)
{
    // Bit 0x200 passes on the colour, 0x400 the alpha, and 0x600 both; the first component of
    // Color is alpha. A part that is not passed on is replaced by 1: (0.5, 0.25, 1, 1) reaches the
    // child as (1, 0.25, 1, 1) with 0x200 and as (0.5, 1, 1, 1) with 0x400. When the outcome is
    // opaque white, nothing is pushed.
    const ColorCase cases[] = {
        { "colour and alpha", 0x600, Qor2::Color(0.5f, 0.25f, 1.0f, 1.0f), true, Qor2::Color(0.5f, 0.25f, 1.0f, 1.0f) },
        { "colour and alpha, opaque white", 0x600, Qor2::Color(), false, Qor2::Color() },
        { "colour only", 0x200, Qor2::Color(0.5f, 0.25f, 1.0f, 1.0f), true, Qor2::Color(1.0f, 0.25f, 1.0f, 1.0f) },
        { "colour only, white but translucent", 0x200, Qor2::Color(0.5f, 1.0f, 1.0f, 1.0f), false, Qor2::Color() },
        { "alpha only", 0x400, Qor2::Color(0.5f, 0.25f, 1.0f, 1.0f), true, Qor2::Color(0.5f, 1.0f, 1.0f, 1.0f) },
        { "alpha only, opaque", 0x400, Qor2::Color(1.0f, 0.25f, 1.0f, 1.0f), false, Qor2::Color() },
        { "neither", 0x2000, Qor2::Color(0.5f, 0.25f, 0.5f, 0.5f), false, Qor2::Color() },
    };
    for (const ColorCase& c : cases) {
        // The root is shared by all cases, so the nodes of the previous one have to go, or SeenOf
        // would find them first.
        root->RemoveAllChildren();
        ProbeNode* tinted = AddProbe(root.Get(), "tinted");
        tinted->SetRenderFlags(c.flags);
        tinted->SetColorValue(c.color);
        AddProbe(tinted, "child");
        Draw();
        ASSERT_NE(SeenOf("child"), nullptr) << c.what;
        // The colour is pushed after the node has drawn itself, so it affects the children only.
        EXPECT_EQ(SeenOf("tinted")->colors, 0) << c.what;
        EXPECT_EQ(SeenOf("child")->colors, c.pushed ? 1 : 0) << c.what;
        EXPECT_EQ(SeenOf("child")->color, c.childColor) << c.what;
    }
}

TEST_F(FrameWalks, AClipCoversTheNodeAndItsSubtree)
{
    ProbeNode* clipping = AddProbe(root.Get(), "clipping");
    clipping->clip = new Qor2::PolygonF(Qor2::RectF(0.0f, 0.0f, 50.0f, 50.0f));
    AddProbe(clipping, "inside");
    AddProbe(root.Get(), "beside");
    Draw();
    // Unlike colours and offsets, the clip is pushed before the node draws, on top of the base
    // entry: 1 + 1 = 2. It is popped before the sibling's turn.
    EXPECT_EQ(SeenOf("clipping")->clips, 2);
    EXPECT_EQ(SeenOf("inside")->clips, 2);
    EXPECT_EQ(SeenOf("beside")->clips, 1);
}

TEST_F(FrameWalks, InvisibleAndObsoleteSubtreesAreNotDrawnButSuspendedOnesAre)
{
    AddProbe(AddProbe(root.Get(), "hidden"), "under hidden");
    root->FindChild("hidden", false)->SetVisible(false);
    AddProbe(root.Get(), "obsolete")->SetObsolete(true);
    ProbeNode* suspended = AddProbe(root.Get(), "suspended");
    // Suspension stops the ticks of a subtree but not its drawing.
    suspended->SetSuspended(true);
    Draw();
    Names drawn;
    for (const Seen& s : seen)
        drawn.push_back(s.name);
    EXPECT_EQ(drawn, (Names { "suspended" }));
}

TEST_F(FrameWalks, PurgeReleasesObsoleteNodesAfterTheirChildrenAndSparesHeldOnes)
{
    LoggingNode* gone = AddLogging(root.Get(), "gone");
    AddLogging(gone, "with it");
    AddLogging(root.Get(), "stays");
    // A second reference beside the parent's, so the purge can detach this node but not destroy
    // it.
    SmartPtr<GameNode> held = AddLogging(root.Get(), "held");
    held->SetObsolete(true);
    gone->SetObsolete(true);
    // An obsolete node below a living one: the purge has to search the whole tree, not just the
    // root's children.
    LoggingNode* nested = AddLogging(root->FindChild("stays", false), "nested");
    nested->SetObsolete(true);
    LoggingModifier* done = new LoggingModifier("done", 0);
    animations->AddChildAnimation(done, animations.Get());
    // A duration of 0 is over after any update, which leaves the modifier finished and ready for
    // the purge.
    animations->Update(animations.Get(), 16);

    const int32_t live = GameNode::GetLiveCount();
    Qor2::TaskPurge purge(root.Get(), animations.Get());
    purge.Update(16);
    // The three destroyed nodes are "gone", its child "with it", and "nested". The held node is
    // still counted.
    EXPECT_EQ(GameNode::GetLiveCount(), live - 3);
    EXPECT_EQ(root->FindChild("stays", false)->GetFirstChild(), nullptr);
    EXPECT_EQ(root->GetFirstChild()->GetName(), "stays");
    EXPECT_EQ(root->GetFirstChild()->GetNextSibling(), nullptr);
    EXPECT_EQ(held->GetParent(), nullptr);
    // Detaching also takes back the mark, so the holder gets an ordinary node that could be added
    // to a tree again.
    EXPECT_FALSE(held->IsObsolete());
    EXPECT_EQ(animations->GetFirstChild(), nullptr);
}

// The purge task walks the tree only after something changed since its last
// walk; every way an obsolete node can come into the tree counts as one. A
// purged node that is still held is left detached.
TEST_F(FrameWalks, PurgeFindsObsoleteNodesMarkedOrBroughtInBetweenItsWalks)
{
    // A null animation tree is accepted; then only nodes are purged.
    Qor2::TaskPurge purge(root.Get(), nullptr);
    // Two updates with nothing to purge bring the task to the state in which it skips its walk, so
    // the mark set below has to wake it.
    purge.Update(16);
    purge.Update(16);
    const SmartPtr<GameNode> markedLater = AddLogging(root.Get(), "marked later");
    markedLater->SetObsolete(true);
    purge.Update(16);
    EXPECT_EQ(markedLater->GetParent(), nullptr);

    // Marked while its subtree stood outside the tree, during a walk that
    // could not reach it; the subtree joins afterwards.
    const SmartPtr<GameNode> outside = new LoggingNode("outside", &log);
    const SmartPtr<GameNode> markedOutside = AddLogging(outside.Get(), "marked outside");
    markedOutside->SetObsolete(true);
    purge.Update(16);
    // Joining the tree has to count as a change of its own, because the update above has already
    // dealt with the one made by the mark.
    root->AddChild(outside.Get());
    purge.Update(16);
    EXPECT_EQ(outside->GetParent(), root.Get());
    EXPECT_EQ(markedOutside->GetParent(), nullptr);
}

TEST_F(FrameWalks, ANodeReparentedBeforeThePurgeSurvives)
{
    GameNode* saved = AddLogging(root.Get(), "saved");
    saved->SetObsolete(true);
    // Setting the parent rescues the node even when the parent is the one it already has.
    GameNode::SetParent(saved, root.Get());
    Qor2::TaskPurge::PurgeTree(root.Get());
    EXPECT_EQ(root->FindChild("saved", false), saved);
}

// Frames paced by the timed task manager on a fake clock.
class FrameClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callbacks capture the fixture, so TearDown has to put the previous ones back before
        // the fixture is destroyed.
        m_PreviousClock = Qor2::Platform::SetClockSource([this] { return now; });
        // Sleeping just moves the fake clock on, so the pacing takes no real time and gives the
        // same figures on every run.
        m_PreviousSleeper = Qor2::Platform::SetSleeper([this](uint32_t ms) { now += ms; });
    }

    void TearDown() override
    {
        Qor2::Platform::SetClockSource(m_PreviousClock);
        Qor2::Platform::SetSleeper(m_PreviousSleeper);
    }

    // A frame whose work took the given time before the next step.
    void Frame(Qor2::TaskManager& manager, uint64_t took)
    {
        now += took;
        // The stamp has to follow the advance of the clock and precede the step, so that the step
        // sees the time the work took.
        manager.StampFrameTime(static_cast<int64_t>(now));
        manager.Step();
    }

    uint64_t now = 1000;

private:
    Qor2::Platform::ClockSource m_PreviousClock;
    Qor2::Platform::Sleeper m_PreviousSleeper;
};

TEST_F(FrameClock, AnimationsRunOnTheFramesPacedAndCappedTime)
{
    Qor2::TaskManagerTimed manager;
    SmartPtr<GameNode> root = new GameNode("root");
    SmartPtr<Qor2::AnimTree> tree = new Qor2::AnimTree(nullptr);
    manager.AddTask(boost::make_shared<Qor2::TaskTickUpdate>(root.Get(), tree.Get()));
    manager.AddTask(boost::make_shared<Qor2::TaskPurge>(root.Get(), tree.Get()));
    std::vector<std::string> log;
    LoggingModifier* first = new LoggingModifier("a", 100, &log);
    tree->AddChildAnimation(first, tree.Get());
    // Added below the first modifier, so it waits until that one has finished.
    tree->AddChildAnimation(new LoggingModifier("b", 150, &log), first);

    // The frames take 16, 5 and 250 ms. The second is slept up to 16 and the third is cut to 100,
    // so "a" gets 16 + 16 + 100 = 132 ms, passes its 100 and finishes. Then "b" starts in the same
    // frame and is updated with the same 100.
    Frame(manager, 16);
    Frame(manager, 5);
    Frame(manager, 250);
    EXPECT_EQ(log,
        (Names { "a start", "a update 16", "a update 16", "a update 100", "a last cycle", "a finish", "b start",
            "b update 100" }));
    // The purge task took "a" away, and "b" moved up into its place.
    EXPECT_EQ(tree->GetFirstChild()->GetName(), "b");
    // Cut to 100 again, which brings "b" to 200 of its 150 ms, so it finishes and is purged in
    // this frame.
    Frame(manager, 250);
    EXPECT_EQ(tree->GetFirstChild(), nullptr);
    // The manager is declared first and so destroyed last; clearing it lets go of the tasks while
    // root and tree still exist.
    manager.Clear();
}

// A renderer double that also records Present.
class PresentingRenderer : public GraphicsTesting::RecordingRenderer {
public:
    void Present() override { Log("Present"); }
};

class RenderTask : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = boost::make_shared<PresentingRenderer>();
        renderer->MakeBackBuffer(64, 48);
    }

    // The renderer and its drawing context hold each other until Release.
    void TearDown() override
    {
        // A test may already have released and dropped the renderer itself.
        if (renderer)
            renderer->Release();
    }

    std::vector<Seen> seen;
    SmartPtr<GameNode> root = new GameNode("root");
    boost::shared_ptr<PresentingRenderer> renderer;
};

TEST_F(RenderTask, DrawsTheTreeInOnePassAndPresentsWhatItDrew)
{
    ProbeNode* probe = static_cast<ProbeNode*>(root->AddChild(new ProbeNode("probe", &seen)));
    // Gives the pass something to draw, so that drawnSlices is not empty.
    probe->fill = true;
    Qor2::TaskRender task(root.Get(), renderer);
    task.Update(16);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(renderer->Calls("Present").size(), 1u);
    EXPECT_FALSE(renderer->drawnSlices.empty());
    EXPECT_FALSE(renderer->GetDefaultGraphics()->IsInPass());

    // Forgets the calls of the first frame, so the check below concerns the second one alone.
    renderer->log.clear();
    renderer->endFrameResult = false;
    task.Update(16);
    EXPECT_TRUE(renderer->Calls("Present").empty()) << "a frame the renderer did not finish is not shown";
}

TEST_F(RenderTask, ResetsALostDeviceFirstAndStillDraws)
{
    root->AddChild(new ProbeNode("probe", &seen));
    renderer->deviceLost = true;
    Qor2::TaskRender task(root.Get(), renderer);
    task.Update(16);
    ASSERT_FALSE(renderer->log.empty());
    // The reset has to come before any other recorded call, and the same update goes on to draw
    // the probe.
    EXPECT_EQ(renderer->log.front(), "ResetDevice");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RenderTask, DoesNothingOnceTheRendererIsGone)
{
    root->AddChild(new ProbeNode("probe", &seen));
    Qor2::TaskRender task(root.Get(), renderer);
    // Release breaks the circle between renderer and drawing context, and the reset then drops the
    // test's own pointer. The task does not keep the renderer alive, so its update finds none and
    // leaves the tree undrawn.
    renderer->Release();
    renderer.reset();
    task.Update(16);
    EXPECT_TRUE(seen.empty());
    // A missing tree together with an empty renderer pointer is accepted as well.
    Qor2::TaskRender withoutTree(nullptr, boost::weak_ptr<Qor2::Renderer>());
    withoutTree.Update(16);
}

// The application's frame with the node-tree tasks in their places.
class TreeApplication : public Qor2::Application {
public:
    using Qor2::Application::Application;
    // Puts the recording renderer in place without a renderer command in the manifest.
    void UseRenderer(const boost::shared_ptr<Qor2::Renderer>& renderer) { m_Renderer = renderer; }
};

class NodeTreeFrame : public ApplicationTesting::ManifestFixture {
protected:
    void TearDown() override
    {
        if (g_Application)
            g_Application->Shutdown();
        g_Application.reset();
        ManifestFixture::TearDown();
    }
};

TEST_F(NodeTreeFrame, OneFrameUpdatesThenDrawsThenPurges)
{
    const int32_t liveBefore = GameNode::GetLiveCount();
    WriteManifest(R"(<Command name="taskmanager"/><Command name="animtree"/><Command name="gametree"/>)");
    auto application = boost::make_shared<TreeApplication>(kManifestPath);
    g_Application = application;
    application->CreateObjectFactory();
    ASSERT_TRUE(application->ExecuteCommands());
    ASSERT_NE(application->GetGameTree(), nullptr);
    ASSERT_NE(application->GetAnimTree(), nullptr);
    EXPECT_TRUE(application->GetAnimTree()->GetName() == "Animation Tree");
    const auto renderer = boost::make_shared<PresentingRenderer>();
    renderer->MakeBackBuffer(64, 48);
    application->UseRenderer(renderer);
    application->StartTasks();
    // One task each for ticking, drawing and purging.
    EXPECT_EQ(application->GetTaskManager()->GetTaskCount(), 3);

    std::vector<std::string> log;
    std::vector<Seen> seen;
    GameNode* tree = application->GetGameTree();
    LoggingNode* leaving = static_cast<LoggingNode*>(tree->AddChild(new LoggingNode("leaving", &log)));
    // The node is still alive for its own tick, obsolete by the time of the drawing, and gone
    // after the purge, so one frame proves the order of all three tasks.
    leaving->onUpdate = [](LoggingNode& node) { node.SetObsolete(true); };
    tree->AddChild(new ProbeNode("probe", &seen));
    // With 10 ms to run, a single tick of 16 carries it from start to finish.
    application->GetAnimTree()->AddChildAnimation(new LoggingModifier("fade", 10, &log), application->GetAnimTree());

    application->GetTaskManager()->Tick(16);
    EXPECT_EQ(log, (Names { "leaving 16", "fade start", "fade update 16", "fade last cycle", "fade finish" }));
    EXPECT_EQ(seen.size(), 1u) << "the probe was drawn, the obsolete node not";
    EXPECT_EQ(tree->FindChild("leaving", false), nullptr) << "purged at the end of the same frame";
    EXPECT_EQ(application->GetAnimTree()->GetFirstChild(), nullptr);
    // What remains is the root of the game tree and the probe.
    EXPECT_EQ(GameNode::GetLiveCount(), liveBefore + 2);

    // Breaks the circle between renderer and drawing context, as Shutdown is given no part in that
    // here.
    renderer->Release();
    application->Shutdown();
    EXPECT_EQ(application->GetGameTree(), nullptr);
    // The application object still exists at this point, so Shutdown itself has to have freed the
    // nodes.
    EXPECT_EQ(GameNode::GetLiveCount(), liveBefore);
}

// Counts the frames the renderer shows.
class PresentCounter : public Qor2::iMessageListener {
public:
    void OnMessage(const Qor2::Message& message) override
    {
        if (message.GetId() == Qor2::MSG_FRAME_PRESENTED)
            ++presented;
    }
    int32_t presented = 0;
};

TEST_F(NodeTreeFrame, TheManifestsBackEndDrawsTheTreeEveryFrameAndShowsOnlyChanges)
{
    // Has to be in place before the commands run, because the gamewindow command needs a video
    // driver.
    WindowTests::DummyVideoDriver dummyVideo;
    WriteManifest(R"(<Command name="gamewindow" width="64" height="48" fullscreen="false"/>
                     <Command name="taskmanager"/><Command name="imagemanager"/><Command name="lua"/>
                     <Command name="animtree"/><Command name="gametree"/><Command name="renderer"/>)");
    auto application = boost::make_shared<Qor2::Application>(kManifestPath);
    g_Application = application;
    application->CreateObjectFactory();
    ASSERT_TRUE(application->ExecuteCommands());
    ASSERT_TRUE(application->GetRenderer());
    const auto counter = boost::make_shared<PresentCounter>();
    // Joins before the first tick, so the first frame shown is counted too.
    application->GetMessageSender()->AddListener(counter);
    application->StartTasks();

    std::vector<Seen> seen;
    ProbeNode* probe = new ProbeNode("probe", &seen);
    // Draws the same rectangle every time, which makes the second and third frame equal to the
    // first.
    probe->fill = true;
    application->GetGameTree()->AddChild(probe);
    for (int frame = 0; frame < 3; ++frame)
        application->GetTaskManager()->Tick(16);
    // All three frames are drawn in full; only the showing is left out when the result is
    // unchanged.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(counter->presented, 1) << "frames that change nothing are not shown again";
    // The tree stays as it is, so the second showing can come only from this message.
    application->GetMessageSender()->Send(Qor2::Message(Qor2::MSG_CURSOR_CHANGED));
    application->GetTaskManager()->Tick(16);
    EXPECT_EQ(counter->presented, 2) << "a window message makes the next frame count";
}

} // namespace
