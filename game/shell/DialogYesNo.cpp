/*
 * Builds question dialogs from several definitions and fits them to their message. The static show
 * functions open a dialog and run Setup, which finds the components, wires the answers, sets the
 * texts and shifts the layout by the message's height. Some then silence it or rearrange the
 * buttons before handing it back. HideButtons and ShowOkButton work on the pointers that Setup
 * stored, so they belong after it, as does SetTexts.
 */
#include "game/shell/DialogYesNo.h"

#include "engine/core/GameText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/shell/ResourceLookup.h"

namespace {

const char* const kMovedWithMessage[]
    = { "INPUT_TEXT", "BUTTON_CHOICE0", "BUTTON_CHOICE1", "BUTTON_CHOICE2", "BUTTON_CHOICE3" };

// The result can be null; callers test it and then leave the button's present picture alone.
boost::shared_ptr<Qor2::Image> DefaultImage(const std::string& name)
{
    return FindImage(name, DialogBrunchley::kDefaultSection);
}

} // namespace

// No component is looked up here: the label and button pointers stay null until Setup runs.
DialogYesNo::DialogYesNo(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
}

bool DialogYesNo::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    return centred;
}

bool DialogYesNo::OnMouseUp(const Qor2::MouseMessageData* data)
{
    // A drag of a movable question ends as the engine dialog ends it.
    if (m_DragState == 2)
        return Qor2::Dialog::OnMouseUp(data);
    m_DragState = 0;
    // The release is reported as handled only when target and function are both set and the point
    // lies inside the dialog. Otherwise the result is false and nothing is called.
    if (!m_ClickTarget || !m_ClickFunction || !data || !IsInside(data->x, data->y))
        return false;
    m_ClickFunction(m_ClickTarget, static_cast<Qor2::GameNode*>(this));
    return true;
}

void DialogYesNo::SetClickCallback(void* target, Function function)
{
    m_ClickTarget = target;
    m_ClickFunction = function;
}

float DialogYesNo::SetTexts(const std::string& message, const std::string& header)
{
    if (m_Message)
        m_Message->SetText(message);
    if (m_Header)
        m_Header->SetText(header);
    // The height is read after the text is set, so that it belongs to the new message. Setup takes
    // it whole as the growth, because the definition leaves no room for the message.
    return m_Message ? m_Message->GetHeight() : 0.0f;
}

void DialogYesNo::MoveDown(const std::string& name, float dy)
{
    if (GameNode* component = FindChild(name, true))
        component->SetY(component->GetY() + dy);
}

void DialogYesNo::Setup(const std::string& message, const std::string& header, void* yesTarget, Function yesFunction,
    void* noTarget, Function noFunction)
{
    m_Message = FindComponent<Qor2::Label>("MESSAGE");
    m_Header = FindComponent<Qor2::Label>("HEADER");
    m_YesButton = FindComponent<Qor2::Button>("BUTTON_YES");
    m_NoButton = FindComponent<Qor2::Button>("BUTTON_NO");

    void* self = static_cast<Qor2::GameNode*>(this);
    // Target and function fall back separately: a handler given without a target is called with
    // the dialog as its target.
    if (m_YesButton)
        m_YesButton->SetMethod(yesTarget ? yesTarget : self, yesFunction ? yesFunction : &CloseSelf);
    if (m_NoButton)
        m_NoButton->SetMethod(noTarget ? noTarget : self, noFunction ? noFunction : &CloseSelf);

    // With a message 60 high, a button at Y 100 moves to 160 and a dialog 150 high becomes 210.
    // Without a message label the growth is 0 and the layout stays put.
    const float grow = SetTexts(message, header);
    for (Qor2::Button* button : { m_YesButton, m_NoButton }) {
        if (button)
            button->SetY(button->GetY() + grow);
    }
    // A definition has only some of these components; MoveDown passes over names it can't find.
    for (const char* name : kMovedWithMessage)
        MoveDown(name, grow);
    SetHeight(GetHeight() + grow);
}

void DialogYesNo::HideButtons()
{
    for (Qor2::Button* button : { m_YesButton, m_NoButton }) {
        if (button) {
            // Hiding and disabling go together, so that an unseen button is also out of use.
            button->SetVisible(false);
            button->SetEnabled(false);
        }
    }
    // The yes button's height alone is taken off, since the two answers share a row. Without that
    // button the height stays as it is.
    if (m_YesButton)
        SetHeight(GetHeight() - m_YesButton->GetHeight());
}

// The yes button is turned into the OK button and keeps the handler Setup gave it, so a press on
// OK runs the yes answer.
void DialogYesNo::ShowOkButton()
{
    if (m_NoButton) {
        m_NoButton->SetVisible(false);
        m_NoButton->SetEnabled(false);
    }
    if (!m_YesButton)
        return;
    // With the anchor at the button's centre, X means its middle: in a dialog 300 wide, X 150
    // centres it whatever the width of its picture.
    m_YesButton->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    m_YesButton->SetX(GetWidth() * 0.5f);
    if (const boost::shared_ptr<Qor2::Image> image = DefaultImage("BUTTON_OK"))
        m_YesButton->SetResourceImage(image);
}

void DialogYesNo::Silence()
{
    SetOpenSound(std::string());
    SetCloseSound(std::string());
}

std::string DialogYesNo::HeaderText(const std::string& headerKey)
{
    return headerKey.empty() ? std::string() : Qor2::GetText(headerKey);
}

namespace {

// Opens a question under the name (replacing a namesake) and sets it up.
DialogYesNo* OpenQuestion(Qor2::Scene* scene, const char* definition, const std::string& name,
    const std::string& headerKey, const std::string& message, void* yesTarget, DialogYesNo::Function yesFunction,
    void* noTarget, DialogYesNo::Function noFunction)
{
    // Opening can fail and give null, which is passed on; the show functions and their callers
    // have to test for it.
    DialogYesNo* dialog = OpenGameDialog<DialogYesNo>(scene, definition, name, true);
    if (dialog)
        dialog->Setup(message, DialogYesNo::HeaderText(headerKey), yesTarget, yesFunction, noTarget, noFunction);
    return dialog;
}

} // namespace

DialogYesNo* DialogYesNo::ShowYesNo(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
    const std::string& message, void* yesTarget, Function yesFunction, void* noTarget, Function noFunction)
{
    // Unlike most of the balloons below, this question keeps its opening and closing sounds.
    return OpenQuestion(scene, "DIALOG_YESNO", name, headerKey, message, yesTarget, yesFunction, noTarget, noFunction);
}

DialogYesNo* DialogYesNo::ShowBalloon(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
    const std::string& message, void* yesTarget, Function yesFunction, void* noTarget, Function noFunction)
{
    DialogYesNo* dialog
        = OpenQuestion(scene, "DIALOG_BALLOON", name, headerKey, message, yesTarget, yesFunction, noTarget, noFunction);
    // The dialog is not on show yet, so the opening sound is removed in time as well.
    if (dialog)
        dialog->Silence();
    return dialog;
}

DialogYesNo* DialogYesNo::ShowBalloonLie(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
    const std::string& message, void* lieTarget, Function lieFunction, void* noTarget, Function noFunction)
{
    DialogYesNo* dialog = OpenQuestion(
        scene, "DIALOG_BALLOONLIE", name, headerKey, message, lieTarget, lieFunction, noTarget, noFunction);
    if (dialog)
        dialog->Silence();
    return dialog;
}

DialogYesNo* DialogYesNo::ShowBalloonTwoChoices(const std::string& name, const std::string& yesImage,
    const std::string& noImage, void* yesTarget, Function yesFunction, void* noTarget, Function noFunction,
    Qor2::Scene* scene)
{
    DialogYesNo* dialog = OpenGameDialog<DialogYesNo>(scene, "DIALOG_BALLOON", name, false);
    if (!dialog)
        return nullptr;
    // Setup runs with empty texts for its wiring and lookups; the button positions it leaves are
    // overwritten below.
    dialog->Setup(std::string(), std::string(), yesTarget, yesFunction, noTarget, noFunction);
    // The labels are hidden as well as emptied, so that only the buttons are seen.
    for (Qor2::Label* text : { dialog->m_Header, dialog->m_Message }) {
        if (text)
            text->SetVisible(false);
    }
    Qor2::Button* yes = dialog->m_YesButton;
    Qor2::Button* no = dialog->m_NoButton;
    if (yes) {
        if (const boost::shared_ptr<Qor2::Image> image = DefaultImage(yesImage))
            yes->SetResourceImage(image);
    }
    if (no) {
        if (const boost::shared_ptr<Qor2::Image> image = DefaultImage(noImage))
            no->SetResourceImage(image);
    }
    // The balloon hugs its two buttons, side by side in its middle.
    if (yes)
        dialog->SetHeight(yes->GetHeight() + 40.0f);
    dialog->SetWidth(dialog->GetWidth() - 40.0f);
    // The middle is taken after both size changes. A yes button 50 high gives a height of 90 and a
    // middleY of 45 - 7 = 38; a width of 300 becomes 260, which puts the buttons at X 118 and 142.
    const float middleY = dialog->GetHeight() * 0.5f - 7.0f;
    const float middleX = dialog->GetWidth() * 0.5f;
    if (yes) {
        yes->SetY(middleY);
        yes->SetX(middleX - 12.0f);
    }
    if (no) {
        no->SetY(middleY);
        no->SetX(middleX + 12.0f);
    }
    dialog->Silence();
    return dialog;
}

DialogYesNo* DialogYesNo::ShowBalloonAsk(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
    const std::string& message, void* answerTarget, Function answerFunction)
{
    // The null pair for the no button makes Setup wire it to CloseSelf on this dialog.
    DialogYesNo* dialog = OpenQuestion(
        scene, "DIALOG_BALLOONASK", name, headerKey, message, answerTarget, answerFunction, nullptr, nullptr);
    if (dialog)
        dialog->Silence();
    return dialog;
}

DialogYesNo* DialogYesNo::ShowBalloonChoice(
    Qor2::Scene* scene, const std::string& name, const std::string& headerKey, const std::string& message)
{
    // Four nulls give both buttons the closing fallback. Silence is not called here, so the sounds
    // stay as they are.
    return OpenQuestion(scene, "DIALOG_BALLOONCHOICE", name, headerKey, message, nullptr, nullptr, nullptr, nullptr);
}

Qor2::BaseObject* DialogYesNo::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogYesNo(node, Qor2::GetApplicationSceneManager());
}
