/*
 * Checks how a single scene behaves: its state on construction, the building of its components,
 * its paused animations, its dialogs and its request to evict textures. Most tests write a
 * definition first, then build a recording scene from it and let one frame show it. Others call
 * Activate, Deactivate or OnEntered directly, to see one step without the manager's part. Values
 * are read between frames, since switching and purging happen inside Frame.
 */
#include "tests/engine/scene/SceneManagerTestSupport.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include "engine/core/PropertyTree.h"

namespace {

using DialogTesting::Widget;
using SceneManagerTesting::RecordingScene;
using SceneManagerTesting::SceneFixture;

class SceneBehaviour : public SceneFixture {
protected:
    // A scene built from the "scenes" definition of that key, shown first.
    RecordingScene* MakeShownScene(const std::string& key)
    {
        // Built by hand rather than by the manager, so that it is a recording scene and not a
        // plain one.
        auto* scene = new RecordingScene(app->GetDataManager()->GetSceneDefinition(key), &log);
        manager->AddScene(key, scene);
        ActivateSceneByName(key, manager);
        // The call above only requests the scene; this frame carries out the switch.
        app->Frame(16);
        return scene;
    }
};

TEST_F(SceneBehaviour, StartsHiddenSuspendedPausedAndDeaf)
{
    Define(R"(<Node id="scenes"><Scene id="SCENE_Q" x="5"/></Node>)");
    // Lives on the stack and is never given to the manager, so the checks see the state its
    // constructor left.
    RecordingScene scene(app->GetDataManager()->GetSceneDefinition("SCENE_Q"), &log);
    EXPECT_EQ(scene.GetName(), "SCENE_Q");
    EXPECT_EQ(scene.GetAnimationContainer()->GetName(), "SCENE_Q");
    EXPECT_EQ(scene.GetActivityState(), Qor2::SCENE_NEVER_ACTIVATED);
    EXPECT_FALSE(scene.IsVisible());
    EXPECT_TRUE(scene.IsSuspended());
    EXPECT_TRUE(scene.GetAnimationContainer()->IsPaused());
    EXPECT_FALSE(scene.IsClickable());
    EXPECT_FALSE(scene.HasChildInput());
    EXPECT_FALSE(scene.IsModal()) << "a scene blocks nothing behind it";
    EXPECT_FALSE(scene.OnCloseRequest());
    // The qualified call bypasses the override and asks the engine's own default.
    EXPECT_FALSE(scene.Qor2::Scene::OnCloseRequest());
}

TEST_F(SceneBehaviour, SceneComponentsAreBuiltOnceAtTheFirstActivation)
{
    Define(R"(<Node id="scenes"><Scene id="SCENE_W">
                <Vector id="scenecomponents"><Widget name="BUTTON_GO"/><Widget name="B2" command="jump"/></Vector>
              </Scene></Node>)");
    auto* scene = new RecordingScene(app->GetDataManager()->GetSceneDefinition("SCENE_W"), &log);
    manager->AddScene("W", scene);
    EXPECT_EQ(scene->FindChild("BUTTON_GO", true), nullptr) << "nothing before the first activation";

    // Called without a frame, so the scene is activated but never entered. That is why it is still
    // inactive and not clickable below.
    scene->Activate();
    scene->Deactivate();
    scene->Activate();
    EXPECT_EQ(scene->componentBuilds, 1);
    EXPECT_EQ(scene->GetActivityState(), Qor2::SCENE_INACTIVE);
    EXPECT_FALSE(scene->IsClickable()) << "input waits for the scene to be entered";

    // Components without their own handler report to the scene.
    auto* go = dynamic_cast<Widget*>(scene->FindChild("BUTTON_GO", true));
    auto* jump = dynamic_cast<Widget*>(scene->FindChild("B2", true));
    ASSERT_NE(go, nullptr);
    ASSERT_NE(jump, nullptr);
    go->Fire();
    jump->Fire();
    // A widget without a command reports its name, one with a command reports that instead.
    EXPECT_EQ(scene->commands, (std::vector<std::string> { "BUTTON_GO", "jump" }));
}

TEST_F(SceneBehaviour, DeactivatedSceneKeepsItsAnimationsWhereTheyStood)
{
    Define(R"(<Node id="scenes"><Scene id="S"/></Node>)");
    RecordingScene* scene = MakeShownScene("S");
    Qor2::GameNode* mover = new Qor2::GameNode("mover");
    Qor2::GameNode::SetParent(mover, scene);
    // Moves x by 100 in 1000 ms, so each running frame of 250 ms adds 25.
    auto* move = new SceneTesting::MoveXModifier(0.0f, 100.0f, 1000);
    move->SetClient(mover);
    app->GetAnimTree()->AddChildAnimation(move, scene->GetAnimationContainer());

    app->Frame(250);
    EXPECT_FLOAT_EQ(mover->GetX(), 25.0f);
    scene->Deactivate();
    app->Frame(250);
    app->Frame(250);
    EXPECT_FLOAT_EQ(mover->GetX(), 25.0f) << "paused with its scene";
    // Called directly to resume the container. The 500 ms spent paused do not count: x goes from
    // 25 to 50, where an unpaused move would have reached 100.
    scene->OnEntered();
    app->Frame(250);
    EXPECT_FLOAT_EQ(mover->GetX(), 50.0f);
}

TEST_F(SceneBehaviour, OpenDialogReusesAnOpenDialogOfTheSameName)
{
    Define(R"(<Node id="dialogs"><Dialog id="DIALOG_Q" width="40" height="30"/></Node>
              <Node id="scenes"><Scene id="S"/></Node>)");
    RecordingScene* scene = MakeShownScene("S");
    // An empty name means the definition's key is used as the name. Reuse goes by name, so "other"
    // yields a second dialog from the same definition.
    Qor2::Dialog* first = scene->OpenDialog("DIALOG_Q", "");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "DIALOG_Q");
    EXPECT_EQ(scene->OpenDialog("DIALOG_Q", ""), first);
    Qor2::Dialog* second = scene->OpenDialog("DIALOG_Q", "other");
    EXPECT_NE(second, first);
    EXPECT_EQ(scene->GetOpenDialogs().Size(), 2);
    EXPECT_EQ(scene->FindDialog("other"), second);
    // Dialog names are case sensitive.
    EXPECT_EQ(scene->FindDialog("Other"), nullptr);
    EXPECT_EQ(scene->OpenDialog("NO_SUCH_DIALOG", ""), nullptr);

    scene->AddAndActivate(first, scene);
    EXPECT_EQ(first->GetParent(), scene);
    EXPECT_TRUE(first->HasChildInput());

    // Closing takes the dialog off the open list at once and marks it obsolete; the purge in the
    // next frame sees to its node.
    scene->CloseDialog(first);
    EXPECT_TRUE(first->IsObsolete());
    EXPECT_FALSE(first->HasChildInput());
    EXPECT_EQ(scene->FindDialog("DIALOG_Q"), nullptr);
    app->Frame(16);
    EXPECT_EQ(scene->FindChild("DIALOG_Q", false), nullptr);

    // The dialog named "other" is still open here.
    scene->CloseAllDialogs();
    EXPECT_TRUE(scene->GetOpenDialogs().IsEmpty());
    // Null must be accepted; returning from the call is the whole check.
    scene->CloseDialog(nullptr);
}

TEST_F(SceneBehaviour, DeactivationLetsTheRendererDropItsTextures)
{
    Define(R"(<Node id="scenes"><Scene id="S"/></Node>)");
    RecordingScene* scene = MakeShownScene("S");
    // Showing the scene may already have asked for evictions, so only the difference counts.
    const int32_t before = app->countingRenderer->evictions;
    scene->Deactivate();
    EXPECT_EQ(app->countingRenderer->evictions, before + 1);
}

} // namespace
