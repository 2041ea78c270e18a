#pragma once
#include "engine/core/RefCount.h"
#include "game/world/B2Task.h"

#include <cstdint>
#include <string>
#include <vector>

class DialogYesNo;

namespace Qor2 {
class Label;
class Scene;
class Sprite;
} // namespace Qor2

// A speech balloon next to its owner sprite: a line to read, a question, a
// choice, a typed answer. The scripts' say commands queue it, so cut-scenes
// run as queues of lines between walks and animations. The owner stays busy
// until the balloon is answered, clicked away, timed out or skipped; the
// answer reaches the script's "onClickMessage" (the text as given, the
// answer). A task that goes without completing closes its balloon.
class MessageTask : public TimedTask {
public:
    // Any kind but the two below. The text is a text key with or without
    // its "TEXT_"; a key without a text shows "TEXT_NOTFOUND". A time in ms
    // limits a "say" (-1: none).
    MessageTask(const std::string& text, const std::string& kind, int32_t timeMs, const std::string& portrait);
    // "2choice": the two choices name the answer buttons' pictures; the
    // first answers "yes", the second "no". The text is the key as it is.
    MessageTask(
        const std::string& text, const std::string& first, const std::string& second, const std::string& portrait);
    // "saychoice": the choices up to the first empty one, in a random order.
    // The extra text has no effect.
    MessageTask(const std::string& text, const std::string& choice1, const std::string& choice2,
        const std::string& choice3, const std::string& choice4, const std::string& extra, int32_t timeMs,
        const std::string& portrait);
    ~MessageTask() override;

    bool Start() override;
    bool Update(int32_t elapsedMs) override;
    void Complete() override;
    // An untimed "say" ends and takes the click; a "sayclickable" ends and
    // lets the click go on. Each answers the script once.
    bool OnClick() override;

    // The balloon's buttons.
    static int32_t OnAnswerOk(void* task, void* button);
    static int32_t OnAnswerYes(void* task, void* button);
    static int32_t OnAnswerNo(void* task, void* button);
    static int32_t OnAnswerLie(void* task, void* button);
    static int32_t OnAnswerInput(void* task, void* button);
    static int32_t OnAnswerChoice(void* task, void* button);

    const std::string& GetKind() const { return m_Kind; }
    const std::string& GetTextKey() const { return m_TextKey; }
    const std::string& GetDialogName() const { return m_DialogName; }
    const std::vector<std::string>& GetChoices() const { return m_Choices; }
    DialogYesNo* GetBalloon() const { return m_Balloon.Get(); }
    Qor2::Label* GetContinueLabel() const { return m_ContinueLabel.Get(); }
    Qor2::Sprite* GetPortrait() const { return m_Portrait.Get(); }
    // How far the balloon was pushed right to stay on the screen.
    float GetClampShift() const { return m_ClampShift; }

    static constexpr const char* kSay = "say";
    static constexpr const char* kSayOk = "sayok";
    static constexpr const char* kSayYesNo = "sayyesno";
    static constexpr const char* kSayClickable = "sayclickable";
    static constexpr const char* kSayChoice = "saychoice";
    static constexpr const char* kAsk = "ask";
    static constexpr const char* kAskName = "askname";
    static constexpr const char* kAskDifficulty = "askdifficulty";
    static constexpr const char* kTwoChoice = "2choice";
    static constexpr const char* kSayLieNo = "saylieno";

private:
    void NameDialog();
    DialogYesNo* OpenBalloon(Qor2::Scene* scene);
    void WireChoices(DialogYesNo& balloon);
    void PlaceBalloon(DialogYesNo& balloon);
    void AddContinueLabel(Qor2::Scene& scene);
    void AddPortrait(DialogYesNo& balloon);
    // The answer ends the task at its next update; the script hears it once.
    void Answer(const std::string& answer, void* button);
    void CloseBalloon();

    std::string m_DialogName;
    std::string m_TextKey;
    std::string m_GivenText;
    std::string m_Kind;
    std::string m_PortraitName;
    std::vector<std::string> m_Choices;
    int32_t m_Time = -1;
    bool m_ClickToContinue = false;
    bool m_Answered = false;
    float m_ClampShift = 0.0f;
    Qor2::SmartPtr<DialogYesNo> m_Balloon;
    Qor2::SmartPtr<Qor2::Label> m_ContinueLabel;
    Qor2::SmartPtr<Qor2::Sprite> m_Portrait;
};
