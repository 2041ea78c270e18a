/*
 * Runs one screen through its states and keeps the list of dialogs opened on it. A scene starts
 * hidden and paused; Activate builds its components once, OnEntered shows it and lets it run,
 * OnLeft takes its input away and Deactivate hides and pauses it again. The scene manager makes
 * these calls and sets the current state after OnEntered. Dialogs are made and listed by
 * OpenDialog, put into the node tree by AddAndActivate and dropped by the closing methods.
 */
#include "engine/gui/Scene.h"

#include "engine/core/Application.h"
#include "engine/core/DataManager.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/AnimTree.h"
#include "engine/gui/SceneManager.h"

namespace Qor2 {

boost::weak_ptr<SceneManager> GetApplicationSceneManager()
{
    return AppSceneManager();
}

Scene::Scene(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<SceneManager>& sceneManager)
    : Dialog(node, sceneManager)
    , m_AnimationContainer(new ModifierContainer(kContainerName, false))
{
    if (node) {
        SetName(node->GetName());
        m_AnimationContainer->SetName(node->GetName());
    }
    SetInput(false);
    SetModal(false);
    SetVisible(false);
    SetSuspended(true);
    m_AnimationContainer->SetPaused(true);
}

Scene::~Scene()
{
    // The container may also hang in the manager's animation tree, so it is cancelled before this
    // reference goes.
    m_AnimationContainer->SetCancelled(true);
    m_AnimationContainer = nullptr;
    m_OpenDialogs.Clear();
}

bool Scene::Activate()
{
    // The components have to exist before the dialog's activation runs. Leaving
    // SCENE_NEVER_ACTIVATED makes later activations keep them instead of building a second set.
    if (m_ActivityState == SCENE_NEVER_ACTIVATED) {
        CreateComponents();
        m_ActivityState = SCENE_INACTIVE;
    }
    const bool centred = Dialog::Activate();
    // Set after the base call, so input is off whatever that call did with it.
    SetInput(false);
    return centred;
}

void Scene::Deactivate()
{
    // Lets the textures of the scene that is left be released.
    if (const boost::shared_ptr<Renderer> renderer = AppRenderer())
        renderer->EvictManagedResources();
    SetVisible(false);
    SetSuspended(true);
    m_AnimationContainer->SetPaused(true);
    SetInput(false);
    // The manager reads this state: a previous scene that is already inactive is not deactivated
    // again, and an obsolete one may leave the list.
    m_ActivityState = SCENE_INACTIVE;
}

void Scene::OnEntered()
{
    SetVisible(true);
    SetSuspended(false);
    m_AnimationContainer->SetPaused(false);
    SetInput(true);
}

void Scene::OnLeft()
{
    // The scene stays visible and running here; hiding it is left to Deactivate, so it can still
    // be seen while a transition starts.
    SetInput(false);
}

void Scene::CreateComponents()
{
    const boost::shared_ptr<PropertyNode>& node = GetPropertyNode();
    if (!node || !node->HasProperty("scenecomponents"))
        return;
    CreateComponents(true, node->GetPropertyVector("scenecomponents"));
}

bool Scene::OnCloseRequest()
{
    // The manager cancels a close request only on true, so a plain scene lets the window close.
    return false;
}

Dialog* Scene::OpenDialog(const std::string& definition, const std::string& name)
{
    // The name decides whether a dialog is already open: a second request for "pause" with no name
    // returns the first one, while "pause" under the name "second" makes another.
    const std::string dialogName = name.empty() ? definition : name;
    if (Dialog* open = FindDialog(dialogName))
        return open;
    const boost::shared_ptr<DataManager> dataManager = AppDataManager();
    if (!dataManager) {
        DebugPrintf("Scene %s: no data manager to make the dialog %s.\n", GetName().c_str(), definition.c_str());
        return nullptr;
    }
    BaseObject* object = dataManager->CreateDialog(definition);
    Dialog* dialog = dynamic_cast<Dialog*>(object);
    // A null object also ends up here, and deleting null does nothing.
    if (!dialog) {
        DebugPrintf("Scene %s: the definition %s makes no dialog.\n", GetName().c_str(), definition.c_str());
        // A counted object that nothing holds is released through its count.
        if (auto* counted = dynamic_cast<iRefCount*>(object)) {
            counted->AddRef();
            counted->Release();
        } else {
            delete object;
        }
        return nullptr;
    }
    dialog->SetName(dialogName);
    // The list's reference keeps the dialog alive until the caller gives it a parent.
    m_OpenDialogs.PushBack(SmartPtr<Dialog>(dialog));
    return dialog;
}

Dialog* Scene::FindDialog(const std::string& name) const
{
    for (const SmartPtr<Dialog>& dialog : m_OpenDialogs) {
        if (dialog->GetName() == name)
            return dialog.Get();
    }
    return nullptr;
}

void Scene::AddAndActivate(Dialog* dialog, GameNode* parent)
{
    if (!dialog)
        return;
    GameNode::SetParent(dialog, parent);
    dialog->Activate();
}

void Scene::CloseDialog(Dialog* dialog)
{
    if (!dialog)
        return;
    // The list's reference keeps the dialog alive through its own calls.
    SmartPtr<Dialog> keep(dialog);
    dialog->Deactivate();
    dialog->SetObsolete(true);
    // A dialog that is not in the list has still been deactivated and marked obsolete above.
    for (int32_t i = 0; i < m_OpenDialogs.Size(); ++i) {
        if (m_OpenDialogs[i].Get() == dialog) {
            m_OpenDialogs.EraseAt(i);
            break;
        }
    }
}

void Scene::CloseAllDialogs()
{
    QorVector<SmartPtr<Dialog>> dialogs;
    // The member list is empty while the dialogs shut down, so a Deactivate that opens or closes
    // dialogs cannot disturb this loop.
    dialogs.Swap(m_OpenDialogs);
    for (const SmartPtr<Dialog>& dialog : dialogs) {
        dialog->Deactivate();
        dialog->SetObsolete(true);
    }
}

BaseObject* Scene::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new Scene(node, GetApplicationSceneManager());
}

} // namespace Qor2
