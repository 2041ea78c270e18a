/*
 * Gives game dialogs their sounds, darkening, fades and close callback. Opening runs through
 * OpenDialogOn, Activate and FadeIn; closing runs through FadeOutAndClose, which queues the fade,
 * CloseNow and the callback as modifiers in that order. m_FadingOut is the shared state: it blocks
 * a second closing and stops a late end of the fade-in from making the dialog clickable again.
 * Static handlers turn their raw target into a dialog through FromTarget.
 */
#include "game/shell/DialogBrunchley.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/gui/Scene.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ModifierChain.h"

DialogBrunchley::DialogBrunchley(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : Qor2::Dialog(node, sceneManager)
{
    // A definition without the key keeps the default, no darkening.
    if (node && node->HasProperty("dodarkenbackground"))
        m_DarkenBackground = node->GetPropertyBool("dodarkenbackground");
}

DialogBrunchley::~DialogBrunchley() = default;

bool DialogBrunchley::Activate()
{
    const bool centred = Qor2::Dialog::Activate();
    if (m_PlaySounds)
        PlayGameSound(m_OpenSound, kDefaultSection);
    if (m_DarkenBackground) {
        SetMovable(false);
        // The engine dialog scales the shade by its own alpha, so the
        // darkening fades with the dialog.
        SetShadeColor(Qor2::Color(0.5f, 0.0f, 0.0f, 0.0f));
    }
    return centred;
}

void DialogBrunchley::AddFade(float from, float to)
{
    AppendModifier(
        *this, new Qor2::ModifierAlpha(from, to, GetConstantInteger("DIALOG_FADE_TIME")), Qor2::MODIFIER_BLOCKING);
}

void DialogBrunchley::FadeIn()
{
    SetClickableState(false);
    // Set at once, so the dialog is already invisible before the fade takes its first step.
    SetAlpha(0.0f);
    AddFade(0.0f, 1.0f);
    AddModifier(new Qor2::ModifierFunction("", static_cast<Qor2::GameNode*>(this), &OnFadeInDone), true);
}

void DialogBrunchley::BindButtons(std::initializer_list<ButtonHandler> buttons)
{
    void* self = static_cast<Qor2::GameNode*>(this);
    for (const ButtonHandler& button : buttons) {
        // One missing button does not stop the others from being bound.
        if (!SetComponentHandler(button.name, self, button.handler))
            Qor2::DebugPrintf("Dialog %s: no component %s.\n", GetName().c_str(), button.name);
    }
}

int32_t DialogBrunchley::OnFadeInDone(void* dialog, void*)
{
    DialogBrunchley* self = FromTarget(dialog);
    // A fade-out that began during the fade-in keeps the dialog deaf.
    if (self && !self->m_FadingOut)
        self->SetClickableState(true);
    return 0;
}

void DialogBrunchley::FadeOutAndClose()
{
    if (m_FadingOut)
        return;
    m_FadingOut = true;
    SetClickableState(false);
    AddFade(1.0f, 0.0f);
    AddModifier(new Qor2::ModifierFunction("", static_cast<Qor2::GameNode*>(this), &CloseNow), true);
    // The function is looked at now, so with none set at this point no callback is queued, even if
    // one is set during the fade.
    if (GetFunction())
        AddModifier(new Qor2::ModifierFunction("", static_cast<Qor2::GameNode*>(this), &RunCloseCallback), true);
    if (m_PlaySounds)
        PlayGameSound(m_CloseSound, kDefaultSection);
}

int32_t DialogBrunchley::RunCloseCallback(void* dialog, void*)
{
    if (DialogBrunchley* self = FromTarget(dialog))
        self->InvokeIfSet(static_cast<Qor2::GameNode*>(self));
    return 0;
}

int32_t DialogBrunchley::CloseSelf(void* dialog, void*)
{
    DialogBrunchley* self = FromTarget(dialog);
    if (!self)
        return 0;
    // Keeps the function but replaces its target, so a target set earlier is lost when the dialog
    // closes this way.
    self->SetMethod(static_cast<Qor2::GameNode*>(self), self->GetFunction());
    self->FadeOutAndClose();
    return 0;
}

int32_t DialogBrunchley::CloseNow(void* dialog, void*)
{
    if (DialogBrunchley* self = FromTarget(dialog))
        self->Close();
    return 0;
}

DialogBrunchley* DialogBrunchley::FromTarget(void* target)
{
    // The address may outlive its dialog, so it is checked against the live nodes before the
    // dynamic_cast reads the object behind it.
    if (!target || !Qor2::GameNode::IsLiveNode(target))
        return nullptr;
    return dynamic_cast<DialogBrunchley*>(static_cast<Qor2::GameNode*>(target));
}

Qor2::BaseObject* DialogBrunchley::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogBrunchley(node, Qor2::GetApplicationSceneManager());
}

Qor2::Dialog* OpenDialogOn(Qor2::Scene* scene, const std::string& definition, const std::string& name, bool replace)
{
    if (!scene) {
        Qor2::DebugPrintf("Dialog %s: no scene to open it on.\n", definition.c_str());
        return nullptr;
    }
    if (replace) {
        // An empty name is looked up under the definition, the name such a dialog is opened with.
        if (Qor2::Dialog* open = scene->FindDialog(name.empty() ? definition : name))
            scene->CloseDialog(open);
    }
    return scene->OpenDialog(definition, name);
}

void RefuseDialog(Qor2::Scene* scene, Qor2::Dialog* dialog, const std::string& definition)
{
    Qor2::DebugPrintf("Dialog %s: the definition makes a dialog of another kind.\n", definition.c_str());
    // The scene must not be null; OpenGameDialog meets this, because OpenDialogOn makes no dialog
    // without a scene.
    scene->CloseDialog(dialog);
}
