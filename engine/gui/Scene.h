#pragma once
#include "engine/core/QorVector.h"
#include "engine/core/RefCount.h"
#include "engine/gui/Dialog.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class ModifierContainer;

// One full screen of the application, owned by the scene manager. At most
// one scene is current; the others are hidden, suspended and deaf to input,
// with their animations paused. Its "scenecomponents" are built the first
// time it is activated; its animations and those of its dialogs run in a
// container of its own.
class Scene : public Dialog {
public:
    // node may be null. Starts hidden, suspended, paused and deaf.
    Scene(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<SceneManager>& sceneManager);
    ~Scene() override;

    // Builds the components on first use, then the dialog's activation;
    // input stays off until the scene is entered.
    bool Activate() override;
    // Hidden, suspended, paused, deaf; its textures may go.
    void Deactivate() override;
    // Shown, running, listening.
    virtual void OnEntered();
    virtual void OnLeft();
    // Creates the definition's "scenecomponents", wired to OnCommand.
    virtual void CreateComponents();
    // True when the scene takes care of a window close request itself.
    virtual bool OnCloseRequest();

    using Dialog::CreateComponents;

    // The open dialog of that name, else a new one from the "dialogs"
    // definition (named name, or definition when name is empty); the caller
    // adds it with AddAndActivate. Null when nothing can be made.
    Dialog* OpenDialog(const std::string& definition, const std::string& name);
    Dialog* FindDialog(const std::string& name) const;
    void AddAndActivate(Dialog* dialog, GameNode* parent);
    // Deactivates the dialog and marks it obsolete; the purge removes it.
    void CloseDialog(Dialog* dialog);
    void CloseAllDialogs();

    int32_t GetActivityState() const { return m_ActivityState; }
    void SetActivityState(int32_t state) { m_ActivityState = state; }
    ModifierContainer* GetAnimationContainer() const { return m_AnimationContainer.Get(); }
    const QorVector<SmartPtr<Dialog>>& GetOpenDialogs() const { return m_OpenDialogs; }

    static constexpr const char* kContainerName = "Scene";

    // A plain scene made from data, with the application's scene manager.
    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

protected:
    void SetInput(bool on) { SetClickableState(on); }

private:
    int32_t m_ActivityState = 0;
    QorVector<SmartPtr<Dialog>> m_OpenDialogs;
    SmartPtr<ModifierContainer> m_AnimationContainer;
};

// The application's scene manager, for objects that data creates.
boost::weak_ptr<SceneManager> GetApplicationSceneManager();

} // namespace Qor2
