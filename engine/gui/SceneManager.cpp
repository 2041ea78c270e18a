/*
 * Keeps the scenes and carries out requested switches between them once per Update. SetNextScene
 * only stores the request; Update then runs SwitchScene, which enters the new scene, and
 * ReleasePreviousScene, which lets go of the old one. With a pending transition this takes two
 * switches, first to the transition and later from it to the scene it leads to. The first switch
 * clears the request, so the second needs a new one. Nodes and animation containers of the scenes
 * hang below the manager's own, and scripts see the current scene through a global.
 */
#include "engine/gui/SceneManager.h"

#include "engine/core/Application.h"
#include "engine/core/DataManager.h"
#include "engine/core/LuaRef.h"
#include "engine/core/LuaState.h"
#include "engine/core/Message.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/scene/InputHandler.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/ScriptAnimation.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneTransition.h"

namespace Qor2 {
namespace {

// The running application's current scene keeps the script animations; while
// a transition runs the manager names its incoming scene.
ModifierContainer* CurrentSceneAnimations()
{
    const boost::shared_ptr<SceneManager> scenes = AppSceneManager();
    Scene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    return scene ? scene->GetAnimationContainer() : nullptr;
}

// Sets a global of the state the node's script table lives in.
void SetScriptGlobal(const char* name, const GameNode& node)
{
    const LuaRef& table = node.GetScriptObject();
    // Without a script table the global keeps its earlier value.
    if (!table.Raw() || !table.GetState())
        return;
    LuaRef globals = table.GetState()->GetGlobals();
    globals.GetField(name, false).Assign(table);
}

// Releases what data made when it is not the kind that was asked for.
void DiscardObject(BaseObject* object)
{
    if (auto* counted = dynamic_cast<iRefCount*>(object)) {
        // Nothing holds the object yet, so taking and giving back one reference lets the count
        // release it.
        counted->AddRef();
        counted->Release();
    } else {
        delete object;
    }
}

BaseObject* CreateFromScenes(const std::string& key)
{
    const boost::shared_ptr<DataManager> dataManager = AppDataManager();
    if (!dataManager) {
        DebugPrintf("SceneManager: no data manager to make %s.\n", key.c_str());
        return nullptr;
    }
    return dataManager->CreateScene(key);
}

} // namespace

AnimTree* FindAnimTree(Modifier* modifier)
{
    // The climb ends at the modifier without a parent. Null, or a root that is no AnimTree, such
    // as a container not hung anywhere, gives the application's tree.
    Modifier* root = modifier;
    while (root && root->GetParent())
        root = root->GetParent();
    if (auto* tree = dynamic_cast<AnimTree*>(root))
        return tree;
    return AnimTree::Get();
}

SceneManager::SceneManager(GameNode* parentNode, Modifier* parentModifier)
    : m_ScenesNode(new GameNode(kScenesNodeName))
    , m_SceneContainer(new ModifierContainer(kContainerName, false))
{
    if (parentNode)
        GameNode::SetParent(m_ScenesNode.Get(), parentNode);
    if (parentModifier) {
        if (AnimTree* tree = FindAnimTree(parentModifier))
            tree->AddChildAnimation(m_SceneContainer.Get(), parentModifier);
    }
    // The finder looks up the application's manager on each call, so it keeps no pointer to this
    // object.
    SetSceneAnimationsFinder(CurrentSceneAnimations);
    if (AppLua())
        SetScriptGlobal("scenes", *m_ScenesNode);
}

SceneManager::~SceneManager()
{
    // The node and the container may also be held by their parents, so both are marked for removal
    // before the references here are dropped.
    m_ScenesNode->SetObsolete(true);
    m_SceneContainer->SetCancelled(true);
    m_PreviousScene = nullptr;
    m_CurrentScene = nullptr;
    m_NextScene = nullptr;
    m_Transition = nullptr;
    m_ScenesNode = nullptr;
    m_SceneContainer = nullptr;
    m_Scenes.Clear();
}

Scene* SceneManager::CreateScene(const std::string& key, const std::string& name)
{
    BaseObject* object = CreateFromScenes(key);
    Scene* scene = dynamic_cast<Scene*>(object);
    if (!scene) {
        if (object) {
            DebugPrintf("SceneManager: the definition %s makes no scene.\n", key.c_str());
            DiscardObject(object);
        }
        return nullptr;
    }
    // The scene goes by its key unless a name is given, and FindScene compares with that name.
    AddScene(name.empty() ? key : name, scene);
    return scene;
}

// Names are not checked for duplicates; FindScene returns the scene that was added first. Adding
// does not show the scene, which takes a request through SetNextScene.
void SceneManager::AddScene(const std::string& name, Scene* scene)
{
    if (!scene)
        return;
    scene->SetName(name);
    m_Scenes.PushBack(SmartPtr<Scene>(scene));
    GameNode::SetParent(scene, m_ScenesNode.Get());
    AddSceneAnimations(scene);
}

void SceneManager::AddSceneAnimations(Scene* scene)
{
    if (AnimTree* tree = FindAnimTree(m_SceneContainer.Get()))
        tree->AddChildAnimation(scene->GetAnimationContainer(), m_SceneContainer.Get());
}

void SceneManager::RemoveScene(Scene* scene)
{
    if (!scene)
        return;
    // The flag is set even when the scene is not in the list. A scene that is current or requested
    // stays alive after leaving the list, because those members hold references of their own.
    scene->SetObsolete(true);
    for (int32_t i = 0; i < m_Scenes.Size(); ++i) {
        if (m_Scenes[i].Get() == scene) {
            m_Scenes.EraseAt(i);
            return;
        }
    }
}

Scene* SceneManager::FindScene(const std::string& name) const
{
    for (const SmartPtr<Scene>& scene : m_Scenes) {
        if (scene->GetName() == name)
            return scene.Get();
    }
    return nullptr;
}

void SceneManager::SetNextScene(Scene* scene)
{
    // A later request replaces an earlier one, and nothing changes on screen until Update runs.
    m_NextScene = scene;
}

Scene* SceneManager::GetCurrentScene() const
{
    // While the transition itself is shown, callers such as the close request and the script
    // animations deal with the scene it leads to.
    if (m_Transition && m_CurrentScene.Get() == m_Transition.Get())
        return m_Transition->GetIncomingScene();
    return m_CurrentScene.Get();
}

void SceneManager::SetTransition(const std::string& key)
{
    BaseObject* object = CreateFromScenes(key);
    auto* transition = dynamic_cast<SceneTransition*>(object);
    if (!transition) {
        if (object) {
            DebugPrintf("SceneManager: the definition %s makes no scene transition.\n", key.c_str());
            DiscardObject(object);
        }
        // On failure a transition set earlier stays pending.
        return;
    }
    SetTransitionScene(transition);
}

void SceneManager::SetTransitionScene(SceneTransition* transition)
{
    if (!transition)
        return;
    // This reference keeps the old transition alive past the assignment, so it can still be marked
    // and cancelled. Setting the same transition twice, or replacing the one now shown, cancels
    // nothing here.
    SmartPtr<SceneTransition> previous = m_Transition;
    m_Transition = transition;
    // A pending transition that never ran leaves the tree with its request.
    if (previous && previous.Get() != transition && previous.Get() != m_CurrentScene.Get()) {
        previous->SetObsolete(true);
        previous->GetAnimationContainer()->SetCancelled(true);
    }
    GameNode::SetParent(transition, m_ScenesNode.Get());
    AddSceneAnimations(transition);
}

void SceneManager::Update(int32_t)
{
    // Runs before the switch, so a scene left in this Update is dropped from the list in a later
    // one at the earliest.
    DropObsoleteScenes();
    if (m_CurrentScene) {
        // A request for the scene already shown would enter and then
        // deactivate it, leaving a hidden scene that no switch can leave.
        if (m_NextScene && m_NextScene.Get() == m_CurrentScene.Get() && !m_Transition)
            m_NextScene = nullptr;
        // The current scene must have been entered completely; until its state says so, the
        // request waits.
        if (m_CurrentScene->GetActivityState() == SCENE_CURRENT && m_NextScene) {
            SwitchScene();
            ReleasePreviousScene();
        }
        if (m_Transition && m_CurrentScene.Get() == m_Transition.Get() && m_Transition->GetParent())
            GameNode::SetParent(m_Transition.Get(), m_Transition->GetParent());
    } else if (m_NextScene) {
        // The first scene has no predecessor, so there is nothing to release.
        SwitchScene();
    }
}

void SceneManager::DropObsoleteScenes()
{
    for (int32_t i = 0; i < m_Scenes.Size();) {
        Scene* scene = m_Scenes[i].Get();
        if (scene->IsObsolete() && scene->GetActivityState() != SCENE_CURRENT)
            m_Scenes.EraseAt(i);
        else
            ++i;
    }
}

// With A shown, B requested and T pending, the first call hands A and B to T and shows T. Once B
// is requested again, the second call finds T as the current scene, retires it and shows B.
// Without a transition, B is shown at once.
void SceneManager::SwitchScene()
{
    SmartPtr<Scene> show;
    bool endedTransition = false;
    if (m_Transition && m_Transition.Get() != m_CurrentScene.Get()) {
        m_Transition->SetScenes(m_CurrentScene.Get(), m_NextScene.Get());
        show = m_Transition.Get();
    } else {
        show = m_NextScene;
        if (m_Transition) {
            m_Transition->SetObsolete(true);
            m_Transition->GetAnimationContainer()->SetCancelled(true);
            m_Transition = nullptr;
            endedTransition = true;
        }
    }
    // After a transition has ended, this is the reference that keeps it alive for OnLeft and
    // ReleasePreviousScene, as m_Transition is already null.
    m_PreviousScene = m_CurrentScene;
    m_CurrentScene = show;
    m_NextScene = nullptr;
    // The script global changes before Activate, so scripts that run during activation already
    // find the new scene.
    PublishCurrentScene();
    if (!m_CurrentScene)
        return;
    // The scene a transition leads to is entered without being activated here, so it must have
    // been activated during the transition or its components would not exist.
    if (!endedTransition)
        m_CurrentScene->Activate();
    if (m_PreviousScene)
        m_PreviousScene->OnLeft();
    m_CurrentScene->OnEntered();
    // Set last, because Update accepts the next switch only from a scene in this state.
    m_CurrentScene->SetActivityState(SCENE_CURRENT);
}

void SceneManager::PublishCurrentScene()
{
    if (!m_CurrentScene || !AppLua())
        return;
    // A transition is not published: the global "scene" keeps naming the scene being left until
    // the next one is shown.
    if (dynamic_cast<SceneTransition*>(m_CurrentScene.Get()))
        return;
    SetScriptGlobal("scene", *m_CurrentScene);
}

void SceneManager::ReleasePreviousScene()
{
    // A previous scene that has already been deactivated needs no second round.
    if (!m_PreviousScene || m_PreviousScene->GetActivityState() != SCENE_CURRENT)
        return;
    // Input under way in the old scene's nodes is ended before the scene is hidden.
    if (const boost::shared_ptr<InputHandler> input = AppInputHandler())
        input->CancelSubtreeInput(m_PreviousScene.Get());
    // A transition that starts deactivates the outgoing scene itself.
    if (!m_Transition || m_CurrentScene.Get() != m_Transition.Get())
        m_PreviousScene->Deactivate();
    m_PreviousScene = nullptr;
}

void SceneManager::OnMessage(const Message& message)
{
    if (message.GetId() != MSG_CLOSE_REQUEST)
        return;
    auto* request = dynamic_cast<CancelMessage*>(message.GetData().get());
    // During a transition the incoming scene decides, and the request is cancelled only when that
    // scene returns true.
    Scene* scene = GetCurrentScene();
    if (request && scene && scene->OnCloseRequest())
        request->Cancel();
}

} // namespace Qor2

void ActivateSceneByName(const std::string& key, Qor2::SceneManager* sceneManager)
{
    if (sceneManager)
        sceneManager->SetNextScene(sceneManager->FindScene(key));
}
