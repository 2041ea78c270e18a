#pragma once
#include "game/shell/DialogBrunchley.h"

#include <string>

namespace Qor2 {
class Button;
class Label;
class Scene;
} // namespace Qor2

// The game's question: a header, a message of any number of lines and two
// answer buttons ("HEADER", "MESSAGE", "BUTTON_YES", "BUTTON_NO"). A
// definition places its buttons, text entry ("INPUT_TEXT") and choices
// ("BUTTON_CHOICE0" to "BUTTON_CHOICE3") as for an empty message; the
// dialog grows with the message and moves them down. Also the base of the
// speech balloons. The object factory's type "DialogYesNo".
//
// The show functions open a definition on a scene under an instance name
// and answer the dialog, set up but not yet shown: the caller adds it with
// Scene::AddAndActivate. Answers are handlers in the engine's callback form,
// called with their target and the button; an empty target stands for the
// dialog and an empty function for CloseSelf.
class DialogYesNo : public DialogBrunchley {
public:
    using Function = Qor2::iGuiMethod::Function;

    DialogYesNo(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    // The game dialog's activation, then the fade-in.
    bool Activate() override;
    // A release over the dialog runs the click callback when one is set.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;

    // Wires the answers, sets the texts and lays the dialog out for the
    // message. A missing component is left out with a log line.
    void Setup(const std::string& message, const std::string& header, void* yesTarget, Function yesFunction,
        void* noTarget, Function noFunction);
    // For a balloon dismissed by a click: no buttons, shorter by their height.
    void HideButtons();
    // A single centred "BUTTON_OK" in place of the two answers.
    void ShowOkButton();
    // Called with the target and the dialog on a left release over it.
    void SetClickCallback(void* target, Function function);

    // "DIALOG_YESNO": the game's question.
    static DialogYesNo* ShowYesNo(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
        const std::string& message, void* yesTarget, Function yesFunction, void* noTarget, Function noFunction);
    // "DIALOG_BALLOON", silent.
    static DialogYesNo* ShowBalloon(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
        const std::string& message, void* yesTarget, Function yesFunction, void* noTarget, Function noFunction);
    // "DIALOG_BALLOONLIE", silent: the yes button tells the lie.
    static DialogYesNo* ShowBalloonLie(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
        const std::string& message, void* lieTarget, Function lieFunction, void* noTarget, Function noFunction);
    // "DIALOG_BALLOON" as two picture buttons and nothing else, silent. An
    // open balloon of that name is set up again rather than replaced.
    static DialogYesNo* ShowBalloonTwoChoices(const std::string& name, const std::string& yesImage,
        const std::string& noImage, void* yesTarget, Function yesFunction, void* noTarget, Function noFunction,
        Qor2::Scene* scene);
    // "DIALOG_BALLOONASK", silent: the yes button gives the typed answer, the
    // no button closes.
    static DialogYesNo* ShowBalloonAsk(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
        const std::string& message, void* answerTarget, Function answerFunction);
    // "DIALOG_BALLOONASKNAME", silent: renames the player, then answers.
    static DialogYesNo* ShowBalloonAskName(Qor2::Scene* scene, const std::string& name, const std::string& headerKey,
        const std::string& message, void* answerTarget, Function answerFunction);
    // "DIALOG_BALLOONASKDIFFICULTY", silent: sets the player's difficulty,
    // then answers.
    static DialogYesNo* ShowBalloonAskDifficulty(Qor2::Scene* scene, const std::string& name,
        const std::string& headerKey, const std::string& message, void* answerTarget, Function answerFunction);
    // "DIALOG_BALLOONCHOICE": both buttons close; the caller wires the
    // choices.
    static DialogYesNo* ShowBalloonChoice(
        Qor2::Scene* scene, const std::string& name, const std::string& headerKey, const std::string& message);

    // The text of a header key (empty for an empty key).
    static std::string HeaderText(const std::string& headerKey);

    Qor2::Label* GetHeader() const { return m_Header; }
    Qor2::Label* GetMessage() const { return m_Message; }
    Qor2::Button* GetYesButton() const { return m_YesButton; }
    Qor2::Button* GetNoButton() const { return m_NoButton; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

protected:
    // Sets the texts; the message label's height afterwards (0 without one).
    float SetTexts(const std::string& message, const std::string& header);
    // Moves the component down by dy when it exists.
    void MoveDown(const std::string& name, float dy);
    // The dialog closes and opens silently.
    void Silence();

    Qor2::Label* m_Header = nullptr;
    Qor2::Label* m_Message = nullptr;
    Qor2::Button* m_YesButton = nullptr;
    Qor2::Button* m_NoButton = nullptr;
    void* m_ClickTarget = nullptr;
    Function m_ClickFunction = nullptr;
};
