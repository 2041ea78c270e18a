#pragma once
#include "engine/core/PlatformHelpers.h"
#include "engine/gui/Dialog.h"
#include "engine/core/GuiMethod.h"
#include "engine/gui/Scene.h"

#include <initializer_list>
#include <string>

// The base of every game dialog: it sounds when it opens and closes, may
// darken the screen behind it ("dodarkenbackground"), fades in and out over
// the constant "DIALOG_FADE_TIME" and takes no input while it fades. Its
// callback holder is the close callback: the function runs with its target
// once the dialog has faded out and closed (set it with SetMethod before
// FadeOutAndClose). The object factory's type "DialogBrunchley".
//
// Handlers in the engine's callback form take the dialog's node address as
// target (static_cast<Qor2::GameNode*>(dialog)).
class DialogBrunchley : public Qor2::Dialog, public Qor2::iGuiMethod {
public:
    DialogBrunchley(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~DialogBrunchley() override;

    // The engine dialog's activation, the opening sound, then the darkening.
    bool Activate() override;
    // Deaf and see-through until the fade-in ends; subclasses call it after
    // Activate.
    void FadeIn();
    // Deaf at once; fades out, closes, then runs the close callback. Once a
    // fade-out runs, a second call does nothing.
    void FadeOutAndClose();

    // Click handler: fades the target dialog out and closes it, the close
    // callback's target becoming the dialog.
    static int32_t CloseSelf(void* dialog, void* sender);
    // Click handler: closes the target dialog at once, without a fade.
    static int32_t CloseNow(void* dialog, void* sender);
    // The live game dialog behind a handler's target; null otherwise.
    static DialogBrunchley* FromTarget(void* target);

    // The section of the dialogs' own sounds and pictures.
    static constexpr const char* kDefaultSection = "default";

    bool GetPlaySounds() const { return m_PlaySounds; }
    void SetPlaySounds(bool play) { m_PlaySounds = play; }
    bool GetDarkenBackground() const { return m_DarkenBackground; }
    const std::string& GetOpenSound() const { return m_OpenSound; }
    void SetOpenSound(const std::string& name) { m_OpenSound = name; }
    const std::string& GetCloseSound() const { return m_CloseSound; }
    void SetCloseSound(const std::string& name) { m_CloseSound = name; }
    bool IsFadingOut() const { return m_FadingOut; }

    // Gives each dialog the application's scene manager as it is made.
    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

protected:
    // A button of the dialog and its click handler.
    struct ButtonHandler {
        const char* name;
        Function handler;
    };
    // Binds each button's handler with the dialog as its target; a button the
    // dialog lacks is logged and skipped.
    void BindButtons(std::initializer_list<ButtonHandler> buttons);
    // The live component of that name as a T; null, with a log line, when
    // there is none.
    template <class T> T* FindComponent(const std::string& name)
    {
        T* component = dynamic_cast<T*>(FindChild(name, true));
        if (!component)
            Qor2::DebugPrintf("Dialog %s: no component %s.\n", GetName().c_str(), name.c_str());
        return component;
    }
    // The dialog and its components take input again (the end of the
    // fade-in; also a callback for whoever made the dialog deaf).
    static int32_t OnFadeInDone(void* dialog, void* sender);

private:
    static int32_t RunCloseCallback(void* dialog, void* modifier);
    void AddFade(float from, float to);

    bool m_PlaySounds = true;
    bool m_DarkenBackground = false;
    bool m_FadingOut = false;
    std::string m_OpenSound = "SOUND_DIALOG_OPEN";
    std::string m_CloseSound = "SOUND_DIALOG_CLOSE";
};

// Opens the definition on the scene under the instance name (an empty name
// is the definition's), closing an open dialog of that name first when
// asked to replace it; otherwise an open namesake is answered. Null, with a
// log line, without a scene or when nothing can be made.
Qor2::Dialog* OpenDialogOn(Qor2::Scene* scene, const std::string& definition, const std::string& name, bool replace);
// Closes a dialog its opener cannot use, with a log line.
void RefuseDialog(Qor2::Scene* scene, Qor2::Dialog* dialog, const std::string& definition);

// OpenDialogOn for a dialog of class T; a dialog of another class is closed
// and null answered.
template <class T>
T* OpenGameDialog(Qor2::Scene* scene, const std::string& definition, const std::string& name, bool replace)
{
    Qor2::Dialog* dialog = OpenDialogOn(scene, definition, name, replace);
    T* typed = dynamic_cast<T*>(dialog);
    if (dialog && !typed)
        RefuseDialog(scene, dialog, definition);
    return typed;
}
