/*
 * Holds what the concrete transitions share: the pair of scenes, the swap between them, the
 * request for the incoming scene, a still picture of a scene and a check of the load queue.
 * SetScenes has to run before Activate, SwapScenes and Complete, which read the two pointers;
 * Activate and SwapScenes skip a null one. Effects are modifiers handed to AddAnimation, and the
 * one that ends an effect calls CompleteCallback, which leads to Complete.
 */
#include "engine/gui/SceneTransition.h"

#include "engine/core/Application.h"
#include "engine/scene/TaskRender.h"
#include "engine/graphics/GameWindow.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/gui/SceneManager.h"

namespace Qor2 {

SceneTransition::SceneTransition(
    const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<SceneManager>& sceneManager)
    : Scene(node, sceneManager)
{
}

SceneTransition::~SceneTransition() = default;

bool SceneTransition::Activate()
{
    if (m_Outgoing)
        m_Outgoing->SetClickable(false);
    return Scene::Activate();
}

void SceneTransition::SetScenes(Scene* outgoing, Scene* incoming)
{
    m_Outgoing = outgoing;
    m_Incoming = incoming;
}

void SceneTransition::SwapScenes()
{
    if (m_Outgoing)
        m_Outgoing->Deactivate();
    if (m_Incoming)
        m_Incoming->Activate();
}

void SceneTransition::Complete()
{
    // With no manager left, the request is dropped.
    if (const boost::shared_ptr<SceneManager> manager = GetSceneManager())
        manager->SetNextScene(m_Incoming);
}

int32_t SceneTransition::CompleteCallback(void* target, void*)
{
    // The target comes in untyped, so it is read back as a BaseObject and checked; an object that
    // is no transition is ignored.
    if (auto* transition = dynamic_cast<SceneTransition*>(static_cast<BaseObject*>(target)))
        transition->Complete();
    return 0;
}

void SceneTransition::AddAnimation(Modifier* modifier, Modifier* parent)
{
    // Without a parent the modifier hangs directly under the container. Subclasses pass one to put
    // their closing function behind a fade or delay.
    Modifier* under = parent ? parent : GetAnimationContainer();
    if (AnimTree* tree = FindAnimTree(GetAnimationContainer())) {
        tree->AddChildAnimation(modifier, under);
        return;
    }
    // Without a tree nothing would ever run or free it.
    modifier->AddRef();
    modifier->Release();
}

void SceneTransition::GetWindowSize(float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    const boost::shared_ptr<GameWindow> window = AppGameWindow();
    if (!window)
        return;
    width = static_cast<float>(window->GetWidth());
    height = static_cast<float>(window->GetHeight());
}

bool SceneTransition::IsLoadQueueDone()
{
    const boost::shared_ptr<ResourceManager> resources = AppResourceManager();
    if (!resources || resources->IsLoadingDone())
        return true;
    if (!resources->IsRunning()) {
        resources->WaitForLoading();
        return true;
    }
    return false;
}

boost::shared_ptr<Image> SceneTransition::CreateSceneImage(Scene* scene)
{
    const boost::shared_ptr<Renderer> renderer = AppRenderer();
    const boost::shared_ptr<GameWindow> window = AppGameWindow();
    if (!scene || !renderer || !window)
        return nullptr;
    boost::shared_ptr<Image> image
        = renderer->CreateRenderImage(kSceneImageName, window->GetWidth(), window->GetHeight(), false, true);
    if (!image || image->GetFrameCount() == 0)
        return nullptr;
    const boost::shared_ptr<Graphics> graphics = image->CreateGraphics();
    if (!graphics)
        return nullptr;
    graphics->Begin();
    // The scene is shown for this draw and then left hidden, whatever it was before, so a caller
    // that wants it on screen must show it again.
    scene->SetVisible(true);
    TaskRender::RenderTree(scene, *graphics);
    scene->SetVisible(false);
    graphics->End();
    return image;
}

} // namespace Qor2
