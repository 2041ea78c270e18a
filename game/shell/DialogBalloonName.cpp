/*
 * Asks for a name and gives it to the current player. ShowBalloonAskName opens the dialog and
 * calls Setup, which binds the entry's edits to OnTextChanged and both the button and Enter to
 * OnOk. OnOk passes the trimmed text to RenameCurrentPlayer and then calls the answer function,
 * whether or not the name was changed. Activation, presses on the balloon and OK all hand the
 * keyboard back to the entry.
 */
#include "game/shell/DialogBalloonName.h"

#include "engine/core/Application.h"
#include "engine/core/AbstractPlayer.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PlayerManager.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/NameEntry.h"

DialogBalloonName::DialogBalloonName(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogYesNo(node, sceneManager)
{
}

bool DialogBalloonName::Activate()
{
    const bool centred = DialogYesNo::Activate();
    FocusInput();
    return centred;
}

bool DialogBalloonName::OnMouseDown(const Qor2::MouseMessageData* data)
{
    // A press outside the balloon is reported as not handled.
    if (!data || !IsInside(data->x, data->y))
        return false;
    FocusInput();
    return true;
}

void DialogBalloonName::FocusInput()
{
    if (m_Input)
        NameEntry::Focus(*m_Input);
}

void DialogBalloonName::Setup(
    const std::string& message, const std::string& header, void* answerTarget, Function answerFunction)
{
    // Handlers get this address as a plain void pointer and FromTarget casts it back to GameNode,
    // so it must be converted to that base first.
    void* self = static_cast<Qor2::GameNode*>(this);
    m_Input = dynamic_cast<Qor2::LabelInput*>(SetComponentHandler("INPUT_TEXT", self, &OnTextChanged));
    if (!m_Input)
        Qor2::DebugPrintf("Dialog %s: no component INPUT_TEXT.\n", GetName().c_str());
    m_Message = FindComponent<Qor2::Label>("MESSAGE");
    m_Header = FindComponent<Qor2::Label>("HEADER");
    m_OkButton = FindComponent<Qor2::Button>("BUTTON_OK");
    if (m_OkButton) {
        // The entry's edits decide from here on: OnTextChanged passes this button to NameEntry.
        m_OkButton->SetEnabled(false);
        m_OkButton->SetMethod(self, &OnOk);
    }
    if (m_Input)
        m_Input->GetOnEnter().SetMethod(self, &OnOk);
    m_AnswerTarget = answerTarget;
    m_AnswerFunction = answerFunction;

    // When the message needs 30 more pixels, the button and the entry move down by 30 and the
    // balloon gets 30 taller, which keeps the space below them.
    const float grow = SetTexts(message, header);
    MoveDown("BUTTON_OK", grow);
    MoveDown("INPUT_TEXT", grow);
    SetHeight(GetHeight() + grow);
}

int32_t DialogBalloonName::OnTextChanged(void* dialog, void*)
{
    DialogBalloonName* self = dynamic_cast<DialogBalloonName*>(FromTarget(dialog));
    if (self && self->m_Input)
        NameEntry::OnEdited(*self->m_Input, self->m_OkButton);
    return 0;
}

int32_t DialogBalloonName::OnOk(void* dialog, void*)
{
    DialogBalloonName* self = dynamic_cast<DialogBalloonName*>(FromTarget(dialog));
    if (!self)
        return 0;
    if (self->m_Input)
        RenameCurrentPlayer(NameEntry::TrimmedText(*self->m_Input));
    self->FocusInput();
    if (self->m_AnswerFunction)
        self->m_AnswerFunction(self->m_AnswerTarget, static_cast<Qor2::GameNode*>(self->m_OkButton));
    return 0;
}

void DialogBalloonName::RenameCurrentPlayer(const std::string& name)
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (name.empty() || !player)
        return;
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    if (players) {
        // Names are compared in their file form, because two different names can sanitize to the
        // same one. The player itself is skipped, so it may keep its name or change it to one with
        // the same file form.
        const std::string file = Qor2::SanitizeFileName(name);
        for (const boost::shared_ptr<Qor2::AbstractPlayer>& other : players->GetPlayers()) {
            if (other.get() != player && Qor2::SanitizeFileName(other->GetName()) == file) {
                Qor2::DebugPrintf("The name %s is taken by another player; the name stays.\n", name.c_str());
                return;
            }
        }
    }
    // Read before SetName overwrites it, as MovePlayerFile needs the old name to know which file
    // to move.
    const std::string oldName = player->GetName();
    player->SetName(name);
    if (players)
        players->MovePlayerFile(oldName);
}

DialogYesNo* DialogYesNo::ShowBalloonAskName(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
    const std::string& message, void* answerTarget, Function answerFunction)
{
    DialogBalloonName* dialog = OpenGameDialog<DialogBalloonName>(scene, "DIALOG_BALLOONASKNAME", name, true);
    if (!dialog)
        return nullptr;
    dialog->Setup(message, HeaderText(headerKey), answerTarget, answerFunction);
    dialog->Silence();
    return dialog;
}

Qor2::BaseObject* DialogBalloonName::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogBalloonName(node, Qor2::GetApplicationSceneManager());
}
