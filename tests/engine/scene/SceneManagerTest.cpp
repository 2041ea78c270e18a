/*
 * Checks how the scene manager queues requests, switches scenes, runs transitions and creates or
 * removes scenes. A request only records what comes next; the switch itself is made in the next
 * Frame(). Scenes and transitions write their callbacks to a log, and TakeLog() returns and
 * empties it, so a check sees just the events since the last call.
 */
#include "tests/engine/scene/SceneManagerTestSupport.h"

#include "engine/core/Message.h"
#include "engine/graphics/WindowMessages.h"

namespace {

using SceneManagerTesting::Names;
using SceneManagerTesting::RecordingScene;
using SceneManagerTesting::RecordingTransition;
using SceneManagerTesting::SceneFixture;

// Adds three scenes but shows none, so that a test can pick its own starting point.
class SceneManagerFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        a = AddScene("A");
        b = AddScene("B");
        c = AddScene("C");
    }

    // Shows A as the first scene of the run.
    void StartWithA()
    {
        // The request needs a frame to take effect. The log is then emptied so that later checks
        // do not see A's own entry.
        ActivateSceneByName("A", manager);
        app->Frame(16);
        TakeLog();
    }

    // A close request as the window sends it; true when a scene refused it.
    bool SendCloseRequest()
    {
        // Goes straight to OnMessage(), without the message bus, and reads the answer while the
        // message is still in scope.
        auto* request = new Qor2::CancelMessage();
        const Qor2::Message message(Qor2::MSG_CLOSE_REQUEST, request);
        manager->OnMessage(message);
        return request->IsCancelled();
    }

    // Plain pointers that keep nothing alive; a test that has a scene removed sets its pointer to
    // null afterwards.
    RecordingScene* a = nullptr;
    RecordingScene* b = nullptr;
    RecordingScene* c = nullptr;
};

TEST_F(SceneManagerFixture, BuildsItsNodeAndContainerUnderTheTrees)
{
    Qor2::GameNode* node = manager->GetScenesNode();
    EXPECT_EQ(node->GetName(), "ScenesNode");
    EXPECT_EQ(node->GetParent(), app->GetGameTree());
    EXPECT_EQ(manager->GetSceneContainer()->GetName(), "Scene Manager");
    EXPECT_EQ(manager->GetSceneContainer()->GetParent(), app->GetAnimTree());
    // Each scene hangs below both, with its own container.
    EXPECT_EQ(a->GetParent(), node);
    EXPECT_EQ(a->GetAnimationContainer()->GetParent(), manager->GetSceneContainer());
    EXPECT_EQ(manager->FindScene("B"), b);
    // Keys are case-sensitive.
    EXPECT_EQ(manager->FindScene("b"), nullptr);
}

TEST_F(SceneManagerFixture, FirstRequestIsShownAtTheNextUpdate)
{
    ActivateSceneByName("A", manager);
    EXPECT_EQ(manager->GetCurrentScene(), nullptr) << "a request is not a switch";
    app->Frame(16);
    // There is no scene to leave yet, so only two of the four callbacks of a full switch appear.
    EXPECT_EQ(TakeLog(), (Names { "A activate", "A entered" }));
    EXPECT_EQ(manager->GetCurrentScene(), a);
    EXPECT_EQ(a->GetActivityState(), Qor2::SCENE_CURRENT);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(a->IsSuspended());
    EXPECT_TRUE(a->IsClickable());
}

// B is activated and entered before A is deactivated, so at no point of the switch are both
// inactive. The previous scene is null again once the switch is complete.
TEST_F(SceneManagerFixture, SwitchEntersTheNewSceneBeforeTheOldOneIsDeactivated)
{
    StartWithA();
    ActivateSceneByName("B", manager);
    app->Frame(16);
    EXPECT_EQ(TakeLog(), (Names { "B activate", "A left", "B entered", "A deactivate" }));
    EXPECT_EQ(manager->GetCurrentScene(), b);
    EXPECT_EQ(a->GetActivityState(), Qor2::SCENE_INACTIVE);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(a->IsSuspended());
    EXPECT_FALSE(a->IsClickable());
    EXPECT_EQ(manager->GetPreviousScene(), nullptr);
}

// The second request overwrites the first before a frame can perform it, so B is not even
// activated in passing.
TEST_F(SceneManagerFixture, OnlyTheLastRequestOfAFrameIsPerformed)
{
    StartWithA();
    ActivateSceneByName("B", manager);
    ActivateSceneByName("C", manager);
    app->Frame(16);
    EXPECT_EQ(manager->GetCurrentScene(), c);
    EXPECT_EQ(b->GetActivityState(), Qor2::SCENE_NEVER_ACTIVATED);
}

// A failed lookup does not leave the earlier request standing: the pending B is dropped, and A
// stays shown without any callback.
TEST_F(SceneManagerFixture, UnknownKeyWithdrawsTheRequest)
{
    StartWithA();
    ActivateSceneByName("B", manager);
    ActivateSceneByName("NO_SUCH_SCENE", manager);
    app->Frame(16);
    EXPECT_EQ(manager->GetCurrentScene(), a);
    EXPECT_TRUE(TakeLog().empty());
}

// Entering and then deactivating the shown scene would leave a hidden scene
// that no later switch can leave.
TEST_F(SceneManagerFixture, RequestForTheShownSceneIsDropped)
{
    StartWithA();
    ActivateSceneByName("A", manager);
    app->Frame(16);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(manager->GetNextScene(), nullptr);
    // A real switch afterwards shows that the dropped request left the manager in working order.
    ActivateSceneByName("B", manager);
    app->Frame(16);
    EXPECT_EQ(manager->GetCurrentScene(), b);
}

// The first switch goes from A to the transition, the second from the transition to B. In between,
// GetShownScene() gives the transition while GetCurrentScene() already gives B, so the two are not
// interchangeable.
TEST_F(SceneManagerFixture, SwitchThroughATransitionTakesTwoSwitches)
{
    StartWithA();
    auto* transition = new RecordingTransition(&log);
    manager->SetTransitionScene(transition);
    app->Frame(16);
    EXPECT_TRUE(TakeLog().empty()) << "a transition alone switches nothing";

    ActivateSceneByName("B", manager);
    app->Frame(16);
    // The transition deactivates the outgoing scene itself.
    EXPECT_EQ(TakeLog(), (Names { "T activate", "A left", "T entered" }));
    EXPECT_EQ(manager->GetShownScene(), transition);
    EXPECT_EQ(manager->GetCurrentScene(), b);
    EXPECT_EQ(transition->GetOutgoingScene(), a);
    EXPECT_EQ(transition->GetIncomingScene(), b);
    // A, B and C were added first, which makes the transition the fourth child.
    EXPECT_EQ(
        manager->GetScenesNode()->GetFirstChild()->GetNextSibling()->GetNextSibling()->GetNextSibling(), transition)
        << "drawn above the scenes";

    // The test drives the transition by hand. The swap deactivates A and activates B at once,
    // while the second switch waits for the next frame after Complete().
    transition->SwapScenes();
    transition->Complete();
    EXPECT_EQ(TakeLog(), (Names { "A deactivate", "B activate" }));
    app->Frame(16);
    // The incoming scene was activated by the transition, so not again.
    EXPECT_EQ(TakeLog(), (Names { "T left", "B entered", "T deactivate" }));
    EXPECT_EQ(manager->GetShownScene(), b);
    EXPECT_EQ(manager->GetTransition(), nullptr);
    EXPECT_EQ(b->GetActivityState(), Qor2::SCENE_CURRENT);
    EXPECT_TRUE(b->IsVisible());
    // The purge took the transition out of the tree.
    for (Qor2::GameNode* node = manager->GetScenesNode()->GetFirstChild(); node; node = node->GetNextSibling())
        EXPECT_NE(node->GetName(), "T");
}

// The switch goes from the running transition to C within one frame, without SwapScenes() or
// Complete() being called by the test, and the manager lets go of the transition.
TEST_F(SceneManagerFixture, RequestDuringATransitionEndsItAtOnce)
{
    StartWithA();
    manager->SetTransitionScene(new RecordingTransition(&log));
    ActivateSceneByName("B", manager);
    app->Frame(16);
    TakeLog();
    ActivateSceneByName("C", manager);
    app->Frame(16);
    EXPECT_EQ(TakeLog(), (Names { "T left", "C entered", "T deactivate" }));
    EXPECT_EQ(manager->GetShownScene(), c);
    EXPECT_EQ(manager->GetTransition(), nullptr);
}

// The definition is looked up by its id below the scenes node, and the result is placed under the
// manager's node and container just as a scene is. A missing definition changes nothing, unlike an
// unknown scene key, which withdraws the pending request.
TEST_F(SceneManagerFixture, SetTransitionCreatesItFromTheScenesDefinitions)
{
    Define(R"(<Node id="scenes"><SlideTransition id="TRANSITION_SLIDE" time="250"/></Node>)");
    manager->SetTransition("TRANSITION_SLIDE");
    auto* slide = dynamic_cast<Qor2::SceneTransitionSlide*>(manager->GetTransition());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->GetTime(), 250);
    EXPECT_EQ(slide->GetParent(), manager->GetScenesNode());
    EXPECT_EQ(slide->GetAnimationContainer()->GetParent(), manager->GetSceneContainer());

    manager->SetTransition("NO_SUCH_TRANSITION");
    EXPECT_EQ(manager->GetTransition(), slide) << "a missing definition keeps the pending transition";
}

// One definition can give several scenes, each found under its own name. A definition of another
// type gives null, as a missing one does, and adds nothing: A, B, C and the two new scenes make 5.
TEST_F(SceneManagerFixture, CreateSceneNamesTheSceneByKeyOrName)
{
    Define(R"(<Node id="scenes"><Scene id="SCENE_X"/><Sprite id="NOT_A_SCENE"/></Node>)");
    Qor2::Scene* byKey = manager->CreateScene("SCENE_X", "");
    Qor2::Scene* byName = manager->CreateScene("SCENE_X", "Second");
    ASSERT_NE(byKey, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(manager->FindScene("SCENE_X"), byKey);
    EXPECT_EQ(manager->FindScene("Second"), byName);
    EXPECT_EQ(manager->CreateScene("NOT_A_SCENE", ""), nullptr);
    EXPECT_EQ(manager->CreateScene("MISSING", ""), nullptr);
    EXPECT_EQ(manager->GetScenes().Size(), 5);
}

TEST_F(SceneManagerFixture, CloseRequestGoesToTheCurrentScene)
{
    EXPECT_FALSE(SendCloseRequest()) << "no scene, nothing refuses";
    StartWithA();
    EXPECT_FALSE(SendCloseRequest());
    a->refuseClose = true;
    EXPECT_TRUE(SendCloseRequest());

    // While a transition runs, its incoming scene answers.
    manager->SetTransitionScene(new RecordingTransition(&log));
    ActivateSceneByName("B", manager);
    app->Frame(16);
    // A is still set to refuse, so the false here shows that B was asked in its place.
    EXPECT_FALSE(SendCloseRequest());
    b->refuseClose = true;
    EXPECT_TRUE(SendCloseRequest());
}

TEST_F(SceneManagerFixture, RemovedSceneLeavesTheListAndTheTree)
{
    StartWithA();
    // B is not shown, so it leaves the list at once and only A and C remain.
    manager->RemoveScene(b);
    b = nullptr;
    EXPECT_EQ(manager->FindScene("B"), nullptr);
    EXPECT_EQ(manager->GetScenes().Size(), 2);

    // The current scene is held on until another one has been entered.
    manager->RemoveScene(a);
    app->Frame(16);
    EXPECT_EQ(manager->GetShownScene(), a);
    ActivateSceneByName("C", manager);
    app->Frame(16);
    // The switch to C has let the removed scene go, so the pointer must not be used any more.
    a = nullptr;
    EXPECT_EQ(manager->GetCurrentScene(), c);
    EXPECT_EQ(manager->GetScenesNode()->GetFirstChild(), c);
    EXPECT_EQ(c->GetNextSibling(), nullptr);
}

// Having a container per scene lets the manager pause one scene's animations while another's run.
// B is paused from the start, before it has ever been shown.
TEST_F(SceneManagerFixture, SwitchPausesTheAnimationsOfTheSceneLeft)
{
    StartWithA();
    EXPECT_FALSE(a->GetAnimationContainer()->IsPaused());
    EXPECT_TRUE(b->GetAnimationContainer()->IsPaused());
    ActivateSceneByName("B", manager);
    app->Frame(16);
    EXPECT_TRUE(a->GetAnimationContainer()->IsPaused());
    EXPECT_FALSE(b->GetAnimationContainer()->IsPaused());
}

} // namespace
