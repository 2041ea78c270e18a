#include "game/scenes/QuitQuestion.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/Scene.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneSelection.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DialogBrunchley.h"
#include "game/shell/DialogYesNo.h"
#include "platform/Clock.h"

namespace {

// The question's pictures come from "default". A loader thread that has
// died or stalls must not freeze the game, so its wait is bounded.
void LoadQuestionSection(Qor2::ResourceManager& resources)
{
    resources.LoadSection(DialogBrunchley::kDefaultSection);
    if (!resources.IsRunning()) {
        resources.WaitForLoading();
        return;
    }
    const uint64_t start = Qor2::Platform::GetMilliseconds();
    while (!resources.IsLoadingDone() && Qor2::Platform::GetMilliseconds() - start < kQuitSectionWaitMs)
        Qor2::Platform::SleepMilliseconds(1);
}

} // namespace

int32_t AskToQuit(void*, void*)
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    Qor2::Scene* scene = GetCurrentScene();
    if (!application || !scene || scene->FindDialog(kQuitQuestionName))
        return 0;
    if (const boost::shared_ptr<Qor2::ResourceManager> resources = application->GetResourceManager())
        LoadQuestionSection(*resources);
    // Whatever the answer, nothing the player did is lost.
    application->SaveUserData();

    const boost::shared_ptr<Qor2::BasicProperties> constants = application->GetBasicProperties();
    const std::string message = constants ? constants->GetString(kQuitQuestionName) : std::string();
    // The game's application is also a node target; yes stops it.
    void* yesTarget = dynamic_cast<Qor2::BaseObject*>(application.get());
    // The main menu and the playing scenes answer no with their own
    // handlers. Every other scene just takes the question away.
    Qor2::iGuiMethod::Function no = &OnQuitDeclined;
    if (dynamic_cast<SceneSelection*>(scene))
        no = &SceneSelection::OnQuitCancelled;
    else if (dynamic_cast<SceneGame*>(scene))
        no = &SceneGame::OnQuitCancelled;
    DialogYesNo* question = DialogYesNo::ShowYesNo(scene, kQuitQuestionName, kQuitHeaderKey, message, yesTarget,
        &StopApplication, static_cast<Qor2::GameNode*>(scene), no);
    if (!question)
        return 0;
    scene->AddAndActivate(question, scene);
    // Above every scene and transition.
    if (Qor2::GameNode* root = application->GetGameTree())
        Qor2::GameNode::SetParent(question, root);
    scene->SetSuspended(true);
    return 0;
}

int32_t StopApplication(void*, void*)
{
    if (g_Application)
        g_Application->StopRunning();
    return 0;
}

int32_t OnQuitDeclined(void*, void*)
{
    Qor2::Scene* scene = GetCurrentScene();
    if (!scene)
        return 0;
    scene->CloseDialog(scene->FindDialog(kQuitQuestionName));
    scene->SetClickableState(true);
    scene->SetSuspended(false);
    return 0;
}
