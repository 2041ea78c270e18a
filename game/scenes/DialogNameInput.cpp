/*
 * Makes a new player from a typed name and a chosen difficulty. The constructor wires the entry
 * and the buttons, and drops the cancel button while no player exists. Each edit goes to NameEntry
 * together with the OK button; OK and the Enter key both run OnOk, which either reports a name
 * already in use or lets CreatePlayer register the player, make it current and close the dialog.
 * Activation and clicks inside the dialog give the entry the focus.
 */
#include "game/scenes/DialogNameInput.h"

#include "engine/core/Application.h"
#include "engine/core/GameText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PlayerManager.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/LabelInput.h"
#include "engine/gui/Scene.h"
#include "game/scenes/SceneSelection.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/scenes/DialogPlayerSelect.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/NameEntry.h"

#include <boost/make_shared.hpp>

namespace {

// The selection of the name entry: the game's orange, at the entry's alpha.
constexpr float kSelectionRed = 0xDF / 255.0f;
// Bytes over 255 give the 0 to 1 range of a colour: 0x5D is 93, and 93 / 255 is about 0.36.
constexpr float kSelectionGreen = 0x5D / 255.0f;
constexpr float kSelectionBlue = 0x10 / 255.0f;

} // namespace

// The difficulty member is built from the dialog's components, which works because C++ constructs
// the base class before the members.
DialogNameInput::DialogNameInput(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
    , m_Difficulty(GetComponents())
{
    // Kept as the GameNode address, the form in which the handlers' FromTarget expects it.
    void* self = static_cast<Qor2::GameNode*>(this);
    m_OkButton = dynamic_cast<Qor2::Button*>(SetComponentHandler("BUTTON_OK", self, &OnOk));
    // Only looked up here: whether it gets a handler or is removed depends on the player count
    // below.
    auto* cancel = dynamic_cast<Qor2::Button*>(FindChild("BUTTON_CANCEL", true));
    m_Input = dynamic_cast<Qor2::LabelInput*>(SetComponentHandler("INPUT_NAME", self, &OnTextChanged));
    if (!m_OkButton || !m_Input)
        Qor2::DebugPrintf("Dialog %s: no BUTTON_OK or INPUT_NAME; it cannot make a player.\n", kDefinition);
    if (m_Input) {
        // Enter does not go through the OK button, so it works even while that is disabled; OnOk
        // must check for an empty name itself.
        m_Input->GetOnEnter().SetMethod(self, &OnOk);
        const Qor2::Color selection = m_Input->GetSelColor();
        m_Input->SetSelColor(Qor2::Color(selection.alpha, kSelectionRed, kSelectionGreen, kSelectionBlue));
    }

    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    // A missing player manager is treated like an empty one: there is no cancel.
    if (players && players->GetPlayerCount() > 0) {
        if (cancel)
            cancel->SetMethod(self, &OnCancel);
    } else {
        // The first player must be made: no way out but OK, in the middle.
        if (cancel)
            cancel->SetObsolete(true);
        if (m_OkButton) {
            // Half the dialog's width, 200 for a width of 400, is to be the button's middle, so
            // the anchor is changed along with x.
            m_OkButton->SetAnchorPointType(Qor2::ANCHOR_TOP);
            m_OkButton->SetX(GetWidth() * 0.5f);
        }
    }
    // No edit has happened yet to set the button's state, so an empty entry must disable it here.
    if (m_OkButton && (!m_Input || m_Input->GetText().IsEmpty()))
        m_OkButton->SetEnabled(false);
    m_Difficulty.AttachCaptions(GetComponents());
}

bool DialogNameInput::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    FocusInput();
    return centred;
}

bool DialogNameInput::OnMouseDown(const Qor2::MouseMessageData* data)
{
    // The focus is taken before the base handles the press, and again on release; a click outside
    // leaves it as it is.
    if (data && IsInside(data->x, data->y))
        FocusInput();
    return DialogBrunchley::OnMouseDown(data);
}

bool DialogNameInput::OnMouseUp(const Qor2::MouseMessageData* data)
{
    if (data && IsInside(data->x, data->y))
        FocusInput();
    return DialogBrunchley::OnMouseUp(data);
}

void DialogNameInput::FocusInput()
{
    if (m_Input)
        NameEntry::Focus(*m_Input);
}

DialogNameInput* DialogNameInput::FromTarget(void* target)
{
    // The base's function must be named in full: this one hides it, and a plain FromTarget would
    // call itself without end. A target of another type gives null.
    return dynamic_cast<DialogNameInput*>(DialogBrunchley::FromTarget(target));
}

int32_t DialogNameInput::OnTextChanged(void* dialog, void*)
{
    DialogNameInput* self = FromTarget(dialog);
    if (self && self->m_Input)
        NameEntry::OnEdited(*self->m_Input, self->m_OkButton);
    return 0;
}

int32_t DialogNameInput::OnOk(void* dialog, void*)
{
    DialogNameInput* self = FromTarget(dialog);
    if (!self || !self->m_Input)
        return 0;
    // A name of nothing but blanks is empty once trimmed; then no player is made and the entry
    // just gets the focus back.
    const std::string name = NameEntry::TrimmedText(*self->m_Input);
    const int32_t difficulty = self->m_Difficulty.Read(kDefaultDifficulty);
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    if (!name.empty() && players) {
        if (players->PlayerExists(name)) {
            Qor2::Scene* scene = GetCurrentScene();
            DialogYesNo* message = DialogYesNo::ShowYesNo(scene, kExistsMessage, "CTEXT_PLAYER_EXISTS_HEADER",
                Qor2::GetText(kExistsMessage), nullptr, nullptr, nullptr, nullptr);
            if (message) {
                // The yes/no dialog serves as a plain message here: no callbacks are passed and it
                // gets an OK button.
                message->ShowOkButton();
                scene->AddAndActivate(message, scene);
            }
        } else {
            self->CreatePlayer(name, difficulty);
        }
    }
    self->FocusInput();
    return 0;
}

// Needs a player manager and a name not yet in use; OnOk has checked both, and they are not
// checked again.
void DialogNameInput::CreatePlayer(const std::string& name, int32_t difficulty)
{
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    const boost::shared_ptr<BrunchleyPlayer> player = boost::make_shared<BrunchleyPlayer>(name);
    // The player is added before it is made current, as that goes by name, and the index is saved
    // last, when the new player and the selection are both in place.
    players->AddPlayer(player);
    players->SetCurrentPlayer(name);
    player->m_Difficulty = difficulty;
    players->SaveIndex();
    if (Qor2::Scene* scene = GetCurrentScene())
        scene->CloseDialog(scene->FindDialog(DialogPlayerSelect::kDefinition));
    // Comes after SetCurrentPlayer, so that the refresh finds the new player as the current one.
    SceneSelection::RefreshPlayerName();
    CloseSelf(static_cast<Qor2::GameNode*>(this), nullptr);
}

int32_t DialogNameInput::OnCancel(void* dialog, void*)
{
    if (DialogNameInput* self = FromTarget(dialog)) {
        // The target is passed on as it came, already in the form the handlers expect; CloseNow is
        // set before the fade so that it is there when the fade ends.
        self->SetMethod(dialog, &CloseNow);
        self->FadeOutAndClose();
    }
    return 0;
}

Qor2::BaseObject* DialogNameInput::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogNameInput(node, Qor2::GetApplicationSceneManager());
}
