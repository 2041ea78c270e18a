/*
 * Asks for a difficulty and stores it in the current player. ShowBalloonAskDifficulty opens the
 * dialog and calls Setup, which finds the components and binds the button; a click then reaches
 * OnOk, which reads the switches, writes the player and calls the answer function. Setup has to
 * run before the button can do anything.
 */
#include "game/shell/DialogBalloonDifficulty.h"

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DifficultySwitches.h"

DialogBalloonDifficulty::DialogBalloonDifficulty(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogYesNo(node, sceneManager)
{
}

void DialogBalloonDifficulty::Setup(
    const std::string& message, const std::string& header, void* answerTarget, Function answerFunction)
{
    m_Message = FindComponent<Qor2::Label>("MESSAGE");
    m_Header = FindComponent<Qor2::Label>("HEADER");
    m_OkButton = FindComponent<Qor2::Button>("BUTTON_OK");
    m_AnswerTarget = answerTarget;
    m_AnswerFunction = answerFunction;
    if (m_OkButton)
        m_OkButton->SetMethod(static_cast<Qor2::GameNode*>(this), &OnOk);
    // SetTexts answers the growth that DialogBalloonName uses to stretch itself; it is left unused
    // here, so nothing moves.
    SetTexts(message, header);
}

int32_t DialogBalloonDifficulty::GetChosenDifficulty()
{
    // The 1 is the fallback, normal, for when no switch is on.
    return DifficultySwitches(GetComponents()).Read(1);
}

int32_t DialogBalloonDifficulty::OnOk(void* dialog, void*)
{
    DialogBalloonDifficulty* self = dynamic_cast<DialogBalloonDifficulty*>(FromTarget(dialog));
    if (!self)
        return 0;
    // Stored before the answer runs, so the answer function already finds the new difficulty in
    // the player.
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        player->m_Difficulty = self->GetChosenDifficulty();
    if (self->m_AnswerFunction)
        self->m_AnswerFunction(self->m_AnswerTarget, static_cast<Qor2::GameNode*>(self->m_OkButton));
    return 0;
}

DialogYesNo* DialogYesNo::ShowBalloonAskDifficulty(Qor2::Scene* scene, const std::string& name,
    const std::string& headerKey, const std::string& message, void* answerTarget, Function answerFunction)
{
    auto* dialog = OpenGameDialog<DialogBalloonDifficulty>(scene, "DIALOG_BALLOONASKDIFFICULTY", name, true);
    if (!dialog)
        return nullptr;
    dialog->Setup(message, HeaderText(headerKey), answerTarget, answerFunction);
    dialog->Silence();
    return dialog;
}

Qor2::BaseObject* DialogBalloonDifficulty::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogBalloonDifficulty(node, Qor2::GetApplicationSceneManager());
}
