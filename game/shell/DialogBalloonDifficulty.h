#pragma once
#include "game/shell/DialogYesNo.h"

// The speech balloon that asks for the difficulty on three switches
// ("SWITCH_EASY", "SWITCH_NORMAL", "SWITCH_HARD"); OK sets the current
// player's difficulty (normal when no switch is on) before it answers. It
// keeps its size whatever the message. The object factory's type
// "DialogBalloonDifficulty".
class DialogBalloonDifficulty : public DialogYesNo {
public:
    DialogBalloonDifficulty(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    // The answer is called with its target and the OK button.
    void Setup(const std::string& message, const std::string& header, void* answerTarget, Function answerFunction);
    // The difficulty the switches choose: 0 easy, 1 normal, 2 hard.
    int32_t GetChosenDifficulty();

    static int32_t OnOk(void* dialog, void* sender);

    Qor2::Button* GetOkButton() const { return m_OkButton; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void* m_AnswerTarget = nullptr;
    Function m_AnswerFunction = nullptr;
    Qor2::Button* m_OkButton = nullptr;
};
