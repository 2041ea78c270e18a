#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "engine/graphics/Color.h"
#include "engine/scene/InputListener.h"
#include "engine/graphics/Point.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

struct lua_State;

namespace Qor2 {

class AbstractPainter;
class PropertyNode;
class PropertyVector;
class SceneManager;

// A sprite built from a dialog definition: its components live under one
// container node and send their commands to the dialog's OnCommand, an
// optional painter paints its background picture, it may centre itself and
// be dragged, and while it is in the tree it blocks the input of everything
// drawn behind it. Base of scenes and of the game's dialogs.
class Dialog : public Sprite, public iInputListener {
public:
    // node may be null (a bare dialog); the scene manager is held weakly.
    Dialog(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<SceneManager>& sceneManager);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    ~Dialog() override;

    // With auto-enlarge and a painter, the size is fitted to the painter's
    // frame first.
    void SetWidth(float width) override;
    void SetHeight(float height) override;

    // Makes or repaints the background picture while the painter is dirty;
    // runs at the start of every drawing.
    virtual void PaintBackground();
    // Makes node the container's last child; with wire, every handler-less
    // callback holder of its subtree reports to this dialog.
    virtual void AddComponent(GameNode* node, bool wire);
    // The first live descendant of that name, after setting its callback
    // when it holds one; null when none has the name.
    virtual GameNode* SetComponentHandler(const std::string& name, void* target, iGuiMethod::Function function);
    // As SetComponentHandler, the target left as it is.
    virtual GameNode* SetComponentFunction(const std::string& name, iGuiMethod::Function function);
    // Sets the background picture, centres the dialog and lets the
    // components take input; true when it was centred.
    virtual bool Activate();
    // The components stop taking input.
    virtual void Deactivate();

    void Render(Graphics& graphics) override;
    bool OnMouseMove(const MouseMessageData* data) override;
    bool OnMouseDown(const MouseMessageData* data) override;
    bool OnMouseUp(const MouseMessageData* data) override;
    void CancelInput() override;

    // Reads the dialog's own keys (not "components", "background" or
    // "section").
    void ReadProperties(const boost::shared_ptr<PropertyNode>& node);
    // Creates each node of the vector through the object factory and adds
    // it; what the factory cannot make is skipped.
    void CreateComponents(bool wire, const boost::shared_ptr<PropertyVector>& components);
    // Asks the scene that has this dialog open (the shown scene when none
    // has) to close it; nothing once the scene manager is gone.
    void Close();
    // Places the dialog in the middle of the game window when auto-centre is
    // on; true when it did.
    bool CenterOnScreen();

    // The function wired components get: target is the dialog, source the
    // component that reports (both as their node's address). The command
    // reaches OnCommand without a parameter node; the component is
    // GetCommandSource while OnCommand runs.
    static int32_t OnComponentCommand(void* target, void* source);
    // The command a component sends: its "command" text, else its name.
    static std::string GetComponentCommand(const GameNode& component);

    // Empty once the scene manager is gone.
    boost::shared_ptr<SceneManager> GetSceneManager() const { return m_SceneManager.lock(); }
    boost::shared_ptr<SceneManager> GetScene() const { return GetSceneManager(); }
    const boost::shared_ptr<PropertyNode>& GetPropertyNode() const { return m_PropertyNode; }
    const boost::shared_ptr<AbstractPainter>& GetPainter() const { return m_Painter; }
    void SetPainter(const boost::shared_ptr<AbstractPainter>& painter);
    bool GetAutoEnlarge() const { return m_AutoEnlarge; }
    void SetAutoEnlarge(bool autoEnlarge);
    bool GetAutoCenter() const { return m_AutoCenter; }
    void SetAutoCenter(bool autoCenter) { m_AutoCenter = autoCenter; }
    bool IsMovable() const { return m_Movable; }
    void SetMovable(bool movable) { m_Movable = movable; }
    bool IsSoftware() const { return m_Software; }
    void SetSoftware(bool software) { m_Software = software; }
    const Color& GetShadeColor() const { return m_ShadeColor; }
    void SetShadeColor(const Color& color) { m_ShadeColor = color; }
    float GetRequestedWidth() const { return m_RequestedWidth; }
    float GetRequestedHeight() const { return m_RequestedHeight; }
    int32_t GetDragState() const { return m_DragState; }
    GameNode* GetComponents() const { return m_Components.Get(); }
    // The component whose command OnCommand is handling; null otherwise.
    GameNode* GetCommandSource() const { return m_CommandSource; }

    // "addComponent" of "kora.Dialog".
    static int ScriptAddComponent(lua_State* raw);

    static constexpr const char* kScriptClassName = "kora.Dialog";
    // The name of the picture a dialog makes for its painted background.
    static constexpr const char* kBackgroundImageName = "Dialog background";
    // A press must move further than this (squared, in pixels) to drag.
    static constexpr float kDragStartDistanceSquared = 18.0f;

    // The object factory's "Dialog": hands every dialog the scene manager it
    // was registered with.
    class _Factory : public Factory {
    public:
        explicit _Factory(const boost::weak_ptr<SceneManager>& sceneManager);
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;

    private:
        boost::weak_ptr<SceneManager> m_SceneManager;
    };

protected:
    boost::weak_ptr<SceneManager> m_SceneManager;
    Point_t<float> m_LastMousePos;
    Point_t<float> m_PressPos;
    // 0 idle, 1 pressed (a drag may start), 2 dragging.
    int32_t m_DragState = 0;
    // Laid over the whole target before the dialog draws; off at alpha 0.
    Color m_ShadeColor { 0.0f, 0.0f, 0.0f, 0.0f };
    float m_RequestedWidth = -1.0f;
    float m_RequestedHeight = -1.0f;
    bool m_AutoEnlarge = true;
    bool m_AutoCenter = false;
    bool m_Movable = false;
    // The background is a plain texture painted in memory rather than a
    // render target painted through a drawing context.
    bool m_Software = true;
    boost::shared_ptr<AbstractPainter> m_Painter;
    boost::shared_ptr<PropertyNode> m_PropertyNode;
    SmartPtr<GameNode> m_Components;

private:
    GameNode* m_CommandSource = nullptr;

    void SetUpScriptClass();
    void ApplyBackgroundFromDefinition();
    void WireSubtree(GameNode* node);
    void MoveBy(float dx, float dy);
};

} // namespace Qor2
