/*
 * Checks two links between dialogs and the running application: the object factory hands out
 * dialogs that know the application's scene manager, and a dialog's Close takes it off the scene
 * holding it. Both tests write a manifest, build the global application from it, create the
 * factory, execute the commands and start the tasks, in that order. The second test goes on to
 * drive real scenes through the scene manager. The fixture then takes the application down.
 */
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/DialogPainter.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneTransition.h"
#include "tests/engine/scene/SpriteTestSupport.h"
#include "engine/gui/SceneManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using Qor2::SmartPtr;

class DialogFactory : public ApplicationTesting::ManifestFixture {
protected:
    void TearDown() override
    {
        // The application sits in a global, so it is shut down and released here or it would last
        // into the next test. A test that stops before creating one leaves the pointer null, hence
        // the check.
        if (g_Application)
            g_Application->Shutdown();
        g_Application.reset();
        ManifestFixture::TearDown();
    }
};

// "Dialog" joins the factory when the tasks start, holding the scene manager
// that exists then; "DialogPainter" is there from the start.
TEST_F(DialogFactory, DialogsKnowTheApplicationsSceneManager)
{
    WriteManifest(R"(<Command name="taskmanager"/><Command name="lua"/><Command name="animtree"/>)"
                  R"(<Command name="gametree"/><Command name="scenemanager"/>)");
    g_Application = boost::make_shared<Qor2::Application>(kManifestPath);
    g_Application->CreateObjectFactory();
    const auto factory = g_Application->GetObjectFactory();
    EXPECT_TRUE(factory->HasSharedFactory("DialogPainter"));
    ASSERT_TRUE(g_Application->ExecuteCommands());
    ASSERT_TRUE(g_Application->GetSceneManager());
    EXPECT_FALSE(factory->HasFactory("Dialog"));

    g_Application->StartTasks();
    ASSERT_TRUE(factory->HasFactory("Dialog"));
    const auto definition = boost::make_shared<Qor2::PropertyNode>("", "Dialog");
    // Create returns a bare pointer, so the smart pointer takes hold of the node for the rest of
    // the test. If the cast fails it stays empty and the ASSERT below ends the test.
    SmartPtr<Qor2::GameNode> made(dynamic_cast<Qor2::GameNode*>(factory->Create(definition)));
    auto* dialog = dynamic_cast<Qor2::Dialog*>(made.Get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetSceneManager(), g_Application->GetSceneManager());
    EXPECT_TRUE(dynamic_cast<Qor2::DialogPainter*>(
        factory->CreateShared(boost::make_shared<Qor2::PropertyNode>("", "DialogPainter")).get()));
}

// A dialog closes itself on the scene that has it open, also while a
// transition is shown in that scene's place.
TEST_F(DialogFactory, CloseAsksTheSceneThatHasTheDialogOpen)
{
    TestSupport::WriteTextFile(m_Folder + "/definitions.xml",
        R"(<Definitions><Node id="dialogs"><Dialog id="DIALOG_A" width="20" height="10"/></Node></Definitions>)");
    // The data manager comes first and lists the file written above; OpenDialog later finds
    // DIALOG_A in it by id.
    WriteManifest(R"(<Command name="datamanager"><Vector id="files"><File file="definitions.xml"/></Vector></Command>)"
                  R"(<Command name="taskmanager"/><Command name="lua"/><Command name="animtree"/>)"
                  R"(<Command name="gametree"/><Command name="scenemanager"/>)");
    g_Application = boost::make_shared<Qor2::Application>(kManifestPath);
    g_Application->CreateObjectFactory();
    ASSERT_TRUE(g_Application->ExecuteCommands());
    g_Application->StartTasks();
    const auto manager = g_Application->GetSceneManager();
    ASSERT_TRUE(manager);

    auto* scene = new Qor2::Scene(boost::make_shared<Qor2::PropertyNode>("MAIN", "Scene"), manager);
    manager->AddScene("MAIN", scene);
    manager->SetNextScene(scene);
    manager->SwitchScene();
    ASSERT_EQ(manager->GetShownScene(), scene);

    Qor2::Dialog* dialog = scene->OpenDialog("DIALOG_A", "");
    ASSERT_TRUE(dialog);
    scene->AddAndActivate(dialog, scene);
    EXPECT_EQ(dialog->GetSceneManager(), manager);
    ASSERT_EQ(scene->FindDialog("DIALOG_A"), dialog);
    dialog->Close();
    EXPECT_EQ(scene->FindDialog("DIALOG_A"), nullptr);
    EXPECT_TRUE(dialog->IsObsolete());
    EXPECT_FALSE(dialog->HasChildInput());

    Qor2::Dialog* during = scene->OpenDialog("DIALOG_A", "");
    ASSERT_TRUE(during);
    scene->AddAndActivate(during, scene);
    auto* next = new Qor2::Scene(boost::make_shared<Qor2::PropertyNode>("NEXT", "Scene"), manager);
    manager->AddScene("NEXT", next);
    // With a time of 500 the transition is still running right after SwitchScene, so the shown
    // scene is neither the old nor the new one. Close therefore cannot find its scene by asking
    // what is shown.
    manager->SetTransitionScene(
        new Qor2::SceneTransitionAlpha(SceneTesting::MakeDefinition("AlphaTransition", { { "time", "500" } })));
    manager->SetNextScene(next);
    manager->SwitchScene();
    ASSERT_NE(manager->GetShownScene(), scene);
    ASSERT_NE(manager->GetShownScene(), next) << "the transition is shown";
    during->Close();
    EXPECT_EQ(scene->FindDialog("DIALOG_A"), nullptr) << "closed on the scene that had it open";
    EXPECT_TRUE(during->IsObsolete());
}

} // namespace
