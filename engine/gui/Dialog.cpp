/*
 * Builds a dialog from its definition, routes the commands of its components and manages its
 * painter, size and position. Components hang under one inner node, and those without a click
 * function are wired to OnComponentCommand, which checks the untyped pointers and passes a command
 * name to OnCommand. Activate applies the background, centres the dialog and opens input to the
 * components; Deactivate closes that input again. Close hands the dialog to the scene that lists
 * it as open. Width and height are kept both as requested and as fitted by the painter.
 */
#include "engine/gui/Dialog.h"

#include "engine/core/Application.h"
#include "engine/core/DataManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/GameWindow.h"
#include "engine/gui/AbstractPainter.h"
#include "engine/resources/ResourceManager.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"

#include <boost/pointer_cast.hpp>

#include <cmath>

namespace Qor2 {

Dialog::Dialog(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<SceneManager>& sceneManager)
    : Sprite(node)
    , m_SceneManager(sceneManager)
    , m_Components(new GameNode())
{
    // The inner node must hang under the dialog before components are created, because they are
    // attached to it.
    SetParent(m_Components.Get(), this);
    // Built but not yet shown: it already blocks what lies behind it, while
    // its own components wait for the activation.
    m_Modal = true;
    m_ChildInput = false;
    if (node) {
        m_PropertyNode = node;
        if (const boost::shared_ptr<PropertyVector> components = node->GetPropertyVector("components"))
            CreateComponents(true, components);
        ReadProperties(node);
    }
    SetUpScriptClass();
}

Dialog::~Dialog() = default;

void Dialog::ReadProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (node->HasProperty("movable"))
        m_Movable = node->GetPropertyBool("movable");
    if (node->HasProperty("autoenlarge"))
        SetAutoEnlarge(node->GetPropertyBool("autoenlarge"));
    if (node->HasProperty("autocenter"))
        m_AutoCenter = node->GetPropertyBool("autocenter");
    if (node->HasProperty("software"))
        m_Software = node->GetPropertyBool("software");

    // A painter described inside the definition wins; "painterid" is looked up as a blueprint only
    // when there is none.
    boost::shared_ptr<PropertyNode> painterNode = node->GetPropertyNode("painter");
    if (!painterNode && node->HasProperty("painterid")) {
        if (const boost::shared_ptr<DataManager> dataManager = AppDataManager())
            painterNode = dataManager->GetBlueprint(node->GetPropertyString("painterid"));
    }

    m_Painter.reset();
    if (!painterNode) {
        // The sprite's constructor set the size without reaching this class's SetWidth and
        // SetHeight, so the requested values are brought in line here. A later request for the
        // same size then changes nothing.
        m_RequestedWidth = GetWidth();
        m_RequestedHeight = GetHeight();
        return;
    }
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (factory) {
        // An object of another type fails the cast and leaves the dialog without a painter.
        if (const boost::shared_ptr<AbstractPainter> painter
            = boost::dynamic_pointer_cast<AbstractPainter>(factory->CreateShared(painterNode)))
            SetPainter(painter);
    }
    if (!m_AutoEnlarge)
        return;
    // The sizes belong with a painter; a definition without them keeps the
    // size the sprite keys gave.
    const AbstractProperty* minWidth = node->GetChildProperty("minwidth");
    const AbstractProperty* minHeight = node->GetChildProperty("minheight");
    if (!minWidth || !minHeight)
        DebugPrintf(
            "Dialog %s: a painter with auto-enlarge needs \"minwidth\" and \"minheight\".\n", GetName().c_str());
    // The painter has to be set before this point: with auto-enlarge, a newly requested size
    // passes through its FitWidth and FitHeight.
    SetWidth(minWidth ? minWidth->GetFloat() : GetWidth());
    SetHeight(minHeight ? minHeight->GetFloat() : GetHeight());
}

void Dialog::CreateComponents(bool wire, const boost::shared_ptr<PropertyVector>& components)
{
    if (!components)
        return;
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (!factory)
        return;
    for (int32_t i = 0; i < components->GetCount(); ++i) {
        BaseObject* object = factory->Create(components->GetItemNode(i));
        if (!object)
            continue;
        // The factory returns a plain object, so its type is checked before it joins the tree. One
        // that is not a node gets no parent and must be deleted here.
        if (GameNode* component = dynamic_cast<GameNode*>(object)) {
            AddComponent(component, wire);
        } else {
            DebugPrintf("Dialog %s: component %d is not a node and is dropped.\n", GetName().c_str(), i);
            delete object;
        }
    }
}

void Dialog::AddComponent(GameNode* node, bool wire)
{
    if (!node)
        return;
    SetParent(node, m_Components.Get());
    // The tree refuses to make a dialog a component of itself.
    if (node->GetParent() != m_Components.Get())
        return;
    if (wire)
        WireSubtree(node);
}

void Dialog::WireSubtree(GameNode* node)
{
    // The node is asked at run time whether it can take a click function, so plain nodes are
    // passed over while their children are still visited.
    if (iGuiMethod* method = dynamic_cast<iGuiMethod*>(node)) {
        // A function that is already set is kept. The target is passed as a GameNode pointer
        // because OnComponentCommand casts the untyped pointer back to exactly that type; a
        // pointer to another base could hold a different address.
        if (!method->GetFunction())
            method->SetMethod(static_cast<GameNode*>(this), &Dialog::OnComponentCommand);
    }
    for (GameNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        WireSubtree(child);
}

GameNode* Dialog::SetComponentHandler(const std::string& name, void* target, iGuiMethod::Function function)
{
    GameNode* node = FindChild(name, true);
    // A missing node gives a null cast and a null result. A node that takes no function is
    // returned unchanged, so a non-null result does not prove that the handler was set.
    if (iGuiMethod* method = dynamic_cast<iGuiMethod*>(node))
        method->SetMethod(target, function);
    return node;
}

GameNode* Dialog::SetComponentFunction(const std::string& name, iGuiMethod::Function function)
{
    GameNode* node = FindChild(name, true);
    if (iGuiMethod* method = dynamic_cast<iGuiMethod*>(node))
        method->SetMethod(method->GetTarget(), function);
    return node;
}

std::string Dialog::GetComponentCommand(const GameNode& component)
{
    const Sprite* sprite = dynamic_cast<const Sprite*>(&component);
    // An explicit command text comes first; a component without one is known by its name.
    if (sprite && !sprite->GetCommand().empty())
        return sprite->GetCommand();
    return component.GetName();
}

int32_t Dialog::OnComponentCommand(void* target, void* source)
{
    // Both pointers arrive untyped: only live nodes are trusted, and the
    // target only when it really is a dialog.
    if (!target || !source || !GameNode::IsLiveNode(target) || !GameNode::IsLiveNode(source))
        return 0;
    Dialog* dialog = dynamic_cast<Dialog*>(static_cast<GameNode*>(target));
    if (!dialog)
        return 0;
    GameNode* component = static_cast<GameNode*>(source);
    // Closing a dialog only marks it: both stay alive until the purge after
    // the frame, so the handler may close the dialog it runs in.
    GameNode* previous = dialog->m_CommandSource;
    // The old source is saved and put back, so commands can nest: if the handler for A triggers B,
    // the source goes from A to B and back to A.
    dialog->m_CommandSource = component;
    dialog->OnCommand(GetComponentCommand(*component), boost::shared_ptr<PropertyNode>());
    dialog->m_CommandSource = previous;
    return 0;
}

bool Dialog::Activate()
{
    // The background comes first, so that centring works with whatever size the dialog has
    // afterwards. The result tells whether the dialog was centred, not whether it was activated.
    ApplyBackgroundFromDefinition();
    const bool centered = CenterOnScreen();
    m_ChildInput = true;
    return centered;
}

void Dialog::Deactivate()
{
    m_ChildInput = false;
}

void Dialog::ApplyBackgroundFromDefinition()
{
    // Both keys are needed to find the picture; with one missing the current picture stays,
    // without a message.
    if (!m_PropertyNode || !m_PropertyNode->HasProperty("background") || !m_PropertyNode->HasProperty("section"))
        return;
    const boost::shared_ptr<ResourceManager> resources = AppResourceManager();
    if (!resources)
        return;
    const std::string name = m_PropertyNode->GetPropertyString("background");
    const std::string section = m_PropertyNode->GetPropertyString("section");
    if (const boost::shared_ptr<Image> picture = resources->GetImage(name, section))
        SetResourceImage(picture);
    else
        DebugPrintf(
            "Dialog %s: background %s of section %s is missing.\n", GetName().c_str(), name.c_str(), section.c_str());
}

bool Dialog::CenterOnScreen()
{
    if (!m_AutoCenter)
        return false;
    const boost::shared_ptr<GameWindow> window = AppGameWindow();
    if (!window)
        return false;
    // Rounding down keeps the position on whole pixels: a 301 wide dialog in a 1024 wide window
    // gives 361.5 and lands at 361. A dialog wider than the window gets a negative x and sticks
    // out on both sides.
    const float x = std::floor((static_cast<float>(window->GetWidth()) - GetWidth()) * 0.5f);
    const float y = std::floor((static_cast<float>(window->GetHeight()) - GetHeight()) * 0.5f);
    SetPosition(x, y);
    return true;
}

namespace {

bool HasOpen(const Scene* scene, const Dialog* dialog)
{
    if (!scene)
        return false;
    const QorVector<SmartPtr<Dialog>>& open = scene->GetOpenDialogs();
    for (int32_t i = 0; i < open.Size(); ++i) {
        // Compares the object itself, so another dialog with the same name does not count.
        if (open[i].Get() == dialog)
            return true;
    }
    return false;
}

} // namespace

void Dialog::Close()
{
    // The dialog does not keep the manager alive; once it is gone there is no scene to ask and
    // nothing happens.
    const boost::shared_ptr<SceneManager> manager = m_SceneManager.lock();
    if (!manager)
        return;
    // While a transition runs the shown scene is the transition, which never
    // holds our dialogs: the scene that has this dialog open closes it, so
    // that it also leaves that scene's list.
    Scene* owner = nullptr;
    if (HasOpen(manager->GetShownScene(), this))
        owner = manager->GetShownScene();
    const QorVector<SmartPtr<Scene>>& scenes = manager->GetScenes();
    // The loop stops at the first scene that lists the dialog and does not run when the shown
    // scene already does.
    for (int32_t i = 0; i < scenes.Size() && !owner; ++i) {
        if (HasOpen(scenes[i].Get(), this))
            owner = scenes[i].Get();
    }
    // No scene lists the dialog as open, so the request goes to the shown scene, if there is one.
    if (!owner)
        owner = manager->GetShownScene();
    if (owner)
        owner->CloseDialog(this);
}

void Dialog::SetPainter(const boost::shared_ptr<AbstractPainter>& painter)
{
    // Setting the same painter again keeps its dirty flag; a different one is marked so that it
    // paints for this dialog.
    if (painter == m_Painter)
        return;
    m_Painter = painter;
    if (m_Painter)
        m_Painter->SetDirty(true);
}

void Dialog::SetAutoEnlarge(bool autoEnlarge)
{
    if (autoEnlarge == m_AutoEnlarge)
        return;
    m_AutoEnlarge = autoEnlarge;
    SetSize(GetWidth(), GetHeight());
}

void Dialog::SetWidth(float width)
{
    // Compared with the last request, not with the actual width. If the painter turns 100 into
    // 128, asking for 100 again returns here, while asking for 128 is a new request and is fitted
    // again.
    if (width == m_RequestedWidth)
        return;
    m_RequestedWidth = width;
    if (m_AutoEnlarge && m_Painter)
        width = m_Painter->FitWidth(width);
    Sprite::SetWidth(width);
}

void Dialog::SetHeight(float height)
{
    if (height == m_RequestedHeight)
        return;
    // The request is stored before fitting, so the remembered height stays what the caller asked
    // for, as with the width.
    m_RequestedHeight = height;
    if (m_AutoEnlarge && m_Painter)
        height = m_Painter->FitHeight(height);
    Sprite::SetHeight(height);
}

Dialog::_Factory::_Factory(const boost::weak_ptr<SceneManager>& sceneManager)
    : m_SceneManager(sceneManager)
{
}

BaseObject* Dialog::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    // Each dialog gets the factory's weak reference, which Close later locks to find its scene.
    return new Dialog(node, m_SceneManager);
}

} // namespace Qor2
