#pragma once
#include "game/shell/DialogYesNo.h"

namespace Qor2 {
class LabelInput;
} // namespace Qor2

// The speech balloon that asks for the player's name in its text entry
// ("INPUT_TEXT"): "BUTTON_OK" is enabled while the entry holds text, every
// edit clicks like the register, and OK (or Enter) renames the current
// player before it answers. The object factory's type "DialogBalloonName".
class DialogBalloonName : public DialogYesNo {
public:
    DialogBalloonName(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    // Fades in with the keyboard on the entry.
    bool Activate() override;
    // A press anywhere on the balloon gives the entry the keyboard again.
    bool OnMouseDown(const Qor2::MouseMessageData* data) override;

    // Wires the entry and the OK button, sets the texts and grows with the
    // message; the answer is called with its target and the OK button.
    void Setup(const std::string& message, const std::string& header, void* answerTarget, Function answerFunction);

    // The entry's change handler.
    static int32_t OnTextChanged(void* dialog, void* entry);
    // OK and Enter.
    static int32_t OnOk(void* dialog, void* sender);

    Qor2::LabelInput* GetInput() const { return m_Input; }
    Qor2::Button* GetOkButton() const { return m_OkButton; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void FocusInput();
    // Renames the current player unless the name is empty or another
    // player's, whose save folder it would share.
    static void RenameCurrentPlayer(const std::string& name);

    void* m_AnswerTarget = nullptr;
    Function m_AnswerFunction = nullptr;
    Qor2::LabelInput* m_Input = nullptr;
    Qor2::Button* m_OkButton = nullptr;
};
