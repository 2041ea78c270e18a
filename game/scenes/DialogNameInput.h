#pragma once
#include "game/shell/DialogBrunchley.h"
#include "game/shell/DifficultySwitches.h"

#include <cstdint>

namespace Qor2 {
class Button;
class LabelInput;
} // namespace Qor2

// Asks for a new player's name and difficulty ("DIALOG_NEWPLAYER"). A name
// the player manager already knows opens a message and the dialog stays;
// otherwise the new profile becomes the current player, the player index is
// saved and the player list closes too. Without any player yet there is no
// way to cancel. The object factory's type "DialogNameInput".
class DialogNameInput : public DialogBrunchley {
public:
    DialogNameInput(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    // The fade-in, then the name entry takes the keys.
    bool Activate() override;
    // A press or release over the dialog gives the entry the keys back.
    bool OnMouseDown(const Qor2::MouseMessageData* data) override;
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;

    static int32_t OnTextChanged(void* dialog, void* entry);
    static int32_t OnOk(void* dialog, void* sender);
    static int32_t OnCancel(void* dialog, void* sender);

    Qor2::LabelInput* GetInput() const { return m_Input; }

    static constexpr const char* kDefinition = "DIALOG_NEWPLAYER";
    static constexpr const char* kExistsMessage = "CTEXT_PLAYER_EXISTS";
    // The difficulty given when no switch is on: the difficulty balloon's.
    static constexpr int32_t kDefaultDifficulty = 1;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    static DialogNameInput* FromTarget(void* target);
    void FocusInput();
    void CreatePlayer(const std::string& name, int32_t difficulty);

    Qor2::LabelInput* m_Input = nullptr;
    Qor2::Button* m_OkButton = nullptr;
    DifficultySwitches m_Difficulty;
};
